#pragma once

#include "expr/Expr.h"

// A number leaf: a literal, a folded constant or a computed result.
class CNumber : public CExpr
{
public:
    explicit CNumber(const CValue& value)
        : m_iNotation(static_cast<unsigned char>(value.GetNotation())), m_ldValue(value.GetValue())
    {
    }

    // The stored value, notation included.
    CValue GetValue() const { return CValue(m_ldValue, m_iNotation); }

    CValue Evaluate() const override;
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    CExpr* Simplify() const override;
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    bool IsNumber() const override { return true; }
    const CNumber* AsNumberLeaf() const override { return this; }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    int Precedence() const override { return PrecAtom; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    CExpr* Clone() const override;

private:
    // The value's two parts are held apart, the notation first: it fills the
    // gap that the long double's alignment leaves after the layout fields, and
    // a number takes 48 bytes rather than the 64 of a CValue member. Lines
    // hold more numbers than any other node.
    unsigned char m_iNotation;
    long double m_ldValue;
};
