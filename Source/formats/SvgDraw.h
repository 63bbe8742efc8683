#pragma once

#include <string>

#include "render/Draw.h"
#include "style/ColourSet.h"

// What an SVG drawing needs to know of the font a real surface draws with, so
// that the layout made through it is the one that surface makes.
class CTextMetrics
{
public:
    virtual ~CTextMetrics() {}

    virtual Vector2d GetTextExtent(const char* pszText, int iPoints) = 0;
    // The text's width as a renderer that places glyphs off whole pixels sets
    // it; a surface that rounds each advance to a pixel measures a little
    // otherwise, and long texts drift apart without the difference made up.
    virtual float GetUnroundedWidth(const char* pszText, int iPoints) { return GetTextExtent(pszText, iPoints).x; }
    // From the top of a text's box, where DrawText places it, down to its baseline.
    virtual float GetAscent(int iPoints) = 0;
    // The font's size in pixels, as an SVG renderer takes it.
    virtual float GetPixelSize(int iPoints) = 0;
    // The font family, as a fontconfig or CSS name.
    virtual std::string GetFamily() = 0;
};

// A drawing surface that writes an SVG picture. Geometry goes in as the
// window's surface puts it on pixels (truncated to whole pixels, odd-width
// lines on pixel centres), so that a renderer draws what the canvas draws;
// text goes in as <text>, so that it stays text. Text is measured by the
// metrics given, which are not owned and must outlive this object.
class CSvgDraw : public CDraw
{
public:
    CSvgDraw(CTextMetrics* pMetrics, const ColourSet<RgbColour>& colours);

    // The whole SVG file: a picture fWidth by fHeight filled with the
    // background colour, then everything drawn so far.
    std::string Document(float fWidth, float fHeight);

    void DrawRectangle(float fX, float fY, float fWidth, float fHeight) override;
    void DrawCircle(float fCx, float fCy, float fRadius) override;
    void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) override;
    void DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    Vector2d GetTextExtent(const char* pszText) override;
    void DrawText(const char* pszText, float fX, float fY) override;
    void SetFontSize(int iPoints) override;
    int GetFontSize() override { return m_iFontSize; }
    void SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override;
    void SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override;
    void SetClippingRegion(float fX, float fY, float fWidth, float fHeight) override;
    void ResetClippingRegion() override;
    void UseDefaultColours() override;
    void UseSelectedColours() override;
    void UseSelectionBackground() override;
    void UseInvalidColours() override;

private:
    struct Paint
    {
        RgbColour colour;
        unsigned char a;
    };
    void UseColours(int iStroke, int iText);
    void Line(float fX1, float fY1, float fX2, float fY2, int iWidth, const char* pszCap);

    CTextMetrics* m_pMetrics;
    ColourSet<RgbColour> m_Colours;
    int m_iFontSize;
    Paint m_Pen;
    Paint m_Fill;
    Paint m_Text;
    std::string m_sBody;
    int m_iClips = 0;        // clip paths written so far, which names the next
    bool m_bClipped = false; // a clipped group is open
};
