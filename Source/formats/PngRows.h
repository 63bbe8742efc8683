#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes a PNG file into memory a band of rows at a time, so that a picture
// taller than any bitmap the toolkit can make is drawn and written in pieces.
// Each band is encoded and packed on a thread of its own while the caller draws the next.
class CPngRows
{
public:
    // A picture iWidth by iHeight pixels, 8 bits a component. An indexed file
    // keeps a byte a pixel and holds at most 256 colours; an RGB file keeps three.
    CPngRows(int iWidth, int iHeight, bool bIndexed);
    ~CPngRows();
    CPngRows(const CPngRows&) = delete;
    CPngRows& operator=(const CPngRows&) = delete;

    // Appends iRows rows, top first and iStride bytes apart, of 32-bit words
    // 0x..RRGGBB in the machine's byte order (the top byte is not read); the
    // rows are copied. Rows past the picture's height are dropped. An indexed
    // picture that meets a 257th colour fails: Finish gives nothing, and
    // the calls after the band are likely to return false at once.
    bool AddPixelRows(const std::uint32_t* pPixels, std::size_t iStride, int iRows);
    // The same for rows of bytes R, G, B.
    bool AddRgbRows(const unsigned char* pRgb, std::size_t iStride, int iRows);
    // The whole file, the rows not given filled black; empty after a failure.
    std::string Finish();

private:
    struct State;
    State* m_pState;
};
