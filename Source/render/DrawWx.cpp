#include "render/DrawWx.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/strconv.h>
#include <wx/string.h>

#include "style/ColourSet.h"
#include "style/Sizes.h"

namespace {

// Device coordinates are the float geometry truncated toward zero, never rounded.
inline int Trunc(float f)
{
    return static_cast<int>(f);
}

inline wxString ToWx(const char* pszText)
{
    return wxString(pszText, wxConvLibc);
}

} // namespace

ColourSet<wxColour> ToColours(const ColourSet<RgbColour>& colours)
{
    ColourSet<wxColour> result;
    for (int i = 0; i < ColourCount; ++i)
        result[i] = wxColour(colours[i].r, colours[i].g, colours[i].b);
    return result;
}

ColourSet<RgbColour> FromColours(const ColourSet<wxColour>& colours)
{
    ColourSet<RgbColour> result;
    for (int i = 0; i < ColourCount; ++i)
        result[i] = RgbColour{colours[i].Red(), colours[i].Green(), colours[i].Blue()};
    return result;
}

CDrawWx::CDrawWx(wxDC* pDC, const wxColour* pColours) : m_pDC(pDC), m_pColours(pColours), m_iFontSize(0)
{
    SetFontSize(g_iDefaultFontSize);
    // Text must never paint a box behind itself.
    m_pDC->SetBackgroundMode(wxTRANSPARENT);
}

void CDrawWx::DrawRectangle(float fX, float fY, float fWidth, float fHeight)
{
    m_pDC->DrawRectangle(Trunc(fX), Trunc(fY), Trunc(fWidth), Trunc(fHeight));
}

void CDrawWx::DrawCircle(float fCx, float fCy, float fRadius)
{
    int r = Trunc(fRadius);
    m_pDC->DrawEllipse(Trunc(fCx) - r, Trunc(fCy) - r, 2 * r, 2 * r);
}

void CDrawWx::DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight)
{
    int x1 = Trunc(fX);
    int y1 = Trunc(fY);
    int x2 = Trunc(fX + fWidth - 1.0f);
    int y2 = Trunc(fY + fHeight - 1.0f);
    m_pDC->DrawLine(x1, y1, x2, y1);
    m_pDC->DrawLine(x2, y1, x2, y2);
    m_pDC->DrawLine(x2, y2, x1, y2);
    m_pDC->DrawLine(x1, y2, x1, y1);
}

void CDrawWx::DrawLineCapped(float fX1, float fY1, float fX2, float fY2, int iWidth, int iCap)
{
    wxPen pen = m_pDC->GetPen();
    pen.SetWidth(iWidth);
    pen.SetCap(static_cast<wxPenCap>(iCap));
    m_pDC->SetPen(pen);
    m_pDC->DrawLine(Trunc(fX1), Trunc(fY1), Trunc(fX2), Trunc(fY2));
    // Rectangles and circles drawn next expect a one-pixel outline.
    pen.SetWidth(1);
    m_pDC->SetPen(pen);
}

void CDrawWx::DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth)
{
    DrawLineCapped(fX1, fY1, fX2, fY2, iWidth, wxCAP_ROUND);
}

void CDrawWx::DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth)
{
    DrawLineCapped(fX1, fY1, fX2, fY2, iWidth, wxCAP_BUTT);
}

void CDrawWx::DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth)
{
    DrawLineCapped(fX1, fY1, fX2, fY2, iWidth, wxCAP_ROUND);
}

Vector2d CDrawWx::GetTextExtent(const char* pszText)
{
    wxCoord iWidth = 0;
    wxCoord iHeight = 0;
    m_pDC->GetTextExtent(ToWx(pszText), &iWidth, &iHeight);
    return Vector2d(float(iWidth), float(iHeight));
}

void CDrawWx::DrawText(const char* pszText, float fX, float fY)
{
    m_pDC->DrawText(ToWx(pszText), Trunc(fX), Trunc(fY));
}

void CDrawWx::SetFontSize(int iPoints)
{
    m_iFontSize = iPoints;
    // wxFontInfo keeps every size literal; the legacy constructor reads 70 as "default".
    m_pDC->SetFont(wxFont(wxFontInfo(iPoints).Family(wxFONTFAMILY_SWISS)));
}

int CDrawWx::GetFontSize()
{
    return m_iFontSize;
}

void CDrawWx::SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    m_pDC->SetPen(wxPen(wxColour(r, g, b, a), 1, wxPENSTYLE_SOLID));
}

void CDrawWx::SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    wxColour colour(r, g, b, a);
    wxBrush brush(colour, wxBRUSHSTYLE_SOLID);
    m_pDC->SetTextForeground(colour);
    m_pDC->SetBrush(brush);
}

void CDrawWx::SetClippingRegion(float fX, float fY, float fWidth, float fHeight)
{
    m_pDC->SetClippingRegion(Trunc(fX), Trunc(fY), Trunc(fWidth), Trunc(fHeight));
}

void CDrawWx::ResetClippingRegion()
{
    m_pDC->DestroyClippingRegion();
}

void CDrawWx::UseColours(int iStroke, int iTextFront, int iTextBack)
{
    m_pDC->SetBackgroundMode(wxTRANSPARENT);
    m_pDC->SetTextForeground(m_pColours[iTextFront]);
    m_pDC->SetTextBackground(m_pColours[iTextBack]);
    m_pDC->SetPen(wxPen(m_pColours[iStroke], 1, wxPENSTYLE_SOLID));
    m_pDC->SetBrush(wxBrush(m_pColours[iStroke], wxBRUSHSTYLE_SOLID));
}

void CDrawWx::UseDefaultColours()
{
    UseColours(ColourDefaultFront, ColourDefaultFront, ColourDefaultBack);
}

void CDrawWx::UseSelectedColours()
{
    UseColours(ColourSelectedFront, ColourSelectedFront, ColourSelectedBack);
}

// Only the highlight box takes the selected background; text stays in the selected front.
void CDrawWx::UseSelectionBackground()
{
    UseColours(ColourSelectedBack, ColourSelectedFront, ColourSelectedBack);
}

void CDrawWx::UseInvalidColours()
{
    UseColours(ColourInvalidFront, ColourInvalidFront, ColourDefaultBack);
}
