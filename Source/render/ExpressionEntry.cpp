#include "render/ExpressionEntry.h"

#include <utility>

#include "Utilities.h"
#include "render/Draw.h"

namespace {

// A note is drawn at three quarters of the line's size, a font size apart
// from the expression and half of one from " = "; below MinNoteSize it keeps
// the full size.
const int NoteScale = 3;            // over NoteScaleBase
const int NoteScaleBase = 4;
const int MinNoteSize = 8;
const float NoteGapBefore = 1.0f;
const float NoteGapAfter = 0.5f;

}  // namespace

CExpressionEntry::CExpressionEntry(CExpr* pExpression, CExpr* pResult, std::string sNote)
    : m_pExpression(pExpression), m_pResult(pResult), m_vSize(1.0f, 1.0f), m_fUncutWidth(0.0f),
      m_fExpressionEnd(0.0f), m_fEqualsStart(1.0f),
      m_bExpressionSelected(false), m_bResultSelected(false), m_bInvalid(false)
{
    if (!sNote.empty())
        m_pNote.reset(new Note{std::move(sNote), Vector2d(0.0f, 0.0f)});
}

const std::string& CExpressionEntry::GetNote() const
{
    static const std::string s_sNone;
    return m_pNote ? m_pNote->m_sText : s_sNone;
}

int CExpressionEntry::NoteFontSize(int iFontSize)
{
    const int iSize = NoteScale * iFontSize / NoteScaleBase;
    return iSize >= MinNoteSize ? iSize : iFontSize;
}

// A line always takes the whole available width; its height is its tallest part.
void CExpressionEntry::Layout(CDraw* pDraw, float fWidth)
{
    if (m_pNote) {
        const int iFontSize = pDraw->GetFontSize();
        pDraw->SetFontSize(NoteFontSize(iFontSize));
        m_pNote->m_vExtent = pDraw->GetTextExtent(m_pNote->m_sText.c_str());
        pDraw->SetFontSize(iFontSize);
    }
    const Vector2d vNote = NoteExtent();
    if (IsHeading()) {
        // as tall as a line of text, so that a heading of few letters does not look squeezed
        m_vSize = Vector2d(fWidth, Max(vNote.y, pDraw->GetTextExtent(" = ").y));
        m_fUncutWidth = vNote.x;
        m_fEqualsStart = fWidth;
        m_fExpressionEnd = vNote.x < fWidth ? vNote.x : fWidth;
        return;
    }
    m_pExpression->Layout(pDraw);
    m_pResult->Layout(pDraw);
    Vector2d vExpr = m_pExpression->GetSize();
    Vector2d vResult = m_pResult->GetSize();
    Vector2d vEquals = pDraw->GetTextExtent(" = ");
    m_vSize = Vector2d(fWidth, Max(vExpr.y, vResult.y, vEquals.y));
    m_fUncutWidth = vExpr.x + vEquals.x + vResult.x;
    if (m_pNote)
        m_fUncutWidth += (NoteGapBefore + NoteGapAfter) * float(pDraw->GetFontSize()) + vNote.x;
    // Where Draw puts the parts: a cut expression reaches up to " = ".
    m_fEqualsStart = fWidth - vResult.x - vEquals.x;
    m_fExpressionEnd = fWidth > vExpr.x + vResult.x + vEquals.x ? vExpr.x : m_fEqualsStart;
}

LinePart CExpressionEntry::PartAt(float fX) const
{
    // A result wider than the line runs past its left end, over the expression.
    if (fX >= m_fEqualsStart && fX < m_vSize.x)
        return PartResult;
    if (fX >= 0.0f && fX < m_fExpressionEnd)
        return PartExpression;
    return PartNone;
}

void CExpressionEntry::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    if (IsHeading()) {
        DrawHeading(pDraw, vPos);
        return;
    }
    Vector2d vExpr = m_pExpression->GetSize();
    Vector2d vResult = m_pResult->GetSize();
    Vector2d vEquals = pDraw->GetTextExtent(" = ");
    float fWidth = m_vSize.x;
    // Every part is centred on the line's middle by its box, not by its axis.
    float fCentre = vPos.y - 0.5f * Max(vExpr.y, vResult.y, vEquals.y);

    // The result hugs the right end, even when it is wider than the line.
    Vector2d vResultPos(vPos.x + fWidth - vResult.x, fCentre - 0.5f * vResult.y);
    // Selection wins over invalidity.
    if (m_bResultSelected) {
        pDraw->UseSelectionBackground();
        pDraw->DrawRectangle(vResultPos.x, vResultPos.y, vResult.x, vResult.y);
        pDraw->UseSelectedColours();
    } else if (m_bInvalid) {
        pDraw->UseInvalidColours();
    } else {
        pDraw->UseDefaultColours();
    }
    m_pResult->Draw(pDraw, vResultPos);

    pDraw->UseDefaultColours();
    pDraw->DrawText(" = ", vPos.x + fWidth - vResult.x - vEquals.x, fCentre - 0.5f * vEquals.y);
    pDraw->UseDefaultColours();

    if (fWidth > vExpr.x + vResult.x + vEquals.x) {
        Vector2d vExprPos(vPos.x, fCentre - 0.5f * vExpr.y);
        if (m_bExpressionSelected) {
            pDraw->UseSelectionBackground();
            pDraw->DrawRectangle(vExprPos.x, vExprPos.y, vExpr.x, vExpr.y);
            pDraw->UseSelectedColours();
        }
        m_pExpression->Draw(pDraw, vExprPos);
        // the note takes only the room that the expression and the result leave
        if (m_pNote)
            DrawNote(pDraw, vPos.x + vExpr.x, fCentre, fWidth - vResult.x - vEquals.x - vExpr.x);
        return;
    }

    // Too narrow: the expression keeps its place against " = " and its left part
    // is hidden behind "...".
    Vector2d vDots = pDraw->GetTextExtent("... ");
    pDraw->UseDefaultColours();
    pDraw->DrawText("...", vPos.x, fCentre - 0.5f * vDots.y);
    Vector2d vExprPos(vPos.x + fWidth - vResult.x - vEquals.x - vExpr.x, fCentre - 0.5f * vExpr.y);
    pDraw->SetClippingRegion(vPos.x + vDots.x, vExprPos.y, fWidth - vDots.x - vPos.x, m_vSize.y);
    if (m_bExpressionSelected) {
        pDraw->UseSelectionBackground();
        pDraw->DrawRectangle(vExprPos.x, vExprPos.y, vExpr.x, vExpr.y);
        pDraw->UseSelectedColours();
    }
    m_pExpression->Draw(pDraw, vExprPos);
    pDraw->ResetClippingRegion();
}

void CExpressionEntry::DrawNote(CDraw* pDraw, float fX, float fCentre, float fRoom)
{
    const int iFontSize = pDraw->GetFontSize();
    const float fBefore = NoteGapBefore * float(iFontSize);
    const float fVisible = fRoom - fBefore - NoteGapAfter * float(iFontSize);
    if (fVisible <= 0.0f)
        return;
    const Vector2d vNote = m_pNote->m_vExtent;
    const float fY = fCentre - 0.5f * vNote.y;
    const bool bCut = vNote.x > fVisible;
    if (bCut)
        pDraw->SetClippingRegion(fX + fBefore, fY, fVisible, vNote.y);
    pDraw->UseDefaultColours();
    pDraw->SetFontSize(NoteFontSize(iFontSize));
    pDraw->DrawText(m_pNote->m_sText.c_str(), fX + fBefore, fY);
    pDraw->SetFontSize(iFontSize);
    if (bCut)
        pDraw->ResetClippingRegion();
}

void CExpressionEntry::DrawHeading(CDraw* pDraw, const Vector2d& vPos)
{
    const int iFontSize = pDraw->GetFontSize();
    const float fWidth = m_vSize.x;
    const Vector2d vNote = NoteExtent();
    const float fY = vPos.y - 0.5f * m_vSize.y - 0.5f * vNote.y;
    const bool bCut = vNote.x > fWidth;
    const float fShown = bCut ? fWidth : vNote.x;
    if (m_bExpressionSelected || m_bResultSelected) {
        pDraw->UseSelectionBackground();
        pDraw->DrawRectangle(vPos.x, fY, fShown, vNote.y);
        pDraw->UseSelectedColours();
    } else {
        pDraw->UseDefaultColours();
    }
    if (!m_pNote)
        return;
    if (bCut)
        pDraw->SetClippingRegion(vPos.x, fY, fWidth, vNote.y);
    pDraw->SetFontSize(NoteFontSize(iFontSize));
    pDraw->DrawText(m_pNote->m_sText.c_str(), vPos.x, fY);
    pDraw->SetFontSize(iFontSize);
    if (bCut)
        pDraw->ResetClippingRegion();
}
