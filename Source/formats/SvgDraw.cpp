/*
 * Builds an SVG picture as text: each drawing call appends finished elements to m_sBody, and
 * Document wraps that body in a header and a background. Colours, font size and clipping are state
 * that a drawing call reads when it runs, so they must be set before the shapes and texts they
 * apply to. Geometry is cut to whole pixels first and then formatted by Num. A clipping region is
 * an open group in the body, closed by the next region, by a reset or by Document.
 */
#include "formats/SvgDraw.h"

#include <cstdio>

#include "formats/MathmlWriter.h"
#include "style/Sizes.h"

namespace {

// The window's surface truncates every coordinate toward zero.
inline int Trunc(float f)
{
    return static_cast<int>(f);
}

// Numbers in the C locale's form whatever the user's locale: "12.5", never
// "12,5"; rounded to iDecimals places (1 or 2), trailing zeros dropped.
std::string Num(float f, int iDecimals = 1)
{
    // Works on a scaled integer, so no locale can reach the output. Half a unit is added away from
    // zero before the cast cuts it: 12.25 gives 123 and "12.3", while -0.04 gives 0 and so "0",
    // not "-0".
    const long iScale = iDecimals == 2 ? 100 : 10;
    const long iScaled = static_cast<long>(f * iScale + (f < 0 ? -0.5f : 0.5f));
    const long iWhole = (iScaled < 0 ? -iScaled : iScaled) / iScale;
    long iFraction = (iScaled < 0 ? -iScaled : iScaled) % iScale;
    std::string s = (iScaled < 0 ? "-" : "") + std::to_string(iWhole);
    if (iFraction == 0)
        return s;
    std::string sFraction = std::to_string(iFraction);
    // Restores the leading zeros the integer lost: 12.05 at two places leaves the fraction 5,
    // which must become "05". The loop below ends because the fraction is not zero here.
    sFraction.insert(0, iDecimals - sFraction.size(), '0');
    while (sFraction.back() == '0')
        sFraction.pop_back();
    return s + "." + sFraction;
}

// The characters of UTF-8 text: its bytes that start one.
int CharacterCount(const char* pszText)
{
    int iCount = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (const char* p = pszText; *p; ++p)
        iCount += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return iCount;
}

std::string Colour(const RgbColour& colour)
{
    // Holds exactly '#', six hex digits and the terminating null.
    char sz[8];
    std::snprintf(sz, sizeof sz, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return sz;
}

}  // namespace

CSvgDraw::CSvgDraw(CTextMetrics* pMetrics, const ColourSet<RgbColour>& colours)
    : m_pMetrics(pMetrics), m_Colours(colours), m_iFontSize(g_iDefaultFontSize)
{
    // Pen, fill and text have no initial values of their own; this sets all three.
    UseDefaultColours();
}

std::string CSvgDraw::Document(float fWidth, float fHeight)
{
    // An open group must be closed before the body is wrapped, or the XML would not be well
    // formed. The body is kept, but anything drawn afterwards is no longer clipped.
    if (m_bClipped)
        ResetClippingRegion();
    const std::string sWidth = Num(fWidth), sHeight = Num(fHeight);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + sWidth + "\" height=\"" +
           sHeight + "\" viewBox=\"0 0 " + sWidth + " " + sHeight + "\" font-family=\"" +
           XmlEscaped(m_pMetrics->GetFamily()) + ", sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"" +
           Colour(m_Colours[ColourDefaultBack]) + "\"/>\n" + m_sBody + "</svg>\n";
}

void CSvgDraw::DrawRectangle(float fX, float fY, float fWidth, float fHeight)
{
    m_sBody += "<rect x=\"" + Num(Trunc(fX)) + "\" y=\"" + Num(Trunc(fY)) + "\" width=\"" + Num(Trunc(fWidth)) +
               "\" height=\"" + Num(Trunc(fHeight)) + "\" fill=\"" + Colour(m_Fill.colour) + "\"/>\n";
}

void CSvgDraw::DrawCircle(float fCx, float fCy, float fRadius)
{
    // The one-pixel outline lies on pixel centres, as the window's surface strokes it.
    m_sBody += "<circle cx=\"" + Num(Trunc(fCx) + 0.5f) + "\" cy=\"" + Num(Trunc(fCy) + 0.5f) + "\" r=\"" +
               Num(Trunc(fRadius)) + "\" fill=\"" + Colour(m_Fill.colour) + "\" stroke=\"" +
               Colour(m_Pen.colour) + "\"/>\n";
}

void CSvgDraw::DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight)
{
    const float x1 = Trunc(fX), y1 = Trunc(fY);
    // The far edges are the last pixels inside the box: x 10 and width 5 give lines at 10 and 14.
    // The sum is truncated, not its parts, so fractions of position and size can add up to a
    // pixel.
    const float x2 = Trunc(fX + fWidth - 1.0f), y2 = Trunc(fY + fHeight - 1.0f);
    Line(x1, y1, x2, y1, 1, "round");
    Line(x2, y1, x2, y2, 1, "round");
    Line(x2, y2, x1, y2, 1, "round");
    Line(x1, y2, x1, y1, 1, "round");
}

void CSvgDraw::Line(float fX1, float fY1, float fX2, float fY2, int iWidth, const char* pszCap)
{
    // An odd width is centred on the pixels' middles, or its edges would blur.
    const float fShift = iWidth % 2 ? 0.5f : 0.0f;
    // Truncation comes before the shift: x 7.9 becomes 7.5 at width 1 and 7 at width 2.
    m_sBody += "<line x1=\"" + Num(Trunc(fX1) + fShift) + "\" y1=\"" + Num(Trunc(fY1) + fShift) + "\" x2=\"" +
               Num(Trunc(fX2) + fShift) + "\" y2=\"" + Num(Trunc(fY2) + fShift) + "\" stroke=\"" +
               Colour(m_Pen.colour) + "\" stroke-width=\"" + std::to_string(iWidth) + "\" stroke-linecap=\"" +
               pszCap + "\"/>\n";
}

void CSvgDraw::DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth)
{
    Line(fX1, fY1, fX2, fY2, iWidth, "round");
}

void CSvgDraw::DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth)
{
    Line(fX1, fY1, fX2, fY2, iWidth, "butt");
}

void CSvgDraw::DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth)
{
    Line(fX1, fY1, fX2, fY2, iWidth, "round");
}

Vector2d CSvgDraw::GetTextExtent(const char* pszText)
{
    return m_pMetrics->GetTextExtent(pszText, m_iFontSize);
}

void CSvgDraw::DrawText(const char* pszText, float fX, float fY)
{
    // SVG places text by its baseline; the window by the top of its box.
    // Spaces are kept: " = " is spaced by its own blanks.
    m_sBody += "<text x=\"" + Num(Trunc(fX)) + "\" y=\"" + Num(Trunc(fY) + m_pMetrics->GetAscent(m_iFontSize)) +
               "\" font-size=\"" + Num(m_pMetrics->GetPixelSize(m_iFontSize), 2) + "\" fill=\"" +
               Colour(m_Text.colour) + "\"";
    // The spacing makes up what the window's rounding of each advance adds,
    // so that the text ends where the layout measured it to end.
    const int iCharacters = CharacterCount(pszText);
    // Also keeps an empty text from dividing by zero.
    if (iCharacters > 1) {
        // The difference is shared among all characters, the last included: 50 measured against
        // 48.5 unrounded over 5 characters gives 0.3 each.
        const float fSpacing = (m_pMetrics->GetTextExtent(pszText, m_iFontSize).x -
                                m_pMetrics->GetUnroundedWidth(pszText, m_iFontSize)) / iCharacters;
        // A smaller spacing would be rounded to 0 by Num.
        if (fSpacing >= 0.005f || fSpacing <= -0.005f)
            m_sBody += " letter-spacing=\"" + Num(fSpacing, 2) + "\"";
    }
    m_sBody += " xml:space=\"preserve\">" + XmlEscaped(pszText) + "</text>\n";
}

void CSvgDraw::SetFontSize(int iPoints)
{
    m_iFontSize = iPoints;
}

void CSvgDraw::SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    m_Pen = Paint{RgbColour{r, g, b}, a};
}

void CSvgDraw::SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // As on the window's surface, the fill colour is the text's colour too.
    m_Fill = Paint{RgbColour{r, g, b}, a};
    // A text colour chosen by UseColours is lost here, so the order of the two calls matters.
    m_Text = m_Fill;
}

void CSvgDraw::SetClippingRegion(float fX, float fY, float fWidth, float fHeight)
{
    // Regions replace each other; they do not nest or intersect.
    if (m_bClipped)
        ResetClippingRegion();
    // The counter is never set back, so ids stay unique in the document: "clip1", "clip2" and so
    // on.
    const std::string sId = "clip" + std::to_string(++m_iClips);
    m_sBody += "<clipPath id=\"" + sId + "\"><rect x=\"" + Num(Trunc(fX)) + "\" y=\"" + Num(Trunc(fY)) +
               "\" width=\"" + Num(Trunc(fWidth)) + "\" height=\"" + Num(Trunc(fHeight)) +
               "\"/></clipPath>\n<g clip-path=\"url(#" + sId + ")\">\n";
    m_bClipped = true;
}

void CSvgDraw::ResetClippingRegion()
{
    // Without an open group a closing tag would have no partner, so a repeated reset writes
    // nothing.
    if (!m_bClipped)
        return;
    m_sBody += "</g>\n";
    m_bClipped = false;
}

void CSvgDraw::UseColours(int iStroke, int iText)
{
    // iStroke and iText are indices into the colour set. The stroke colour serves lines and fills
    // alike; only text can differ, as UseSelectionBackground needs.
    m_Pen = Paint{m_Colours[iStroke], 255};
    m_Fill = m_Pen;
    m_Text = Paint{m_Colours[iText], 255};
}

void CSvgDraw::UseDefaultColours()
{
    UseColours(ColourDefaultFront, ColourDefaultFront);
}

void CSvgDraw::UseSelectedColours()
{
    UseColours(ColourSelectedFront, ColourSelectedFront);
}

void CSvgDraw::UseSelectionBackground()
{
    UseColours(ColourSelectedBack, ColourSelectedFront);
}

void CSvgDraw::UseInvalidColours()
{
    UseColours(ColourInvalidFront, ColourInvalidFront);
}
