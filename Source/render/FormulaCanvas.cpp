#include "render/FormulaCanvas.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "Utilities.h"
#include "app/PictureExport.h"
#include "formats/ListExport.h"
#include "render/DrawWx.h"
#include "style/Styles.h"

BEGIN_EVENT_TABLE(CFormulaCanvas, wxWindow)
    EVT_PAINT(CFormulaCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(CFormulaCanvas::OnEraseBackground)
    EVT_SIZE(CFormulaCanvas::OnSize)
    EVT_MOUSE_EVENTS(CFormulaCanvas::OnMouse)
    EVT_SYS_COLOUR_CHANGED(CFormulaCanvas::OnSysColourChanged)
#if wxCHECK_VERSION(3, 1, 3)
    EVT_DPI_CHANGED(CFormulaCanvas::OnDPIChanged)
#endif
END_EVENT_TABLE()

wxDEFINE_EVENT(QUORVEL_EVT_PART_CHOSEN, wxCommandEvent);

CFormulaCanvas::CFormulaCanvas(wxWindow* pParent)
    : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE),
      m_Colours(ToColours(g_DefaultColours)),
      m_bDrawEverything(false),
      m_bBufferKept(false),
      m_MeasureWatch(this, [this] { ForgetMeasurements(); })
{
    // Created without wxVSCROLL, so no native scroll bar shows: the canvas draws its own indicator.
    // The base class asked AcceptsFocus before this class existed.
    SetCanFocus(false);
}

bool CFormulaCanvas::DeleteSelected()
{
    bool bDeleted = m_List.DeleteSelected();
    Refresh();
    return bDeleted;
}

std::string CFormulaCanvas::SaveToFile(const wxString& sPath)
{
    // The file name's own conversion, the inverse of the file dialog's: the
    // user's locale may not be able to spell the name.
    const wxCharBuffer path = sPath.fn_str();
    if (!path.data())
        return strerror(EILSEQ);
    const ExportFormat format = ExportFormatOf(path.data());
    if (format != ExportSvg && format != ExportPng)
        return ReplaceFileText(path.data(), ExportDocument(m_List, format));
    std::string sReason;
    const std::string sFile = format == ExportSvg
        ? SvgOfLines(ExportedEntries(m_List), GetFontSize(), m_Colours, sReason)
        : PngOfLines(ExportedEntries(m_List), GetFontSize(), m_Colours, sReason);
    // the picture laid the lines out at its own width
    m_List.ForgetLayouts();
    Refresh();
    return sReason.empty() ? ReplaceFileText(path.data(), sFile) : sReason;
}

void CFormulaCanvas::Render(wxDC& dc, const wxSize& clientSize)
{
    if (m_bDrawEverything) {
        dc.SetBackground(wxBrush(m_Colours[ColourDefaultBack], wxBRUSHSTYLE_SOLID));
        dc.Clear();
        CDrawWx draw(&dc, m_Colours.data());
        m_List.Paint(&draw, clientSize.x, clientSize.y);
        return;
    }
    if (!m_Buffer.IsOk() || m_Buffer.GetSize() != clientSize) {
        m_pBufferDC.reset();   // lets go of the old bitmap
        m_Buffer.Create(std::max(clientSize.x, 1), std::max(clientSize.y, 1), 24);
        m_bBufferKept = false;
    }
    if (!m_pBufferDC)
        m_pBufferDC.reset(new wxMemoryDC(m_Buffer));
    {
        wxMemoryDC& buffer = *m_pBufferDC;
        CDrawWx draw(&buffer, m_Colours.data(), &m_Shapes);
        CCachedExtentDraw cached(&draw, &m_Extents);
        const CFormulaList::Band band = m_List.PreparePaint(&cached, clientSize.x, clientSize.y, m_bBufferKept);
        if (band.m_iTop < band.m_iBottom) {
            // the band alone is cleared and drawn; every other row keeps its pixels
            draw.LimitTo(0, band.m_iTop, clientSize.x, band.m_iBottom - band.m_iTop);
            buffer.SetBackground(wxBrush(m_Colours[ColourDefaultBack], wxBRUSHSTYLE_SOLID));
            buffer.Clear();
            m_List.FinishPaint(&cached, band);
            draw.LimitTo(0, 0, 0, 0);
        }
    }
    m_bBufferKept = true;
    dc.DrawBitmap(m_Buffer, 0, 0);
}

void CFormulaCanvas::Refresh(bool bEraseBackground, const wxRect* pRect)
{
    wxWindow::Refresh(bEraseBackground, pRect);
    if (m_fnChanged)
        m_fnChanged();
}

void CFormulaCanvas::OnPaint(wxPaintEvent&)
{
    // The canvas keeps its own bitmap of the last repaint: no second buffer needed.
    wxPaintDC dc(this);
    Render(dc, GetClientSize());
}

void CFormulaCanvas::OnEraseBackground(wxEraseEvent&)
{
    // Swallowed: the buffered repaint clears the whole client area without flicker.
}

void CFormulaCanvas::OnSize(wxSizeEvent& event)
{
    m_List.ScrollToCurrent();
    Refresh();
    event.Skip();
}

void CFormulaCanvas::OnMouse(wxMouseEvent& event)
{
    const float fClientHeight = GetClientSize().y;
    const float fX = event.GetX();
    const float fY = event.GetY();
    const wxEventType type = event.GetEventType();
    // Drag gets every mouse event, whatever its type, with the current button state. Below, Wheel
    // and LeftUp stand left of || so that they run even when Drag has already asked for a redraw.
    bool bRedraw = m_List.Drag(event.LeftIsDown(), fY, fClientHeight);
    if (type == wxEVT_MOUSEWHEEL)
        bRedraw = m_List.Wheel(event.GetWheelRotation(), event.GetWheelDelta(), fClientHeight) || bRedraw;
    else if (type == wxEVT_LEFT_DOWN)
        m_List.LeftDown(fX, fY);
    else if (type == wxEVT_MOTION)
        m_List.MouseMove(fX, fY);
    else if (type == wxEVT_LEFT_UP)
        bRedraw = m_List.LeftUp(fX, fY) || bRedraw;
    else if (type == wxEVT_LEFT_DCLICK) {
        // wxWidgets sends a double click in place of the second left-down, so LeftDown is not
        // called for it.
        bRedraw = true;
        if (m_List.DoubleClick(fX, fY)) {
            wxCommandEvent chosen(QUORVEL_EVT_PART_CHOSEN, GetId());
            chosen.SetEventObject(this);
            // Handlers run inside this call, before the Refresh below.
            ProcessWindowEvent(chosen);
        }
    }
    if (bRedraw)
        Refresh(false);
}

void CFormulaCanvas::ForgetMeasurements()
{
    m_Extents.Clear();
    m_Shapes.Clear();
    m_pBufferDC.reset();   // its context was made for the old resolution and font settings
    m_bBufferKept = false;
    m_List.ForgetLayouts();
    Refresh();
}

void CFormulaCanvas::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // a new theme may bring other fonts
    ForgetMeasurements();
    event.Skip();
}

#if wxCHECK_VERSION(3, 1, 3)
void CFormulaCanvas::OnDPIChanged(wxDPIChangedEvent& event)
{
    // Extents are keyed by point size, which can stay the same when the DPI changes, so stale
    // widths would still be found.
    ForgetMeasurements();
    event.Skip();
}
#endif
