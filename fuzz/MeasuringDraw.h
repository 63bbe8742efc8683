#pragma once

// A drawing surface without a display: text measures by a fixed rule, drawing
// only checks that every coordinate is a number, and the font size is kept so
// that a layout that fails to restore it shows.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "render/Draw.h"

// Stops the run with a message that names the broken rule; the fuzzer keeps the input.
#define FUZZ_CHECK(bCondition)                                                   \
    do {                                                                         \
        if (!(bCondition)) {                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                         #bCondition);                                           \
            std::abort();                                                        \
        }                                                                        \
    } while (0)

class CMeasuringDraw : public CDraw
{
public:
    CMeasuringDraw() : m_iFontSize(16) {}

    void DrawRectangle(float fX, float fY, float fWidth, float fHeight) override { Check({fX, fY, fWidth, fHeight}); }
    void DrawCircle(float fCx, float fCy, float fRadius) override { Check({fCx, fCy, fRadius}); }
    void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) override
    {
        Check({fX, fY, fWidth, fHeight});
    }
    void DrawLine(float fX1, float fY1, float fX2, float fY2, int) override { Check({fX1, fY1, fX2, fY2}); }
    void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int) override { Check({fX1, fY1, fX2, fY2}); }
    void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int) override { Check({fX1, fY1, fX2, fY2}); }
    // Each character 9/16 of the size wide, the text 19/16 of it high, as in the layout tests.
    Vector2d GetTextExtent(const char* pszText) override
    {
        const size_t n = std::strlen(pszText);
        if (n == 0)
            return Vector2d(0.0f, 0.0f);
        return Vector2d(float(n * ((9 * m_iFontSize + 8) / 16)), float((19 * m_iFontSize + 8) / 16));
    }
    void DrawText(const char*, float fX, float fY) override { Check({fX, fY}); }
    void SetFontSize(int iPoints) override { m_iFontSize = iPoints; }
    int GetFontSize() override { return m_iFontSize; }
    void SetPenColour(unsigned char, unsigned char, unsigned char, unsigned char) override {}
    void SetFillColour(unsigned char, unsigned char, unsigned char, unsigned char) override {}
    void SetClippingRegion(float fX, float fY, float fWidth, float fHeight) override { Check({fX, fY, fWidth, fHeight}); }
    void ResetClippingRegion() override {}
    void UseDefaultColours() override {}
    void UseSelectedColours() override {}
    void UseSelectionBackground() override {}
    void UseInvalidColours() override {}

private:
    static void Check(std::initializer_list<float> values)
    {
        for (float f : values)
            FUZZ_CHECK(!std::isnan(f));
    }

    int m_iFontSize;
};
