#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CDraw;
class CExpr;
class CInkRows;
class CExpressionEntry;

// The lines of the formula canvas with their selection and scroll position,
// laid out and drawn through the abstract CDraw. Holds every decision of the
// canvas, so that they are tested without a display; the window only forwards
// its events here.
//
// Lines are numbered from 1, the current (newest) line, upward to the oldest.
// A line is a record or blank (null).
class CFormulaList
{
public:
    CFormulaList();
    ~CFormulaList();
    CFormulaList(const CFormulaList&) = delete;
    CFormulaList& operator=(const CFormulaList&) = delete;

    // Clamped to 4..48.
    void SetFontSize(int iSize);
    int GetFontSize() const { return m_iFontSize; }

    // Destroys the current line's record and stores pEntry there; the list owns
    // it from now on. Null makes the current line blank.
    void SetCurrentEntry(CExpressionEntry* pEntry);
    void SetCurrentInvalid(bool bInvalid) { m_bCurrentInvalid = bInvalid; }
    bool IsCurrentInvalid() const { return m_bCurrentInvalid; }
    // Opens a blank current line; the old current line becomes the newest of the list.
    void PushBlankLine();

    void SelectOlder();
    void SelectNewer();
    void SelectExpressionPart() { m_iSelectedPart = 0; }
    void SelectResultPart() { m_iSelectedPart = 1; }
    bool HasSelection() const { return m_iSelected != 0; }
    void ClearSelection();
    // Deletes the selected older line and returns true; otherwise (nothing, the
    // current or a blank line selected) clears the selection and returns false.
    bool DeleteSelected();
    // The selected part's tree, still owned by its record; null for none or a blank line.
    CExpr* GetSelected() const;
    int GetSelectedLine() const { return m_iSelected; }
    int GetSelectedPart() const { return m_iSelectedPart; }

    // The text of an export: "expression = result" and a line feed per line
    // with a record, oldest first, the current line last; blank lines give nothing.
    // A note follows its line's result after "  # "; a heading is "# note".
    std::string ExportText() const;

    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }
    // The record of line iNumber (1 = current), or null for a blank line or a number out of range.
    CExpressionEntry* GetLine(int iNumber) const;

    // Removes the older line iNumber (not the current line, not a blank one) and
    // hands its record over; null, and nothing changed, when it cannot go. The
    // selection stays on its line; on the removed one it passes to the next older.
    std::unique_ptr<CExpressionEntry> TakeLine(int iNumber);
    // Puts pEntry in as line iNumber (2 up to one past the oldest), the lines
    // from there on moving one older. bSelect selects its result and brings it
    // into view; otherwise the selection stays on its line. The line is laid out
    // only once it shows, so that thousands can go in at start-up at little cost.
    void InsertLine(int iNumber, std::unique_ptr<CExpressionEntry> pEntry, bool bSelect);

    // Lays every record out afresh on the next paint: text measures differently now.
    void ForgetLayouts();
    // The next repaint brings the selection, or the newest line, into view.
    void ScrollToCurrent() { m_bScrollToCurrent = true; }
    float GetScroll() const { return m_fScroll; }
    float GetContentHeight() const { return m_fContentHeight; }
    float GetBlankLineHeight() const { return m_fBlankLineHeight; }

    // A mouse event with the left button's state at window y; true when the view must be redrawn.
    bool Drag(bool bLeftDown, float fY, float fClientHeight);
    // A wheel turn; one step per event, true when the view must be redrawn.
    bool Wheel(int iRotation, int iDelta, float fClientHeight);
    // PageUp (iDirection -1, towards older lines) or PageDown (+1): scrolls by
    // one view height and moves a selection by as many lines as the view holds.
    void Page(int iDirection, float fClientHeight);

    // A line and one of its parts (LinePart); line 0 is none.
    struct Hit
    {
        int m_iLine;
        int m_iPart;
    };
    // What lies under window point (fX, fY) as the last paint drew it: none
    // over a blank line, the gap between lines or between a line's parts, or a
    // line changed since.
    Hit HitTest(float fX, float fY) const;
    // Clicks follow the left button beside Drag: a press and a release that
    // stays within a few pixels of it select the part under the point, or
    // clear the selection over none. The view does not move.
    void LeftDown(float fX, float fY);
    void MouseMove(float fX, float fY);
    // True when the release made a click (the view must be redrawn).
    bool LeftUp(float fX, float fY);
    // Selects the part under the point as a click does; true when there is one,
    // for the caller to use it as Enter does.
    bool DoubleClick(float fX, float fY);

    // Lays out and draws every line that shows in a client area of the given
    // size (the background is already cleared), then the scroll indicator.
    void Paint(CDraw* pDraw, float fClientWidth, float fClientHeight);

    // Rows of the view, from m_iTop to m_iBottom (exclusive) in whole pixels; empty when equal.
    struct Band
    {
        int m_iTop;
        int m_iBottom;
    };
    // Paint in two steps, for a surface that may still show the last paint:
    // PreparePaint lays out, scrolls and places the lines, and returns the band
    // to draw again, all of the view unless bKept says the surface shows the
    // last paint, then only the rows that differ from it (a keystroke changes
    // the current line alone). The caller clears the band and calls FinishPaint,
    // which draws in it what Paint would draw there and touches nothing outside.
    Band PreparePaint(CDraw* pDraw, float fClientWidth, float fClientHeight, bool bKept);
    void FinishPaint(CDraw* pDraw, const Band& band);
    // Lays out and draws every line on each paint, off screen ones included:
    // the plain rendering that the shortcuts of Paint must match pixel for pixel.
    void SetDrawEverything(bool bEverything) { m_bDrawEverything = bEverything; }

private:
    // A line with the height its record had when last laid out, and what that height depends on.
    struct Line
    {
        std::unique_ptr<CExpressionEntry> m_pEntry;   // null: a blank line
        float m_fHeight;
        int m_iLaidOutFontSize;   // 0: never laid out
        int m_iLaidOutMode;
        unsigned m_iLaidOutPaint;  // the paint that last laid the record out
        bool m_bDeferred = false;  // never measured: its height is a guess until it shows
        unsigned m_iSerial = 0;    // new for every record put in, so that a paint tells a changed line
        // The rows the record last drew in, from its bottom, with the look and
        // width they were drawn at; forgotten when it is laid out anew.
        bool m_bInkKnown = false;
        int m_iInkLook = 0;
        float m_fInkWidth = 0.0f;
        float m_fInkTop = 0.0f;
        float m_fInkBottom = 0.0f;
    };

    // A line as the last paint drew it, in content coordinates.
    struct PaintedLine
    {
        int m_iNumber;
        const CExpressionEntry* m_pEntry;   // only compared: tells a line changed since
        float m_fBottom;
        float m_fHeight;
    };

    // A line with a record placed for drawing, in view coordinates, and how it looks.
    struct PlacedLine
    {
        int m_iIndex;        // into m_Lines
        unsigned m_iSerial;
        float m_fBottom;
        float m_fHeight;
        int m_iLook;         // LookOf: selected parts and invalidity
        // The rows it draws in, from its bottom, once known; until then a
        // blank slot past its box on either side counts as such.
        bool m_bInkKnown;
        float m_fInkTop;
        float m_fInkBottom;
    };
    // Everything besides its lines that the view's pixels depend on.
    struct ViewState
    {
        float m_fWidth, m_fHeight, m_fScroll, m_fContent, m_fBlankLineHeight;
        int m_iFontSize, m_iMode;
        bool operator==(const ViewState& other) const;
    };

    // Lays out a record and keeps its height for the current size and mode.
    void Measure(Line& line, CDraw* pDraw, float fWidth, int iMode);

    float HeightOf(const Line& line) const;
    // Selects what HitTest finds, or clears the selection; the view stays.
    bool SelectAt(float fX, float fY);
    void UpdateScroll(float fClientHeight);
    // The user's scrolling: limited to the content, and only when it is taller than the view.
    void ScrollTo(float fWanted, float fClientHeight);

    // The steps of Paint, UpdateScroll between the content's height and the drawing.
    // Measures the blank line's height in the canvas font and sets up the surface for the lines.
    void StartPaint(CDraw* pDraw);
    // The height of every slot together, laying out the records whose height is out of date.
    float MeasureContent(CDraw* pDraw, float fWidth, int iMode);
    // The slot of a line, measuring its record first where its height is out of date.
    float SlotOf(Line& line, int iNumber, CDraw* pDraw, float fWidth, int iMode);
    // The older lines' slots change: the content is to be added up anew.
    void ForgetOlderContent() { m_Older.m_bKnown = false; }
    // Places the lines in or near the view, bottom-up from the newest, and
    // notes them for HitTest; returns by how much the lines measured for the
    // first time grew the content.
    float PlaceLines(CDraw* pDraw, float fWidth, int iMode, float fClientHeight);
    // The rows where the lines placed now differ from those of the last paint.
    Band ChangedBand(const std::vector<PlacedLine>& vBefore, CDraw* pDraw);
    // The rows a placed line may colour, from the top down (view coordinates).
    void RowsOf(const PlacedLine& placed, float* pfTop, float* pfBottom) const;
    // Finds out which rows a placed line draws in, from what it drew last in
    // the same look and width, or else by drawing it on a surface that only
    // notes them.
    void LearnInk(PlacedLine& placed, CDraw* pDraw);
    // Keeps what a line just drawn on ink drew in, where ink could tell.
    void KeepInk(PlacedLine& placed, const CInkRows& ink);
    int LookOf(int iNumber) const;
    // Draws a placed line.
    void DrawLine(const PlacedLine& placed, CDraw* pDraw);
    void DrawIndicator(CDraw* pDraw, float fClientWidth, float fClientHeight);

    std::deque<Line> m_Lines;   // newest first; never empty
    float m_fContentHeight;
    int m_iSelected;
    int m_iSelectedPart;
    bool m_bCurrentInvalid;
    bool m_bScrollToCurrent;
    float m_fBlankLineHeight;
    int m_iFontSize;
    bool m_bDragging;
    float m_fDragStartY;
    float m_fScroll;
    float m_fDragStartScroll;
    bool m_bDrawEverything;
    unsigned m_iPaint;          // counts the paints
    std::vector<PaintedLine> m_vPainted;   // the lines with a record of the last paint
    std::vector<PlacedLine> m_vPlaced;     // the same, as placed for drawing
    ViewState m_View;                      // the view's state at the last paint
    // The content's height as last added up, newest slot first, and what it
    // came from besides the older lines: the paints of keystrokes change the
    // current line alone, and mostly not its height.
    struct OlderContent
    {
        bool m_bKnown = false;
        float m_fCurrentSlot = 0.0f;
        float m_fContent = 0.0f;
        int m_iFontSize = 0;
        int m_iMode = 0;
        float m_fBlankLineHeight = 0.0f;
    };
    OlderContent m_Older;
    float m_fLineWidth;                    // the width the placed lines are laid out for
    float m_fClientHeight;
    unsigned m_iSerials;                   // the serial of the newest record put in
    bool m_bClickPending;       // the left button went down and has not moved away
    float m_fPressX;
    float m_fPressY;
};
