#pragma once

#include "expr/Expr.h"

// A number leaf: a literal, a folded constant or a computed result.
class CNumber : public CExpr
{
public:
    explicit CNumber(const CValue& value) : m_Value(value) {}

    CValue Evaluate() const override;
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    CExpr* Simplify() const override;
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    bool IsNumber() const override { return true; }
    const CValue* GetValuePtr() const override { return &m_Value; }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    int Precedence() const override { return PrecAtom; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    CExpr* Clone() const override;

    CValue m_Value;
};
