#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/window.h>

#include "render/DrawWx.h"
#include "render/ExpressionEntry.h"
#include "render/ExtentCache.h"
#include "render/FormulaList.h"
#include "render/MeasureWatch.h"
#include "style/ColourSet.h"

class wxDC;
class wxMemoryDC;
class wxEraseEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxSysColourChangedEvent;
class wxDPIChangedEvent;

// Sent up to the parent windows when a double click chose a part of a line:
// the selected part is to be used as Enter uses it.
wxDECLARE_EVENT(QUORVEL_EVT_PART_CHOSEN, wxCommandEvent);

// The window above the input box that lists every line as a typeset formula.
// Its list, selection and scrolling live in CFormulaList; the window paints it
// through CDrawWx and forwards the mouse. None of the operations repaints by
// itself except DeleteSelected: callers Refresh after a change.
class CFormulaCanvas : public wxWindow
{
public:
    explicit CFormulaCanvas(wxWindow* pParent);

    // The colours the next repaint uses.
    void SetColours(const ColourSet<wxColour>& colours)
    {
        m_Colours = colours;
        m_bBufferKept = false;
    }
    const ColourSet<wxColour>& GetColours() const { return m_Colours; }
    // Clamped to 4..48.
    void SetFontSize(int iSize) { m_List.SetFontSize(iSize); }
    int GetFontSize() const { return m_List.GetFontSize(); }

    // Takes ownership of pEntry (may be null), destroying the current line's record.
    void SetCurrentEntry(CExpressionEntry* pEntry) { m_List.SetCurrentEntry(pEntry); }
    void SetCurrentInvalid(bool bInvalid) { m_List.SetCurrentInvalid(bInvalid); }
    void PushBlankLine() { m_List.PushBlankLine(); }
    void SelectOlder() { m_List.SelectOlder(); }
    void SelectNewer() { m_List.SelectNewer(); }
    void SelectExpressionPart() { m_List.SelectExpressionPart(); }
    void SelectResultPart() { m_List.SelectResultPart(); }
    // PageUp (-1) or PageDown (+1): a view height, a selection with it.
    void Page(int iDirection) { m_List.Page(iDirection, GetClientSize().y); }
    bool HasSelection() const { return m_List.HasSelection(); }
    void ClearSelection() { m_List.ClearSelection(); }
    // Deletes the selected older line and repaints; false when nothing could be deleted.
    bool DeleteSelected();
    // The selected part's tree, owned by its record; null for none or a blank line.
    CExpr* GetSelected() const { return m_List.GetSelected(); }

    // Writes every line with a record, oldest first, to sPath in the format its
    // name tells (ExportFormatOf): "expression = result" lines for any name
    // but .tex, .html, .svg and .png. An existing file is replaced only by a
    // complete new one. Returns the empty string, or the reason for failing.
    std::string SaveToFile(const wxString& sPath);

    // The lines, their selection and scroll state, read by the export and the tests.
    const CFormulaList& GetList() const { return m_List; }
    // The lines for the session, which enters, deletes and brings them back.
    CFormulaList& GetList() { return m_List; }

    // Clears dc to the background and draws the canvas for the given client
    // size: the work of a repaint, also used to draw off screen. The canvas is
    // drawn into a bitmap of its own that keeps the last repaint, so that only
    // the rows that changed since are drawn again, then copied onto dc.
    void Render(wxDC& dc, const wxSize& clientSize);
    // Renders with every line laid out and drawn afresh, off screen ones
    // included, and every text measured: the plain rendering, for comparing pixels.
    void SetDrawEverything(bool bEverything)
    {
        m_bDrawEverything = bEverything;
        m_bBufferKept = false;
        m_List.SetDrawEverything(bEverything);
    }

    // Clicks select lines while the keys stay with the input box, which on
    // getting the focus back would select its whole text.
    bool AcceptsFocus() const override { return false; }
    // Every Refresh, which follows each change of the list, calls fnHook too:
    // the screen reader's side follows the list from there. Null for none.
    void SetChangeHook(std::function<void()> fnHook) { m_fnChanged = std::move(fnHook); }
    void Refresh(bool bEraseBackground = true, const wxRect* pRect = nullptr) override;

    // Text measures differently from now on (another resolution or font
    // settings): every kept measurement and layout goes, and the canvas repaints.
    void ForgetMeasurements();
    // The texts whose extents are kept.
    size_t GetMeasuredTextCount() const { return m_Extents.GetSize(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
#if wxCHECK_VERSION(3, 1, 3)
    void OnDPIChanged(wxDPIChangedEvent& event);
#endif

    ColourSet<wxColour> m_Colours;
    CFormulaList m_List;
    CExtentCache m_Extents;
    CShapedTexts m_Shapes;
    bool m_bDrawEverything;
    wxBitmap m_Buffer;      // the last repaint
    bool m_bBufferKept;     // m_Buffer shows the list's last paint, in the colours in use
    // Draws on m_Buffer from one repaint to the next: a context made for each
    // repaint costs a tenth of a keystroke's.
    std::unique_ptr<wxMemoryDC> m_pBufferDC;
    CMeasureWatch m_MeasureWatch;
    std::function<void()> m_fnChanged;

    DECLARE_EVENT_TABLE()
};
