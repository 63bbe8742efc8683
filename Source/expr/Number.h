#pragma once

#include <cstring>

#include "expr/Expr.h"

// A number leaf: a literal, a folded constant or a computed result.
class CNumber : public CExpr
{
public:
    explicit CNumber(const CValue& value) : m_iNotation(static_cast<unsigned char>(value.GetNotation()))
    {
        const long double ldValue = value.GetValue();
        std::memcpy(m_abValue, &ldValue, sizeof m_abValue);
    }

    // The stored value, notation included.
    CValue GetValue() const
    {
        long double ldValue;
        std::memcpy(&ldValue, m_abValue, sizeof m_abValue);
        return CValue(ldValue, m_iNotation);
    }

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
    // Lines hold more numbers than any other node, so a number is kept small:
    // of the long double only the 10 bytes of the x87 format that carry the
    // value are stored (its other 6 are padding), and with the notation they
    // fit in the room behind the layout fields: a number takes 32 bytes
    // rather than the 64 of a CValue member.
    unsigned char m_abValue[10];
    unsigned char m_iNotation;
};
