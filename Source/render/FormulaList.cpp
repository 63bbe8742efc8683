#include "render/FormulaList.h"

#include <algorithm>
#include <cmath>

#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "render/DigitGroups.h"
#include "render/Draw.h"
#include "render/ExpressionEntry.h"
#include "style/Sizes.h"

namespace {

const float g_fUnmeasuredBlankHeight = 10.0f;  // a blank line's height until the first paint measures it
const float g_fClickSlop = 3.0f;      // a press that moves further is a drag, not a click

// The scroll indicator: a line with round ends, inset from the top, bottom and
// right edges, and at least as long as its shortest length where it meets an edge.
const float g_fIndicatorInset = 5.0f;
const int g_iIndicatorWidth = 5;
const float g_fIndicatorShortest = 10.0f;

// What a shape may colour past the rows its coordinates span: the whole pixels
// they fall in, the pen around a fill, smoothing.
const float g_fInkMargin = 2.0f;

}  // namespace

// A surface that notes the rows a drawing colours, and draws it on the surface
// it stands in front of, or only notes them; measuring goes to that surface.
class CInkRows : public CDraw
{
public:
    CInkRows(CDraw* pDraw, bool bDraw) : m_pDraw(pDraw), m_bDraw(bDraw), m_iFontSize(pDraw->GetFontSize()) {}
    ~CInkRows() override
    {
        if (!m_bDraw)
            m_pDraw->SetFontSize(m_iFontSize);   // as if nothing had been drawn
    }

    // False when a text's rows could not be told.
    bool IsKnown() const { return m_bKnown; }
    // Top above bottom when nothing was drawn.
    float GetTop() const { return m_fTop; }
    float GetBottom() const { return m_fBottom; }

    void DrawRectangle(float fX, float fY, float fWidth, float fHeight) override
    {
        Add(fY, fY + fHeight);
        if (m_bDraw)
            m_pDraw->DrawRectangle(fX, fY, fWidth, fHeight);
    }
    void DrawCircle(float fCx, float fCy, float fRadius) override
    {
        Add(fCy - fRadius, fCy + fRadius);
        if (m_bDraw)
            m_pDraw->DrawCircle(fCx, fCy, fRadius);
    }
    void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) override
    {
        Add(fY, fY + fHeight);
        if (m_bDraw)
            m_pDraw->DrawRectangleOutline(fX, fY, fWidth, fHeight);
    }
    void DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        AddLine(fY1, fY2, iWidth);
        if (m_bDraw)
            m_pDraw->DrawLine(fX1, fY1, fX2, fY2, iWidth);
    }
    void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        AddLine(fY1, fY2, iWidth);
        if (m_bDraw)
            m_pDraw->DrawLineFlat(fX1, fY1, fX2, fY2, iWidth);
    }
    void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        AddLine(fY1, fY2, iWidth);
        if (m_bDraw)
            m_pDraw->DrawLineRound(fX1, fY1, fX2, fY2, iWidth);
    }
    Vector2d GetTextExtent(const char* pszText) override { return m_pDraw->GetTextExtent(pszText); }
    void DrawText(const char* pszText, float fX, float fY) override
    {
        float fTop = 0.0f;
        float fBottom = 0.0f;
        if (!*pszText)
            ;   // colours nothing
        else if (m_pDraw->GetTextInk(pszText, fY, &fTop, &fBottom))
            Add(fTop, fBottom);
        else
            m_bKnown = false;
        if (m_bDraw)
            m_pDraw->DrawText(pszText, fX, fY);
    }
    void SetFontSize(int iPoints) override { m_pDraw->SetFontSize(iPoints); }
    int GetFontSize() override { return m_pDraw->GetFontSize(); }
    // Colours and clipping change no row that may be coloured.
    void SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        if (m_bDraw)
            m_pDraw->SetPenColour(r, g, b, a);
    }
    void SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        if (m_bDraw)
            m_pDraw->SetFillColour(r, g, b, a);
    }
    void SetClippingRegion(float fX, float fY, float fWidth, float fHeight) override
    {
        if (m_bDraw)
            m_pDraw->SetClippingRegion(fX, fY, fWidth, fHeight);
    }
    void ResetClippingRegion() override
    {
        if (m_bDraw)
            m_pDraw->ResetClippingRegion();
    }
    void UseDefaultColours() override
    {
        if (m_bDraw)
            m_pDraw->UseDefaultColours();
    }
    void UseSelectedColours() override
    {
        if (m_bDraw)
            m_pDraw->UseSelectedColours();
    }
    void UseSelectionBackground() override
    {
        if (m_bDraw)
            m_pDraw->UseSelectionBackground();
    }
    void UseInvalidColours() override
    {
        if (m_bDraw)
            m_pDraw->UseInvalidColours();
    }

private:
    void Add(float fTop, float fBottom)
    {
        m_fTop = std::min(m_fTop, std::min(fTop, fBottom) - g_fInkMargin);
        m_fBottom = std::max(m_fBottom, std::max(fTop, fBottom) + g_fInkMargin);
    }
    // A stroke's ends reach half its width past its end points, whatever its caps.
    void AddLine(float fY1, float fY2, int iWidth)
    {
        const float fHalf = std::max(iWidth, 1) / 2.0f;
        Add(std::min(fY1, fY2) - fHalf, std::max(fY1, fY2) + fHalf);
    }

    CDraw* m_pDraw;   // not owned
    bool m_bDraw;
    int m_iFontSize;
    bool m_bKnown = true;
    float m_fTop = HUGE_VALF;
    float m_fBottom = -HUGE_VALF;
};


CFormulaList::CFormulaList()
    : m_fContentHeight(g_fUnmeasuredBlankHeight + g_fLineGap),   // the slot of the one blank line
      m_iSelected(0),
      m_iSelectedPart(0),
      m_bCurrentInvalid(false),
      m_bScrollToCurrent(true),
      m_fBlankLineHeight(g_fUnmeasuredBlankHeight),
      m_iFontSize(g_iDefaultFontSize),
      m_bDragging(false),
      m_fDragStartY(0.0f),
      m_fScroll(0.0f),
      m_fDragStartScroll(0.0f),
      m_bDrawEverything(false),
      m_iPaint(0),
      m_View(),
      m_fLineWidth(0.0f),
      m_fClientHeight(0.0f),
      m_iSerials(0),
      m_bClickPending(false),
      m_fPressX(0.0f),
      m_fPressY(0.0f)
{
    m_Lines.push_back(Line{nullptr, 0.0f, 0, 0, 0});
}

CFormulaList::~CFormulaList() = default;

void CFormulaList::SetFontSize(int iSize)
{
    if (iSize > g_iMaxFontSize)
        iSize = g_iMaxFontSize;
    if (iSize < g_iMinFontSize)
        iSize = g_iMinFontSize;
    m_iFontSize = iSize;
}

void CFormulaList::SetCurrentEntry(CExpressionEntry* pEntry)
{
    m_Lines.front() = Line{std::unique_ptr<CExpressionEntry>(pEntry), 0.0f, 0, 0, 0};
    m_Lines.front().m_iSerial = ++m_iSerials;
    m_bScrollToCurrent = true;
    m_vPainted.clear();
}

void CFormulaList::PushBlankLine()
{
    m_Lines.push_front(Line{nullptr, 0.0f, 0, 0, 0});
    ForgetOlderContent();
    m_bScrollToCurrent = true;
    m_vPainted.clear();
}

void CFormulaList::SelectOlder()
{
    ++m_iSelected;
    // A blank current line cannot be chosen: the first Up goes to the newest result.
    if (!m_Lines.front().m_pEntry) {
        if (m_iSelected == 1)
            m_iSelected = 2;
        if (m_iSelected == 2)
            m_iSelectedPart = 1;
    }
    if (m_iSelected > GetLineCount())
        m_iSelected = GetLineCount();
    if (m_iSelected == 1)
        m_iSelectedPart = 1;
    m_bScrollToCurrent = true;
}

void CFormulaList::SelectNewer()
{
    if (m_iSelected > 0) {
        --m_iSelected;
        if (m_iSelected == 0)
            m_iSelectedPart = 1;
    }
    m_bScrollToCurrent = true;
}

void CFormulaList::ClearSelection()
{
    m_iSelected = 0;
    m_iSelectedPart = 1;
    m_bScrollToCurrent = true;
}

bool CFormulaList::DeleteSelected()
{
    const int n = GetLineCount();
    // The current line is never deleted, nor is a blank one.
    if (m_iSelected > 1 && m_iSelected <= n && m_Lines[m_iSelected - 1].m_pEntry) {
        m_Lines.erase(m_Lines.begin() + (m_iSelected - 1));
        m_vPainted.clear();
        ForgetOlderContent();
        if (m_iSelected == n) {
            m_iSelected = n - 1;
            m_bScrollToCurrent = true;
        }
        return true;
    }
    ClearSelection();
    return false;
}

CExpr* CFormulaList::GetSelected() const
{
    CExpressionEntry* pEntry = GetLine(m_iSelected);
    if (!pEntry)
        return nullptr;
    return m_iSelectedPart == 0 ? pEntry->GetExpression() : pEntry->GetResult();
}

CExpressionEntry* CFormulaList::GetLine(int iNumber) const
{
    if (iNumber < 1 || iNumber > GetLineCount())
        return nullptr;
    return m_Lines[iNumber - 1].m_pEntry.get();
}

std::unique_ptr<CExpressionEntry> CFormulaList::TakeLine(int iNumber)
{
    const int n = GetLineCount();
    if (iNumber < 2 || iNumber > n || !m_Lines[iNumber - 1].m_pEntry)
        return nullptr;
    std::unique_ptr<CExpressionEntry> pEntry = std::move(m_Lines[iNumber - 1].m_pEntry);
    m_Lines.erase(m_Lines.begin() + (iNumber - 1));
    m_vPainted.clear();  // the lines have moved since the last paint
    ForgetOlderContent();
    if (m_iSelected > iNumber)
        --m_iSelected;
    if (m_iSelected == n) {
        m_iSelected = n - 1;
        m_bScrollToCurrent = true;
    }
    return pEntry;
}

void CFormulaList::InsertLine(int iNumber, std::unique_ptr<CExpressionEntry> pEntry, bool bSelect)
{
    // the current line stays first
    if (iNumber < 2)
        iNumber = 2;
    if (iNumber > GetLineCount() + 1)
        iNumber = GetLineCount() + 1;
    Line line{std::move(pEntry), m_fBlankLineHeight, 0, 0, 0};
    line.m_bDeferred = line.m_pEntry != nullptr;
    line.m_iSerial = ++m_iSerials;
    m_Lines.insert(m_Lines.begin() + (iNumber - 1), std::move(line));
    m_vPainted.clear();
    ForgetOlderContent();
    if (bSelect) {
        m_iSelected = iNumber;
        m_iSelectedPart = 1;
        m_bScrollToCurrent = true;
    } else if (m_iSelected >= iNumber) {
        ++m_iSelected;
    }
}

std::string CFormulaList::ExportText() const
{
    std::string sText;
    for (auto it = m_Lines.rbegin(); it != m_Lines.rend(); ++it) {
        const CExpressionEntry* pEntry = it->m_pEntry.get();
        if (pEntry && pEntry->IsHeading())
            sText += ExportHeading(pEntry->GetNote());
        else if (pEntry && pEntry->GetExpression() && pEntry->GetResult())
            sText += ExportLine(*pEntry->GetExpression(), *pEntry->GetResult(), pEntry->GetNote());
    }
    return sText;
}

void CFormulaList::ForgetLayouts()
{
    for (Line& line : m_Lines) {
        line.m_iLaidOutFontSize = 0;
        line.m_bInkKnown = false;
    }
    // lines may draw differently now: the next paint draws the whole view
    m_View = ViewState();
    ForgetOlderContent();
}

bool CFormulaList::Drag(bool bLeftDown, float fY, float fClientHeight)
{
    if (!bLeftDown) {
        m_bDragging = false;
        return false;
    }
    if (!m_bDragging) {
        m_fDragStartY = fY;
        m_fDragStartScroll = m_fScroll;
        m_bDragging = true;
    } else {
        // the content follows the mouse
        ScrollTo(m_fDragStartScroll + m_fDragStartY - fY, fClientHeight);
    }
    return true;
}

bool CFormulaList::Wheel(int iRotation, int iDelta, float fClientHeight)
{
    if (iDelta <= 0)
        return false;
    const float fStep = m_fBlankLineHeight + g_fLineGap;
    if (iRotation >= iDelta)
        ScrollTo(m_fScroll - fStep, fClientHeight);
    else if (iRotation <= -iDelta)
        ScrollTo(m_fScroll + fStep, fClientHeight);
    else
        return false;  // less than one notch
    return true;
}

void CFormulaList::Page(int iDirection, float fClientHeight)
{
    ScrollTo(m_fScroll + iDirection * fClientHeight, fClientHeight);
    if (m_iSelected < 1 || m_iSelected > GetLineCount())
        return;
    // Line by line while the distance moved fits in the view, at least one
    // line; the bottoms of two neighbours lie the newer one's slot apart.
    const int iStep = iDirection < 0 ? 1 : -1;   // older lines have higher numbers
    int iLine = m_iSelected;
    float fMoved = 0.0f;
    for (int iNext = iLine + iStep; iNext >= 1 && iNext <= GetLineCount(); iNext += iStep) {
        fMoved += HeightOf(m_Lines[std::min(iLine, iNext) - 1]) + g_fLineGap;
        if (fMoved > fClientHeight && iLine != m_iSelected)
            break;
        iLine = iNext;
    }
    m_iSelected = iLine;
    m_bScrollToCurrent = true;
}

CFormulaList::Hit CFormulaList::HitTest(float fX, float fY) const
{
    const float fContentY = fY + m_fScroll;
    for (const PaintedLine& painted : m_vPainted) {
        if (fContentY < painted.m_fBottom - painted.m_fHeight || fContentY >= painted.m_fBottom)
            continue;
        const CExpressionEntry* pEntry = GetLine(painted.m_iNumber);
        if (pEntry != painted.m_pEntry)
            break;
        const LinePart part = pEntry->PartAt(fX - g_fLeftMargin);
        if (part == PartNone)
            break;
        return Hit{painted.m_iNumber, part};
    }
    return Hit{0, PartNone};
}

bool CFormulaList::SelectAt(float fX, float fY)
{
    const Hit hit = HitTest(fX, fY);
    if (hit.m_iLine == 0) {
        m_iSelected = 0;
        m_iSelectedPart = PartResult;
        return false;
    }
    m_iSelected = hit.m_iLine;
    m_iSelectedPart = hit.m_iPart;
    return true;
}

void CFormulaList::LeftDown(float fX, float fY)
{
    m_bClickPending = true;
    m_fPressX = fX;
    m_fPressY = fY;
}

void CFormulaList::MouseMove(float fX, float fY)
{
    if (std::fabs(fX - m_fPressX) > g_fClickSlop || std::fabs(fY - m_fPressY) > g_fClickSlop)
        m_bClickPending = false;
}

bool CFormulaList::LeftUp(float fX, float fY)
{
    MouseMove(fX, fY);
    if (!m_bClickPending)
        return false;
    m_bClickPending = false;
    SelectAt(fX, fY);
    return true;
}

bool CFormulaList::DoubleClick(float fX, float fY)
{
    // the release that follows is no click of its own
    m_bClickPending = false;
    return SelectAt(fX, fY);
}

void CFormulaList::ScrollTo(float fWanted, float fClientHeight)
{
    if (m_fContentHeight <= fClientHeight)
        return;
    if (fWanted < 0.0f)
        fWanted = 0.0f;
    if (fWanted > m_fContentHeight - fClientHeight)
        fWanted = m_fContentHeight - fClientHeight;
    m_fScroll = fWanted;
}

float CFormulaList::HeightOf(const Line& line) const
{
    return line.m_pEntry ? line.m_fHeight : m_fBlankLineHeight;
}

void CFormulaList::UpdateScroll(float fClientHeight)
{
    if (m_bScrollToCurrent) {
        if (m_iSelected == 0) {
            m_fScroll = m_fContentHeight - fClientHeight;
        } else if (m_iSelected <= GetLineCount()) {
            float fBottom = m_fContentHeight;
            for (int i = 1; i < m_iSelected; ++i)
                fBottom -= HeightOf(m_Lines[i - 1]) + g_fLineGap;
            // the slot, gap included, comes into view at the nearer edge
            const float fTop = fBottom - (HeightOf(m_Lines[m_iSelected - 1]) + g_fLineGap);
            if (fTop < m_fScroll)
                m_fScroll = fTop;
            else if (fBottom > m_fScroll + fClientHeight)
                m_fScroll = fBottom - fClientHeight;
        }
        m_bScrollToCurrent = false;
    }
    if (m_fScroll < 0.0f)
        m_fScroll = 0.0f;
    // Last, so that content shorter than the view sits at its bottom.
    if (m_fScroll > m_fContentHeight - fClientHeight)
        m_fScroll = m_fContentHeight - fClientHeight;
}

void CFormulaList::Paint(CDraw* pDraw, float fClientWidth, float fClientHeight)
{
    FinishPaint(pDraw, PreparePaint(pDraw, fClientWidth, fClientHeight, false));
}

bool CFormulaList::ViewState::operator==(const ViewState& other) const
{
    return m_fWidth == other.m_fWidth && m_fHeight == other.m_fHeight && m_fScroll == other.m_fScroll &&
           m_fContent == other.m_fContent && m_fBlankLineHeight == other.m_fBlankLineHeight &&
           m_iFontSize == other.m_iFontSize && m_iMode == other.m_iMode;
}

CFormulaList::Band CFormulaList::PreparePaint(CDraw* pDraw, float fClientWidth, float fClientHeight, bool bKept)
{
    ++m_iPaint;
    StartPaint(pDraw);
    const float fWidth = LineWidth(fClientWidth);
    // a line's layout follows the display mode and whether every digit run is grouped
    const int iMode = GetDisplayMode() + (GroupsAllDigits() ? ModeMixed + 1 : 0);
    m_fContentHeight = MeasureContent(pDraw, fWidth, iMode);
    UpdateScroll(fClientHeight);
    std::vector<PlacedLine> vBefore;
    vBefore.swap(m_vPlaced);
    // The lines measured as they come into view keep the newer lines below
    // them in place: the content grows above them, and the view with it.
    const float fGrowth = PlaceLines(pDraw, fWidth, iMode, fClientHeight);
    m_fContentHeight += fGrowth;
    m_fScroll += fGrowth;
    for (PaintedLine& painted : m_vPainted)
        painted.m_fBottom += m_fScroll;
    m_fLineWidth = fWidth;
    m_fClientHeight = fClientHeight;

    const ViewState view{fClientWidth, fClientHeight, m_fScroll, m_fContentHeight, m_fBlankLineHeight, m_iFontSize, iMode};
    const bool bSameView = bKept && !m_bDrawEverything && view == m_View;
    m_View = view;
    if (bSameView)
        return ChangedBand(vBefore, pDraw);
    return Band{0, static_cast<int>(std::ceil(fClientHeight))};
}

void CFormulaList::FinishPaint(CDraw* pDraw, const Band& band)
{
    if (band.m_iTop >= band.m_iBottom)
        return;
    // Every line that can reach into the band, in the order Paint draws them.
    const bool bWhole = band.m_iTop <= 0 && band.m_iBottom >= m_fClientHeight;
    auto reaches = [&](const PlacedLine& placed) {
        float fTop = 0.0f;
        float fBottom = 0.0f;
        RowsOf(placed, &fTop, &fBottom);
        return fBottom >= band.m_iTop && fTop <= band.m_iBottom;
    };
    for (PlacedLine& placed : m_vPlaced) {
        if (!bWhole && !placed.m_bInkKnown && reaches(placed))
            LearnInk(placed, pDraw);
        if (!bWhole && !reaches(placed))
            continue;
        if (placed.m_bInkKnown || m_bDrawEverything) {
            DrawLine(placed, pDraw);
        } else {
            // learnt on the way, for the repaints over this one
            CInkRows ink(pDraw, true);
            DrawLine(placed, &ink);
            KeepInk(placed, ink);
        }
    }
    DrawIndicator(pDraw, m_View.m_fWidth, m_fClientHeight);
}

void CFormulaList::RowsOf(const PlacedLine& placed, float* pfTop, float* pfBottom) const
{
    const float fBoxTop = placed.m_fBottom - placed.m_fHeight;
    if (placed.m_bInkKnown) {
        *pfTop = std::min(fBoxTop, placed.m_fBottom + placed.m_fInkTop);
        *pfBottom = std::max(placed.m_fBottom, placed.m_fBottom + placed.m_fInkBottom);
    } else {
        // what a line draws reaches at most a blank slot past its box
        const float fOverhang = m_fBlankLineHeight + g_fLineGap;
        *pfTop = fBoxTop - fOverhang;
        *pfBottom = placed.m_fBottom + fOverhang;
    }
}

void CFormulaList::LearnInk(PlacedLine& placed, CDraw* pDraw)
{
    Line& line = m_Lines[placed.m_iIndex];
    if (!line.m_bInkKnown || line.m_iInkLook != placed.m_iLook || line.m_fInkWidth != m_fLineWidth) {
        CInkRows ink(pDraw, false);
        DrawLine(placed, &ink);
        KeepInk(placed, ink);
        return;
    }
    placed.m_bInkKnown = true;
    placed.m_fInkTop = line.m_fInkTop;
    placed.m_fInkBottom = line.m_fInkBottom;
}

void CFormulaList::KeepInk(PlacedLine& placed, const CInkRows& ink)
{
    if (!ink.IsKnown())
        return;
    Line& line = m_Lines[placed.m_iIndex];
    line.m_bInkKnown = true;
    line.m_iInkLook = placed.m_iLook;
    line.m_fInkWidth = m_fLineWidth;
    // a record that draws nothing draws in no row past its box
    const bool bDrawn = ink.GetTop() <= ink.GetBottom();
    line.m_fInkTop = bDrawn ? ink.GetTop() - placed.m_fBottom : 0.0f;
    line.m_fInkBottom = bDrawn ? ink.GetBottom() - placed.m_fBottom : 0.0f;
    placed.m_bInkKnown = true;
    placed.m_fInkTop = line.m_fInkTop;
    placed.m_fInkBottom = line.m_fInkBottom;
}

CFormulaList::Band CFormulaList::ChangedBand(const std::vector<PlacedLine>& vBefore, CDraw* pDraw)
{
    // A line's rows are those it draws in (its box at least). A line that
    // came, went, moved, or changed its record or its look changes its rows of
    // before and of now; the lines are matched by their records' serials.
    float fTop = m_fClientHeight;
    float fBottom = 0.0f;
    auto addRows = [&](const PlacedLine& placed) {
        float fLineTop = 0.0f;
        float fLineBottom = 0.0f;
        RowsOf(placed, &fLineTop, &fLineBottom);
        fTop = std::min(fTop, fLineTop);
        fBottom = std::max(fBottom, fLineBottom);
    };
    auto find = [](const std::vector<PlacedLine>& vLines, unsigned iSerial) -> const PlacedLine* {
        for (const PlacedLine& placed : vLines)
            if (placed.m_iSerial == iSerial)
                return &placed;
        return nullptr;
    };
    for (PlacedLine& now : m_vPlaced) {
        const PlacedLine* pBefore = find(vBefore, now.m_iSerial);
        if (pBefore && pBefore->m_fBottom == now.m_fBottom && pBefore->m_fHeight == now.m_fHeight &&
            pBefore->m_iLook == now.m_iLook)
            continue;
        LearnInk(now, pDraw);
        addRows(now);
        if (pBefore)
            addRows(*pBefore);
    }
    for (const PlacedLine& before : vBefore)
        if (!find(m_vPlaced, before.m_iSerial))
            addRows(before);
    const int iTop = std::max(0, static_cast<int>(std::floor(fTop)));
    const int iBottom = std::min(static_cast<int>(std::ceil(m_fClientHeight)), static_cast<int>(std::ceil(fBottom)));
    return iTop < iBottom ? Band{iTop, iBottom} : Band{0, 0};
}

void CFormulaList::StartPaint(CDraw* pDraw)
{
    pDraw->SetFontSize(m_iFontSize);
    m_fBlankLineHeight = pDraw->GetTextExtent("5").y;
    pDraw->UseDefaultColours();
    pDraw->SetFontSize(m_iFontSize);
}

float CFormulaList::MeasureContent(CDraw* pDraw, float fWidth, int iMode)
{
    // A record keeps its height while the font size and the display mode
    // stay; its height never depends on the width. With no older line
    // selected, nothing makes an older line measure now: while the older lines
    // and the current line's slot stay, so does the sum, as it was added up.
    const bool bOlderHold = m_Older.m_bKnown && !m_bDrawEverything && m_iSelected <= 1 &&
                            m_Older.m_iFontSize == m_iFontSize && m_Older.m_iMode == iMode &&
                            m_Older.m_fBlankLineHeight == m_fBlankLineHeight;
    const float fCurrent = SlotOf(m_Lines.front(), 1, pDraw, fWidth, iMode);
    if (bOlderHold && fCurrent == m_Older.m_fCurrentSlot)
        return m_Older.m_fContent;

    float fContent = fCurrent;
    for (int i = 1; i < GetLineCount(); ++i)
        fContent += SlotOf(m_Lines[i], i + 1, pDraw, fWidth, iMode);
    m_Older = OlderContent{!m_bDrawEverything, fCurrent, fContent, m_iFontSize, iMode, m_fBlankLineHeight};
    return fContent;
}

float CFormulaList::SlotOf(Line& line, int iNumber, CDraw* pDraw, float fWidth, int iMode)
{
    if (line.m_pEntry &&
        (m_bDrawEverything || line.m_iLaidOutFontSize != m_iFontSize || line.m_iLaidOutMode != iMode)) {
        // A line never shown counts as high as a blank one until it shows;
        // the walk to the selected line needs the true heights up to it.
        if (line.m_bDeferred && !m_bDrawEverything && iNumber > m_iSelected)
            line.m_fHeight = m_fBlankLineHeight;
        else
            Measure(line, pDraw, fWidth, iMode);
    }
    return HeightOf(line) + g_fLineGap;
}

float CFormulaList::PlaceLines(CDraw* pDraw, float fWidth, int iMode, float fClientHeight)
{
    // Lines wholly outside the view are passed over, but only once they are
    // a blank slot away from it: what a line draws may reach past its box.
    const float fOverhang = m_fBlankLineHeight + g_fLineGap;
    float fBottom = m_fContentHeight - m_fScroll;   // the line's, in the view
    m_vPainted.clear();
    m_vPlaced.clear();
    float fGrowth = 0.0f;
    for (int i = 0; i < GetLineCount(); ++i) {
        Line& line = m_Lines[i];
        if (!m_bDrawEverything && fBottom < -fOverhang)
            break;  // this line and every older one lie above the view
        // A line never measured is measured once it is in view or below it,
        // so that the lines in view stand where their true heights put them.
        if (line.m_bDeferred) {
            const float fGuess = line.m_fHeight;
            Measure(line, pDraw, fWidth, iMode);
            fGrowth += line.m_fHeight - fGuess;
        }
        const float fHeight = HeightOf(line);
        const bool bBelowView = fBottom - fHeight > fClientHeight + fOverhang;
        if (line.m_pEntry && (m_bDrawEverything || !bBelowView)) {
            const int iLook = LookOf(i + 1);
            // what the record drew last in the same look and width it draws again
            const bool bInk = line.m_bInkKnown && line.m_iInkLook == iLook && line.m_fInkWidth == fWidth;
            m_vPlaced.push_back(PlacedLine{i, line.m_iSerial, fBottom, fHeight, iLook, bInk,
                                           bInk ? line.m_fInkTop : 0.0f, bInk ? line.m_fInkBottom : 0.0f});
            // in view coordinates until the scroll is final
            m_vPainted.push_back(PaintedLine{i + 1, line.m_pEntry.get(), fBottom, fHeight});
        }
        fBottom -= fHeight + g_fLineGap;
    }
    return fGrowth;
}

int CFormulaList::LookOf(int iNumber) const
{
    const bool bSelected = iNumber == m_iSelected;
    return (bSelected && m_iSelectedPart == 0 ? 1 : 0) | (bSelected && m_iSelectedPart == 1 ? 2 : 0) |
           (iNumber == 1 && m_bCurrentInvalid ? 4 : 0);
}

void CFormulaList::DrawLine(const PlacedLine& placed, CDraw* pDraw)
{
    Line& line = m_Lines[placed.m_iIndex];
    CExpressionEntry* pEntry = line.m_pEntry.get();
    if (line.m_iLaidOutPaint != m_iPaint) {
        pEntry->Layout(pDraw, m_fLineWidth);
        line.m_iLaidOutPaint = m_iPaint;
    }
    pEntry->SetExpressionSelected(placed.m_iLook & 1);
    pEntry->SetResultSelected(placed.m_iLook & 2);
    pEntry->SetInvalid(placed.m_iLook & 4);
    pEntry->Draw(pDraw, Vector2d(g_fLeftMargin, placed.m_fBottom));
}

void CFormulaList::Measure(Line& line, CDraw* pDraw, float fWidth, int iMode)
{
    if (&line != &m_Lines.front())
        ForgetOlderContent();
    line.m_pEntry->Layout(pDraw, fWidth);
    line.m_bInkKnown = false;
    line.m_fHeight = line.m_pEntry->GetSize().y;
    line.m_iLaidOutFontSize = m_iFontSize;
    line.m_iLaidOutMode = iMode;
    line.m_iLaidOutPaint = m_iPaint;
    line.m_bDeferred = false;
}

void CFormulaList::DrawIndicator(CDraw* pDraw, float fClientWidth, float fClientHeight)
{
    const float fContent = m_fContentHeight;
    if (fContent <= fClientHeight)
        return;
    // Length and place show the visible fraction of the content.
    const float fNearEdge = g_fIndicatorInset + g_fIndicatorShortest;
    float fTop = m_fScroll / fContent * fClientHeight;
    if (fTop < g_fIndicatorInset)
        fTop = g_fIndicatorInset;
    if (fTop > fClientHeight - fNearEdge)
        fTop = fClientHeight - fNearEdge;
    float fBottom = (m_fScroll + fClientHeight) / fContent * fClientHeight;
    if (fBottom > fClientHeight - g_fIndicatorInset)
        fBottom = fClientHeight - g_fIndicatorInset;
    if (fBottom < fNearEdge)
        fBottom = fNearEdge;
    const float fX = fClientWidth - g_fIndicatorInset - g_iIndicatorWidth / 2.0f;
    pDraw->UseInvalidColours();
    pDraw->DrawLineRound(fX, fTop, fX, fBottom, g_iIndicatorWidth);
}
