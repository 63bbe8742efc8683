/*
 * Looks texts up through a caching draw wrapper around a recording surface and compares the
 * surface's running count of extent calls with the expected one, then checks in the dump that
 * other calls are forwarded.
 */
#include "render/ExtentCache.h"

#include <gtest/gtest.h>

#include "RecordingDraw.h"

// Each text is measured once per font size; everything else passes through unchanged.
TEST(ExtentCache, MeasuresEachTextOncePerFontSize)
{
    CRecordingDraw inner;
    CExtentCache cache;
    CCachedExtentDraw draw(&inner, &cache);

    // The count is cumulative, so row order matters: a hit repeats the previous number, as in 1,
    // 1, 2, 3, 3, 3.
    struct Row { int iFontSize; const char* pszText; float fWidth; int iMeasuredSoFar; };
    const Row rows[] = {
        {16, "12", 18, 1},
        {16, "12", 18, 1},
        {16, "123", 27, 2},
        {32, "12", 36, 3},   // another size is another measurement
        {16, "12", 18, 3},
        {32, "12", 36, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iFontSize) + " " + row.pszText);
        draw.SetFontSize(row.iFontSize);
        EXPECT_EQ(draw.GetTextExtent(row.pszText).x, row.fWidth);
        EXPECT_EQ(inner.m_iExtentCalls, row.iMeasuredSoFar);
    }

    // The last row left the size at 32, hence the @32 in the dump.
    inner.Clear();
    draw.DrawText("x", 1, 2);
    draw.DrawLineRound(1, 2, 3, 4, 5);
    draw.UseInvalidColours();
    EXPECT_EQ(draw.GetFontSize(), 32);
    EXPECT_EQ(inner.Dump(), "Text@32 \"x\" 1 2\nLineRound@32 1 2 3 4 5\nInvalid@32\n");
}
