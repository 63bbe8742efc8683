#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include <wx/colour.h>
#include <wx/font.h>

#include "render/Draw.h"
#include "style/ColourSet.h"

class wxDC;
class wxGraphicsContext;

// The canvas font at each size, and texts laid out once per text and font
// size for drawing. The toolkit lays a
// text out afresh on every DrawText (itemizing, shaping, breaking), which
// costs several times what putting its glyphs on the surface does. Kept by
// the window that draws and lent to each CDrawWx; forget them whenever text
// measures differently (other fonts, another resolution).
class CShapedTexts
{
public:
    CShapedTexts() = default;
    ~CShapedTexts() { Clear(); }
    CShapedTexts(const CShapedTexts&) = delete;
    CShapedTexts& operator=(const CShapedTexts&) = delete;

    void Clear();
    size_t GetSize() const { return m_Layouts.size(); }

private:
    friend class CDrawWx;
    const wxFont& FontOf(int iPoints);
    // The layouts and the context they were made in go; the fonts stay.
    void ForgetLayouts();
    // Makes the layouts fit the surface that the toolkit's context pCairo draws
    // on: kept while its transformation and font options are the ones they were
    // made for, made afresh otherwise.
    void Fit(void* pCairo);
    // The layout of the text at the size in the font of dc, made on first use;
    // null where the toolkit's own drawing must be used.
    void* Layout(const wxFont& font, int iFontSize, const char* pszText);

    void* m_pContext = nullptr;       // the toolkit's context that every layout was made in, or null
    void* m_pFontOptions = nullptr;   // the surface's font options it was made for
    double m_adMatrix[6] = {};        // and its transformation
    std::unordered_map<std::string, void*> m_Layouts;   // owned layouts by size and text
    std::map<int, wxFont> m_Fonts;                        // by size in points
};

// A colour set in the toolkit's colours, and back.
ColourSet<wxColour> ToColours(const ColourSet<RgbColour>& colours);
ColourSet<RgbColour> FromColours(const ColourSet<wxColour>& colours);

// The drawing surface over a wxWidgets device context. Neither the context nor
// the colours are owned; both must outlive this object, which lives for one repaint.
class CDrawWx : public CDraw
{
public:
    // pColours points at the first of a ColourSet's five colours. With pShapes
    // (not owned, may be null) texts are laid out once and drawn from there.
    CDrawWx(wxDC* pDC, const wxColour* pColours, CShapedTexts* pShapes = nullptr);

    void DrawRectangle(float fX, float fY, float fWidth, float fHeight) override;
    void DrawCircle(float fCx, float fCy, float fRadius) override;
    void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) override;
    void DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    Vector2d GetTextExtent(const char* pszText) override;
    void DrawText(const char* pszText, float fX, float fY) override;
    // Known for the texts drawn from a kept layout: its ink, in whole rows.
    bool GetTextInk(const char* pszText, float fY, float* pfTop, float* pfBottom) override;
    void SetFontSize(int iPoints) override;
    int GetFontSize() override;
    void SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override;
    void SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override;
    void SetClippingRegion(float fX, float fY, float fWidth, float fHeight) override;
    void ResetClippingRegion() override;
    void UseDefaultColours() override;
    void UseSelectedColours() override;
    void UseSelectionBackground() override;
    void UseInvalidColours() override;

    // Keeps every drawing within the rectangle, clipping regions set later
    // included, until the next LimitTo; an empty one lifts the limit.
    void LimitTo(int iX, int iY, int iWidth, int iHeight);

private:
    // Draws one line with a copy of the current pen at iWidth and iCap; that
    // copy at width 1 is the pen of the shapes drawn next.
    void DrawLineCapped(float fX1, float fY1, float fX2, float fY2, int iWidth, int iCap);
    // The context takes the state that the next drawing needs, where it lags
    // behind: the font and text colour last asked for, the one-pixel pen.
    void TextChanged();
    void UpdateText();
    // The kept layout DrawText draws pszText from, made to fit the surface; null for the toolkit's own drawing.
    void* ShapedLayout(const char* pszText);
    void UpdateThinPen();
    // Strokes and fills in iStroke, text in iTextFront on iTextBack (indices into the colours).
    void UseColours(int iStroke, int iTextFront, int iTextBack);

    wxDC* m_pDC;
    wxGraphicsContext* m_pFitted;     // the drawing context m_pShapes was last fitted to
    CShapedTexts* m_pShapes;          // not owned, may be null
    const wxColour* m_pColours;
    int m_iFontSize;
    wxColour m_colText;
    bool m_bTextDue;       // m_iFontSize or m_colText is not yet the context's
    bool m_bThinPenDue;    // the context's pen is still that of a wide line
    int m_iColoursInUse;
    int m_aiLimit[4];      // x, y, width, height; no limit while the width is 0   // the three colours UseColours last set, or -1 after another change
};
