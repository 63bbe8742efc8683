/*
 * Represents a minus sign over one operand, as a node type of its own that visitors tell apart
 * from functions and descend through its public pointer.
 */
#pragma once

#include "expr/Expr.h"

// Unary minus.
class CNegateExpr : public CExpr
{
public:
    explicit CNegateExpr(CExpr* pArg) : m_pArg(pArg) {}
    ~CNegateExpr() override;

    CValue Evaluate() const override;
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    CExpr* Simplify() const override;
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    // TypesetMinimum::Exponent is this same level and only lower ones are bracketed, so x^-2 is
    // typeset without brackets.
    int Precedence() const override { return PrecNegate; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    CExpr* Clone() const override;

    CExpr* m_pArg;
};
