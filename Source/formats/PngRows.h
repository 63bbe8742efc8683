#pragma once

#include <string>

// Writes a PNG file row by row into memory, so that a picture taller than any
// bitmap the toolkit can make is drawn and written a band at a time.
class CPngRows
{
public:
    // An RGB picture iWidth by iHeight pixels, 8 bits a component.
    CPngRows(int iWidth, int iHeight);
    ~CPngRows();
    CPngRows(const CPngRows&) = delete;
    CPngRows& operator=(const CPngRows&) = delete;

    // Appends iRows rows of 3 * iWidth bytes each, top first; rows past the
    // picture's height are dropped.
    void AddRows(const unsigned char* pRgb, int iRows);
    // The whole file, the rows not given filled black; empty when libpng failed.
    std::string Finish();

private:
    struct State;
    State* m_pState;
};
