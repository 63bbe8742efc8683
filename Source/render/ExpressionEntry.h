#pragma once

#include <memory>

#include "expr/Expr.h"

class CDraw;

// The parts of a line, as the canvas numbers its selected part.
enum LinePart
{
    PartNone = -1,
    PartExpression = 0,
    PartResult = 1
};

// One line of the canvas: the typed tree at the left, " = " and the result tree at the right.
class CExpressionEntry
{
public:
    // Takes ownership of both trees.
    CExpressionEntry(CExpr* pExpression, CExpr* pResult);
    virtual ~CExpressionEntry() = default;
    CExpressionEntry(const CExpressionEntry&) = delete;
    CExpressionEntry& operator=(const CExpressionEntry&) = delete;

    CExpr* GetExpression() const { return m_pExpression.get(); }
    CExpr* GetResult() const { return m_pResult.get(); }
    Vector2d GetSize() const { return m_vSize; }
    void SetExpressionSelected(bool bSelected) { m_bExpressionSelected = bSelected; }
    void SetResultSelected(bool bSelected) { m_bResultSelected = bSelected; }
    void SetInvalid(bool bInvalid) { m_bInvalid = bInvalid; }

    // Lays out both trees; the line is fWidth wide and as tall as its tallest part.
    void Layout(CDraw* pDraw, float fWidth);
    // Draws the line; vPos.x is its left edge and vPos.y its bottom edge.
    void Draw(CDraw* pDraw, const Vector2d& vPos);
    // The part drawn at fX, measured from the line's left edge, as last laid
    // out: " = " belongs to the result, "..." to the expression it hides;
    // PartNone between the two, past the right end, or before any Layout.
    LinePart PartAt(float fX) const;

private:
    std::unique_ptr<CExpr> m_pExpression;
    std::unique_ptr<CExpr> m_pResult;
    Vector2d m_vSize;
    float m_fExpressionEnd;   // from the left edge, as laid out
    float m_fEqualsStart;     // where " = " and with it the result begin
    bool m_bExpressionSelected;
    bool m_bResultSelected;
    bool m_bInvalid;
};
