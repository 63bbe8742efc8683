#include "render/DrawWx.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/strconv.h>
#include <wx/string.h>

#include "style/ColourSet.h"
#include "style/Sizes.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#endif

namespace {

// Device coordinates are the float geometry truncated toward zero, never rounded.
inline int Trunc(float f)
{
    // 2.9 becomes 2 and -0.5 becomes 0. The cast is defined only for values that fit an int.
    return static_cast<int>(f);
}

inline wxString ToWx(const char* pszText)
{
    // The bytes are decoded in the C library's multibyte encoding, so the text must match the
    // current locale.
    return wxString(pszText, wxConvLibc);
}

// The canvas font; wxFontInfo keeps every size literal, where the legacy
// constructor reads 70 as "default".
wxFont CanvasFont(int iPoints)
{
    return wxFont(wxFontInfo(iPoints).Family(wxFONTFAMILY_SWISS));
}

// Past this many texts the layouts start afresh, so that scrolling through
// thousands of distinct results cannot make them grow without bound.
const size_t g_iMaxShapedTexts = 2000;

#ifdef __WXGTK3__
// The toolkit scales its fonts by the screen's resolution against 96 dpi
// before drawing; a layout of our own is the same only where it does not.
bool ToolkitScalesFonts()
{
    GdkScreen* pScreen = gdk_screen_get_default();
    return !pScreen || float(gdk_screen_get_resolution(pScreen) / 96.0) != 1.0f;
}
#endif

} // namespace

void CShapedTexts::Clear()
{
    ForgetLayouts();
    m_Fonts.clear();
}

void CShapedTexts::ForgetLayouts()
{
#ifdef __WXGTK3__
    for (const auto& entry : m_Layouts)
        g_object_unref(entry.second);
    if (m_pContext)
        g_object_unref(m_pContext);
    if (m_pFontOptions)
        cairo_font_options_destroy(static_cast<cairo_font_options_t*>(m_pFontOptions));
#endif
    m_Layouts.clear();
    m_pContext = nullptr;
    m_pFontOptions = nullptr;
}

const wxFont& CShapedTexts::FontOf(int iPoints)
{
    auto it = m_Fonts.find(iPoints);
    if (it == m_Fonts.end())
        it = m_Fonts.emplace(iPoints, CanvasFont(iPoints)).first;
    return it->second;
}

#ifdef __WXGTK3__
void CShapedTexts::Fit(void* pCairo)
{
    // A layout depends on the surface through these two alone: what
    // pango_cairo_update_layout compares, without laying every text out again.
    cairo_t* pCr = static_cast<cairo_t*>(pCairo);
    cairo_matrix_t matrix;
    cairo_get_matrix(pCr, &matrix);
    const double adMatrix[6] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
    cairo_font_options_t* pOptions = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(pCr), pOptions);
    cairo_font_options_t* pOwn = cairo_font_options_create();
    cairo_get_font_options(pCr, pOwn);
    cairo_font_options_merge(pOptions, pOwn);
    cairo_font_options_destroy(pOwn);
    const bool bSame = m_pContext && std::equal(adMatrix, adMatrix + 6, m_adMatrix) &&
                       cairo_font_options_equal(pOptions, static_cast<cairo_font_options_t*>(m_pFontOptions));
    if (bSame || ToolkitScalesFonts()) {
        cairo_font_options_destroy(pOptions);
        if (!bSame)
            ForgetLayouts();
        return;
    }
    ForgetLayouts();
    m_pContext = pango_cairo_create_context(pCr);
    m_pFontOptions = pOptions;
    std::copy(adMatrix, adMatrix + 6, m_adMatrix);
}

void* CShapedTexts::Layout(const wxFont& font, int iFontSize, const char* pszText)
{
    if (!m_pContext)
        return nullptr;
    std::string sKey = std::to_string(iFontSize);
    sKey += ':';
    sKey += pszText;
    const auto it = m_Layouts.find(sKey);
    if (it != m_Layouts.end())
        return it->second;
    if (m_Layouts.size() >= g_iMaxShapedTexts) {
        for (const auto& entry : m_Layouts)
            g_object_unref(entry.second);
        m_Layouts.clear();
    }
    // Made as the toolkit makes the layout of a DrawText: the font's own
    // description, the text in UTF-8.
    const wxCharBuffer text = ToWx(pszText).utf8_str();
    PangoLayout* pLayout = pango_layout_new(static_cast<PangoContext*>(m_pContext));
    pango_layout_set_font_description(pLayout, font.GetNativeFontInfo()->description);
    pango_layout_set_text(pLayout, text.data(), static_cast<int>(text.length()));
    m_Layouts.emplace(std::move(sKey), pLayout);
    return pLayout;
}
#endif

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

CDrawWx::CDrawWx(wxDC* pDC, const wxColour* pColours, CShapedTexts* pShapes)
    : m_pDC(pDC),
      m_pFitted(nullptr),
      m_pShapes(pShapes),
      m_pColours(pColours),
      m_iFontSize(0),
      m_colText(*wxBLACK),
      m_bTextDue(false),
      m_bThinPenDue(false),
      m_iColoursInUse(-1),
      m_aiLimit{0, 0, 0, 0}
{
    SetFontSize(g_iDefaultFontSize);
    m_colText = m_pDC->GetTextForeground();
    // Text must never paint a box behind itself.
    m_pDC->SetBackgroundMode(wxTRANSPARENT);
}

// A line's parts change the font size and the colours many times over, and
// most of those never reach a text drawn by the context itself: on the
// canvas, with its own layouts, each change waits for the text that needs it.
// Without, the context follows at once, for callers that read it.
void CDrawWx::TextChanged()
{
    m_bTextDue = true;
    if (!m_pShapes)
        UpdateText();
}

void CDrawWx::UpdateText()
{
    if (!m_bTextDue)
        return;
    m_bTextDue = false;
    m_pDC->SetFont(m_pShapes ? m_pShapes->FontOf(m_iFontSize) : CanvasFont(m_iFontSize));
    m_pDC->SetTextForeground(m_colText);
}

void CDrawWx::UpdateThinPen()
{
    if (!m_bThinPenDue)
        return;
    m_bThinPenDue = false;
    wxPen pen = m_pDC->GetPen();
    pen.SetWidth(1);
    m_pDC->SetPen(pen);
}

void CDrawWx::DrawRectangle(float fX, float fY, float fWidth, float fHeight)
{
    UpdateThinPen();
    m_pDC->DrawRectangle(Trunc(fX), Trunc(fY), Trunc(fWidth), Trunc(fHeight));
}

void CDrawWx::DrawCircle(float fCx, float fCy, float fRadius)
{
    UpdateThinPen();
    int r = Trunc(fRadius);
    m_pDC->DrawEllipse(Trunc(fCx) - r, Trunc(fCy) - r, 2 * r, 2 * r);
}

void CDrawWx::DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight)
{
    UpdateThinPen();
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
    if (pen.GetWidth() != iWidth || pen.GetCap() != iCap) {
        pen.SetWidth(iWidth);
        pen.SetCap(static_cast<wxPenCap>(iCap));
        m_pDC->SetPen(pen);
        m_iColoursInUse = -1;
    }
    m_pDC->DrawLine(Trunc(fX1), Trunc(fY1), Trunc(fX2), Trunc(fY2));
    // Rectangles and circles drawn next expect a one-pixel outline; on the
    // canvas it waits for them, as the text state does.
    m_bThinPenDue = iWidth != 1;
    if (!m_pShapes)
        UpdateThinPen();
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
    UpdateText();
    wxCoord iWidth = 0;
    wxCoord iHeight = 0;
    m_pDC->GetTextExtent(ToWx(pszText), &iWidth, &iHeight);
    return Vector2d(float(iWidth), float(iHeight));
}

void* CDrawWx::ShapedLayout(const char* pszText)
{
#ifdef __WXGTK3__
    wxGraphicsContext* pGraphics = m_pDC->GetGraphicsContext();
    if (!m_pShapes || !pGraphics || !*pszText)
        return nullptr;
    // a bitmap selected anew into a memory context brings another drawing context
    if (pGraphics != m_pFitted) {
        m_pShapes->Fit(pGraphics->GetNativeContext());
        m_pFitted = pGraphics;
    }
    return m_pShapes->Layout(m_pShapes->FontOf(m_iFontSize), m_iFontSize, pszText);
#else
    (void)pszText;
    return nullptr;
#endif
}

bool CDrawWx::GetTextInk(const char* pszText, float fY, float* pfTop, float* pfBottom)
{
#ifdef __WXGTK3__
    void* pLayout = ShapedLayout(pszText);
    if (!pLayout)
        return false;
    PangoRectangle ink;
    pango_layout_get_extents(static_cast<PangoLayout*>(pLayout), &ink, nullptr);
    pango_extents_to_pixels(&ink, nullptr);   // the rectangle of whole pixels around the ink
    *pfTop = float(Trunc(fY) + ink.y);
    *pfBottom = float(Trunc(fY) + ink.y + ink.height);
    return true;
#else
    (void)pszText, (void)fY, (void)pfTop, (void)pfBottom;
    return false;
#endif
}

void CDrawWx::DrawText(const char* pszText, float fX, float fY)
{
#ifdef __WXGTK3__
    // What the toolkit's DrawText does, with the layout kept: the text in the
    // foreground colour, its top left corner at the point.
    if (void* pLayout = ShapedLayout(pszText)) {
        cairo_t* pCairo = static_cast<cairo_t*>(m_pDC->GetGraphicsContext()->GetNativeContext());
        cairo_set_source_rgba(pCairo, m_colText.Red() / 255.0, m_colText.Green() / 255.0,
                              m_colText.Blue() / 255.0, m_colText.Alpha() / 255.0);
        cairo_move_to(pCairo, Trunc(fX), Trunc(fY));
        pango_cairo_show_layout(pCairo, static_cast<PangoLayout*>(pLayout));
        return;
    }
#endif
    // The context's own call draws what the device context's does, without
    // measuring the text once more for the context's bounding box, which no one reads.
    UpdateText();
    if (wxGraphicsContext* pGraphics = m_pDC->GetGraphicsContext())
        pGraphics->DrawText(ToWx(pszText), Trunc(fX), Trunc(fY));
    else
        m_pDC->DrawText(ToWx(pszText), Trunc(fX), Trunc(fY));
}

void CDrawWx::SetFontSize(int iPoints)
{
    // Exponents and their bases switch sizes back and forth: a new font only for a new size.
    if (iPoints == m_iFontSize)
        return;
    m_iFontSize = iPoints;
    TextChanged();
}

int CDrawWx::GetFontSize()
{
    return m_iFontSize;
}

void CDrawWx::SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    m_pDC->SetPen(wxPen(wxColour(r, g, b, a), 1, wxPENSTYLE_SOLID));
    m_bThinPenDue = false;
    m_iColoursInUse = -1;
}

void CDrawWx::SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    wxColour colour(r, g, b, a);
    wxBrush brush(colour, wxBRUSHSTYLE_SOLID);
    m_colText = colour;
    TextChanged();
    m_pDC->SetBrush(brush);
    m_iColoursInUse = -1;
}

void CDrawWx::SetClippingRegion(float fX, float fY, float fWidth, float fHeight)
{
    // wxDC intersects a new region with the one in force, so call ResetClippingRegion before
    // moving to a different area.
    m_pDC->SetClippingRegion(Trunc(fX), Trunc(fY), Trunc(fWidth), Trunc(fHeight));
}

void CDrawWx::ResetClippingRegion()
{
    m_pDC->DestroyClippingRegion();
    // a region set within the limit intersected it; the limit itself stays
    if (m_aiLimit[2] > 0)
        m_pDC->SetClippingRegion(m_aiLimit[0], m_aiLimit[1], m_aiLimit[2], m_aiLimit[3]);
}

void CDrawWx::LimitTo(int iX, int iY, int iWidth, int iHeight)
{
    if (m_aiLimit[2] > 0)
        m_pDC->DestroyClippingRegion();
    m_aiLimit[0] = iX;
    m_aiLimit[1] = iY;
    m_aiLimit[2] = iWidth;
    m_aiLimit[3] = iHeight;
    if (iWidth > 0)
        m_pDC->SetClippingRegion(iX, iY, iWidth, iHeight);
}

void CDrawWx::UseColours(int iStroke, int iTextFront, int iTextBack)
{
    // Each part of a line asks for its colours, mostly the ones already in use.
    const int iColours = (iStroke * ColourCount + iTextFront) * ColourCount + iTextBack;
    if (iColours == m_iColoursInUse)
        return;
    m_iColoursInUse = iColours;
    m_pDC->SetBackgroundMode(wxTRANSPARENT);
    m_colText = m_pColours[iTextFront];
    TextChanged();
    m_pDC->SetTextBackground(m_pColours[iTextBack]);
    m_pDC->SetPen(wxPen(m_pColours[iStroke], 1, wxPENSTYLE_SOLID));
    m_bThinPenDue = false;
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
