// The wxWidgets drawing surface on a memory DC, checked on the pixels it leaves.
// wxGTK draws through cairo with antialiasing, so edges may be partly covered:
// the checks look at pixels that are either clearly inside or clearly outside.

#include <memory>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "render/DrawWx.h"

namespace {

const wxColour Colours[5] = {
    wxColour(150, 0, 0),    // default front
    wxColour(0, 150, 0),    // default back
    wxColour(0, 0, 150),    // selected front
    wxColour(150, 150, 0),  // selected back
    wxColour(0, 150, 150),  // invalid front
};

class DrawWxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Bitmap.Create(100, 60, 24);
        m_pDC.reset(new wxMemoryDC(m_Bitmap));
        m_pDC->SetBackground(*wxWHITE_BRUSH);
        m_pDC->Clear();
        m_pDraw.reset(new CDrawWx(m_pDC.get(), Colours));
        m_pDraw->UseDefaultColours();
    }

    void TearDown() override
    {
        m_pDraw.reset();
        m_pDC.reset();
    }

    // What has been drawn so far.
    wxImage Snapshot()
    {
        m_pDC->SelectObject(wxNullBitmap);
        wxImage image = m_Bitmap.ConvertToImage();
        m_pDC->SelectObject(m_Bitmap);
        return image;
    }

    static wxColour Pixel(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    static bool IsWhite(const wxImage& image, int x, int y) { return Pixel(image, x, y) == *wxWHITE; }
    // Mostly covered: at least half way from white to the pen colour (150, 0, 0).
    static bool IsInked(const wxImage& image, int x, int y) { return image.GetGreen(x, y) < 128; }

    wxBitmap m_Bitmap;
    std::unique_ptr<wxMemoryDC> m_pDC;
    std::unique_ptr<CDrawWx> m_pDraw;
};

TEST_F(DrawWxTest, CircleRadiusIsTruncatedToWholePixels)
{
    // Radius 2.08 draws a 4 x 4 ellipse from (cx - 2, cy - 2); radius 0.9 draws nothing.
    m_pDraw->DrawCircle(10, 10, 2.08f);
    m_pDraw->DrawCircle(30, 10, 0.9f);
    wxImage image = Snapshot();
    EXPECT_TRUE(IsInked(image, 10, 10));
    for (int d = -1; d <= 1; ++d) {
        EXPECT_TRUE(IsInked(image, 10 + d, 10)) << d;
        EXPECT_TRUE(IsInked(image, 10, 10 + d)) << d;
    }
    for (int i = 5; i <= 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(IsWhite(image, 7, i));
        EXPECT_TRUE(IsWhite(image, 13, i));
        EXPECT_TRUE(IsWhite(image, i, 7));
        EXPECT_TRUE(IsWhite(image, i, 13));
    }
    for (int y = 5; y <= 15; ++y)
        for (int x = 25; x <= 35; ++x)
            EXPECT_TRUE(IsWhite(image, x, y)) << x << "," << y;
}

TEST_F(DrawWxTest, OutlineAtHalfPixelsRunsBetweenTruncatedCorners)
{
    // (0.5, 0.5) with size 3 x 3 gives lines between (0, 0) and (2, 2).
    m_pDraw->DrawRectangleOutline(0.5f, 0.5f, 3, 3);
    wxImage image = Snapshot();
    for (int i = 0; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(IsInked(image, i, 0));
        EXPECT_TRUE(IsInked(image, i, 2));
        EXPECT_TRUE(IsInked(image, 0, i));
        EXPECT_TRUE(IsInked(image, 2, i));
        EXPECT_TRUE(IsWhite(image, 3, i));
        EXPECT_TRUE(IsWhite(image, i, 3));
    }
    EXPECT_TRUE(IsWhite(image, 1, 1));
}

TEST_F(DrawWxTest, RectangleCoordinatesAreTruncatedTowardZero)
{
    // (2.6, 2.6, 3.6, 3.6) covers pixels 2 to 4; rounding would cover 3 to 6.
    m_pDraw->DrawRectangle(2.6f, 2.6f, 3.6f, 3.6f);
    // x = -1.6 truncates to -1 (floor would give -2), so pixel 1 is covered.
    m_pDraw->DrawRectangle(-1.6f, 20, 3.6f, 3);
    wxImage image = Snapshot();
    EXPECT_TRUE(IsInked(image, 2, 2));
    EXPECT_TRUE(IsInked(image, 4, 4));
    EXPECT_TRUE(IsWhite(image, 5, 5));
    EXPECT_TRUE(IsWhite(image, 1, 3));
    EXPECT_EQ(Pixel(image, 3, 3), Colours[0]);
    EXPECT_TRUE(IsInked(image, 1, 21));
    EXPECT_TRUE(IsWhite(image, 2, 21));
}

TEST_F(DrawWxTest, FlatLineLeavesAOnePixelPenOfTheSameColour)
{
    m_pDraw->DrawLineFlat(20, 2, 40, 2, 3);
    m_pDraw->DrawRectangle(4, 8, 6, 6);
    wxImage image = Snapshot();
    // The flat line stops at its ends and is three pixels thick.
    EXPECT_EQ(Pixel(image, 30, 2), Colours[0]);
    EXPECT_TRUE(IsInked(image, 30, 1));
    EXPECT_TRUE(IsInked(image, 30, 3));
    EXPECT_TRUE(IsWhite(image, 19, 2));
    EXPECT_TRUE(IsWhite(image, 41, 2));
    // A three-pixel outline would spill one pixel outside the 6 x 6 box.
    EXPECT_EQ(Pixel(image, 4, 10), Colours[0]);
    EXPECT_EQ(Pixel(image, 9, 10), Colours[0]);
    EXPECT_TRUE(IsWhite(image, 3, 10));
    EXPECT_TRUE(IsWhite(image, 10, 10));
    EXPECT_TRUE(IsWhite(image, 6, 7));
    EXPECT_TRUE(IsWhite(image, 6, 14));
    EXPECT_EQ(m_pDC->GetPen().GetWidth(), 1);
    EXPECT_EQ(m_pDC->GetPen().GetColour(), Colours[0]);
}

TEST_F(DrawWxTest, RoundLinesReachPastTheirEnds)
{
    // Width 5: a round cap covers 2.5 pixels beyond each end, a flat one none.
    m_pDraw->DrawLine(20, 10, 40, 10, 5);
    m_pDraw->DrawLineRound(20, 30, 40, 30, 5);
    m_pDraw->DrawLineFlat(20, 50, 40, 50, 5);
    wxImage image = Snapshot();
    EXPECT_TRUE(IsInked(image, 18, 10));
    EXPECT_TRUE(IsInked(image, 18, 30));
    EXPECT_TRUE(IsWhite(image, 18, 50));
    EXPECT_EQ(m_pDC->GetPen().GetWidth(), 1);
    EXPECT_EQ(m_pDC->GetPen().GetCap(), wxCAP_BUTT);
}

TEST_F(DrawWxTest, ColourRolesSetStrokeFillAndText)
{
    struct Row { const char* pszRole; void (CDrawWx::*use)(); int iFill; int iText; int iTextBack; };
    const Row rows[] = {
        {"default", &CDrawWx::UseDefaultColours, 0, 0, 1},
        {"selected", &CDrawWx::UseSelectedColours, 2, 2, 3},
        {"selection background", &CDrawWx::UseSelectionBackground, 3, 2, 3},
        {"invalid", &CDrawWx::UseInvalidColours, 4, 4, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszRole);
        m_pDC->SetBackground(*wxWHITE_BRUSH);
        m_pDC->Clear();
        m_pDC->SetBackgroundMode(wxSOLID);
        (m_pDraw.get()->*row.use)();
        m_pDraw->SetFontSize(40);
        m_pDraw->DrawRectangle(0, 0, 10, 10);
        m_pDraw->DrawText("M", 20, 0);
        m_pDraw->SetFontSize(16);
        wxImage image = Snapshot();
        EXPECT_EQ(Pixel(image, 5, 5), Colours[row.iFill]);
        EXPECT_EQ(Pixel(image, 0, 0), Colours[row.iFill]);
        // Some pixel of the glyph is fully covered; none shows the text background.
        bool bText = false;
        bool bTextBack = false;
        for (int y = 0; y < 60; ++y) {
            for (int x = 20; x < 100; ++x) {
                bText = bText || Pixel(image, x, y) == Colours[row.iText];
                bTextBack = bTextBack || Pixel(image, x, y) == Colours[row.iTextBack];
            }
        }
        EXPECT_TRUE(bText);
        EXPECT_FALSE(bTextBack);
        EXPECT_EQ(m_pDC->GetTextBackground(), Colours[row.iTextBack]);
    }
}

TEST_F(DrawWxTest, ClippingIsTruncatedAndCanBeRemoved)
{
    m_pDraw->SetClippingRegion(0, 0, 5.9f, 60);
    m_pDraw->DrawRectangle(0, 0, 20, 10);
    m_pDraw->ResetClippingRegion();
    m_pDraw->DrawRectangle(0, 20, 20, 10);
    wxImage image = Snapshot();
    EXPECT_EQ(Pixel(image, 4, 5), Colours[0]);
    EXPECT_TRUE(IsWhite(image, 5, 5));
    EXPECT_EQ(Pixel(image, 15, 25), Colours[0]);
}

TEST_F(DrawWxTest, FontSizeMakesASwissFontOfThatSize)
{
    EXPECT_EQ(m_pDraw->GetFontSize(), 16);
    EXPECT_EQ(m_pDC->GetBackgroundMode(), wxTRANSPARENT);
    Vector2d vSmall = m_pDraw->GetTextExtent("12345");
    for (int iSize : {2, 4, 48, 100}) {
        SCOPED_TRACE(iSize);
        m_pDraw->SetFontSize(iSize);
        EXPECT_EQ(m_pDraw->GetFontSize(), iSize);
        EXPECT_EQ(m_pDC->GetFont().GetPointSize(), iSize);
        EXPECT_EQ(m_pDC->GetFont().GetFamily(), wxFONTFAMILY_SWISS);
    }
    m_pDraw->SetFontSize(32);
    Vector2d vLarge = m_pDraw->GetTextExtent("12345");
    EXPECT_GT(vSmall.x, 0);
    EXPECT_GT(vLarge.x, 1.5f * vSmall.x);
    EXPECT_GT(vLarge.y, 1.5f * vSmall.y);
    wxCoord iWidth = 0;
    wxCoord iHeight = 0;
    m_pDC->GetTextExtent("12345", &iWidth, &iHeight);
    EXPECT_EQ(vLarge.x, float(iWidth));
    EXPECT_EQ(vLarge.y, float(iHeight));
}

} // namespace
