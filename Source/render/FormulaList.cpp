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

}  // namespace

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
    m_bScrollToCurrent = true;
    m_vPainted.clear();
}

void CFormulaList::PushBlankLine()
{
    m_Lines.push_front(Line{nullptr, 0.0f, 0, 0, 0});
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
    m_Lines.insert(m_Lines.begin() + (iNumber - 1), std::move(line));
    m_vPainted.clear();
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
    for (Line& line : m_Lines)
        line.m_iLaidOutFontSize = 0;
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
    ++m_iPaint;
    StartPaint(pDraw);
    const float fWidth = LineWidth(fClientWidth);
    // a line's layout follows the display mode and whether every digit run is grouped
    const int iMode = GetDisplayMode() + (GroupsAllDigits() ? ModeMixed + 1 : 0);
    m_fContentHeight = MeasureContent(pDraw, fWidth, iMode);
    UpdateScroll(fClientHeight);
    // The lines measured as they come into view keep the newer lines below
    // them in place: the content grows above them, and the view with it.
    const float fGrowth = DrawLines(pDraw, fWidth, iMode, fClientHeight);
    m_fContentHeight += fGrowth;
    m_fScroll += fGrowth;
    DrawIndicator(pDraw, fClientWidth, fClientHeight);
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
    // stay; its height never depends on the width.
    float fContent = 0.0f;
    int iNumber = 0;
    for (Line& line : m_Lines) {
        ++iNumber;
        if (line.m_pEntry &&
            (m_bDrawEverything || line.m_iLaidOutFontSize != m_iFontSize || line.m_iLaidOutMode != iMode)) {
            // A line never shown counts as high as a blank one until it shows;
            // the walk to the selected line needs the true heights up to it.
            if (line.m_bDeferred && !m_bDrawEverything && iNumber > m_iSelected)
                line.m_fHeight = m_fBlankLineHeight;
            else
                Measure(line, pDraw, fWidth, iMode);
        }
        fContent += HeightOf(line) + g_fLineGap;
    }
    return fContent;
}

float CFormulaList::DrawLines(CDraw* pDraw, float fWidth, int iMode, float fClientHeight)
{
    // Lines wholly outside the view are passed over, but only once they are
    // a blank slot away from it: what a line draws may reach past its box.
    const float fOverhang = m_fBlankLineHeight + g_fLineGap;
    float fBottom = m_fContentHeight - m_fScroll;   // the line's, in the view
    m_vPainted.clear();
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
        if (line.m_pEntry && (m_bDrawEverything || !bBelowView))
            DrawLine(line, i + 1, pDraw, fWidth, fBottom);
        fBottom -= fHeight + g_fLineGap;
    }
    return fGrowth;
}

void CFormulaList::DrawLine(Line& line, int iNumber, CDraw* pDraw, float fWidth, float fBottom)
{
    CExpressionEntry* pEntry = line.m_pEntry.get();
    if (line.m_iLaidOutPaint != m_iPaint) {
        pEntry->Layout(pDraw, fWidth);
        line.m_iLaidOutPaint = m_iPaint;
    }
    pEntry->SetExpressionSelected(iNumber == m_iSelected && m_iSelectedPart == 0);
    pEntry->SetResultSelected(iNumber == m_iSelected && m_iSelectedPart == 1);
    pEntry->SetInvalid(iNumber == 1 && m_bCurrentInvalid);
    pEntry->Draw(pDraw, Vector2d(g_fLeftMargin, fBottom));
    m_vPainted.push_back(PaintedLine{iNumber, pEntry, fBottom + m_fScroll, HeightOf(line)});
}

void CFormulaList::Measure(Line& line, CDraw* pDraw, float fWidth, int iMode)
{
    line.m_pEntry->Layout(pDraw, fWidth);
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
