// The SVG surface puts down what the window's surface would, on the same
// pixels, with text kept as text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/SvgDraw.h"
#include "style/Styles.h"

namespace
{
// A font whose every character is 10 by 20 pixels at any size, its baseline 15.5 down.
class CFixedMetrics : public CTextMetrics
{
public:
    Vector2d GetTextExtent(const char* pszText, int) override
    {
        return Vector2d(10.0f * std::string(pszText).size(), 20.0f);
    }
    // as the window's font, which rounds each advance up by half a pixel
    float GetUnroundedWidth(const char* pszText, int) override { return 9.5f * std::string(pszText).size(); }
    float GetAscent(int) override { return 15.5f; }
    float GetPixelSize(int iPoints) override { return iPoints * 4 / 3.0f; }
    std::string GetFamily() override { return "Sans"; }
};

std::string Hex(const RgbColour& c)
{
    char sz[8];
    std::snprintf(sz, sizeof sz, "#%02x%02x%02x", c.r, c.g, c.b);
    return sz;
}

bool Has(const std::string& sIn, const std::string& sPart)
{
    return sIn.find(sPart) != std::string::npos;
}

}  // namespace

TEST(SvgDraw, PlacesOnTheWindowsPixels)
{
    CFixedMetrics metrics;
    CSvgDraw draw(&metrics, g_DefaultColours);
    draw.SetFontSize(12);
    EXPECT_EQ(draw.GetTextExtent("abc").x, 30.0f);

    // text by its baseline, the top truncated first, the size in pixels
    draw.DrawText("a<b & c", 3.9f, 10.7f);
    draw.DrawText("x", 0.0f, 0.0f);
    // odd widths on pixel centres, even ones on pixel edges
    draw.DrawLine(1.9f, 2.2f, 8.0f, 2.9f, 1);
    draw.DrawLineFlat(1.9f, 4.0f, 8.0f, 4.0f, 2);
    draw.UseSelectionBackground();
    draw.DrawRectangle(0.5f, 1.5f, 10.9f, 4.2f);
    draw.SetClippingRegion(0, 0, 5, 5);
    draw.DrawCircle(2.5f, 2.5f, 1.5f);
    const std::string sSvg = draw.Document(40.0f, 30.0f);

    EXPECT_TRUE(Has(sSvg, "<text x=\"3\" y=\"25.5\" font-size=\"16\" fill=\"" + Hex(g_DefaultColours[ColourDefaultFront]) +
                          "\" letter-spacing=\"0.5\" xml:space=\"preserve\">a&lt;b &amp; c</text>")) << sSvg;
    EXPECT_TRUE(Has(sSvg, "\" xml:space=\"preserve\">x</text>")) << "one character needs no spacing";
    EXPECT_TRUE(Has(sSvg, "<line x1=\"1.5\" y1=\"2.5\" x2=\"8.5\" y2=\"2.5\"")) << sSvg;
    EXPECT_TRUE(Has(sSvg, "<line x1=\"1\" y1=\"4\" x2=\"8\" y2=\"4\"")) << sSvg;
    EXPECT_TRUE(Has(sSvg, "stroke-linecap=\"butt\"")) << sSvg;
    EXPECT_TRUE(Has(sSvg, "<rect x=\"0\" y=\"1\" width=\"10\" height=\"4\" fill=\"" +
                          Hex(g_DefaultColours[ColourSelectedBack]) + "\"/>")) << sSvg;
    EXPECT_TRUE(Has(sSvg, "width=\"40\" height=\"30\"")) << sSvg;
    EXPECT_TRUE(Has(sSvg, "fill=\"" + Hex(g_DefaultColours[ColourDefaultBack]) + "\"/>")) << "the background";
    EXPECT_TRUE(Has(sSvg, "clip-path=\"url(#clip1)\"")) << sSvg;
    EXPECT_TRUE(Has(sSvg, "</g>\n</svg>\n")) << "the open clip closes with the picture";
}

