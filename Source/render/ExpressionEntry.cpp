#include "render/ExpressionEntry.h"

#include "Utilities.h"
#include "render/Draw.h"

CExpressionEntry::CExpressionEntry(CExpr* pExpression, CExpr* pResult)
    : m_pExpression(pExpression), m_pResult(pResult), m_vSize(1.0f, 1.0f),
      m_fExpressionEnd(0.0f), m_fEqualsStart(1.0f),
      m_bExpressionSelected(false), m_bResultSelected(false), m_bInvalid(false)
{
}

// A line always takes the whole available width; its height is its tallest part.
void CExpressionEntry::Layout(CDraw* pDraw, float fWidth)
{
    m_pExpression->Layout(pDraw);
    m_pResult->Layout(pDraw);
    Vector2d vExpr = m_pExpression->GetSize();
    Vector2d vResult = m_pResult->GetSize();
    Vector2d vEquals = pDraw->GetTextExtent(" = ");
    m_vSize = Vector2d(fWidth, Max(vExpr.y, vResult.y, vEquals.y));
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
