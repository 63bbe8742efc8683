#pragma once

#include "render/Draw.h"
#include "style/ColourSet.h"

class wxColour;
class wxDC;

// A colour set in the toolkit's colours, and back.
ColourSet<wxColour> ToColours(const ColourSet<RgbColour>& colours);
ColourSet<RgbColour> FromColours(const ColourSet<wxColour>& colours);

// The drawing surface over a wxWidgets device context. Neither the context nor
// the colours are owned; both must outlive this object, which lives for one repaint.
class CDrawWx : public CDraw
{
public:
    // pColours points at the first of a ColourSet's five colours.
    CDrawWx(wxDC* pDC, const wxColour* pColours);

    void DrawRectangle(float fX, float fY, float fWidth, float fHeight) override;
    void DrawCircle(float fCx, float fCy, float fRadius) override;
    void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) override;
    void DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth) override;
    Vector2d GetTextExtent(const char* pszText) override;
    void DrawText(const char* pszText, float fX, float fY) override;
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

private:
    // Draws one line with a copy of the current pen at iWidth and iCap, then
    // leaves that copy current at width 1.
    void DrawLineCapped(float fX1, float fY1, float fX2, float fY2, int iWidth, int iCap);
    // Strokes and fills in iStroke, text in iTextFront on iTextBack (indices into the colours).
    void UseColours(int iStroke, int iTextFront, int iTextBack);

    wxDC* m_pDC;
    const wxColour* m_pColours;
    int m_iFontSize;
};
