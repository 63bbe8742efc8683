#include "expr/BinaryExpr.h"

#include <cmath>

#include "expr/Folding.h"

CBinaryExpr::~CBinaryExpr()
{
    delete m_pLeft;
    delete m_pRight;
}

namespace
{
// "//" rounds the quotient down; it has no value operation of its own.
CValue DivFloor(const CValue& a, const CValue& b) { return Floor(Div(a, b)); }
}

// The ten operator classes differ only in their value operation and their class.
// Operands are reduced left first.
#define QUORVEL_BINARY_IMPL(Class, Op, iPrecedence)                                          \
    CValue Class::Evaluate() const { return Op(m_pLeft->Evaluate(), m_pRight->Evaluate()); } \
    CValue Class::EvaluateWith(const std::string& sName, CValue value) const                 \
    {                                                                                        \
        return Op(m_pLeft->EvaluateWith(sName, value), m_pRight->EvaluateWith(sName, value)); \
    }                                                                                        \
    CExpr* Class::Simplify() const                                                           \
    {                                                                                        \
        CExpr* pLeft = m_pLeft->Simplify();                                                  \
        return FoldBinary<Class, Op>(pLeft, m_pRight->Simplify());                           \
    }                                                                                        \
    CExpr* Class::Substitute(const std::string& sName, const CExpr* pReplacement) const      \
    {                                                                                        \
        CExpr* pLeft = m_pLeft->Substitute(sName, pReplacement);                             \
        return FoldBinary<Class, Op>(pLeft, m_pRight->Substitute(sName, pReplacement));      \
    }                                                                                        \
    int Class::Precedence() const { return iPrecedence; }                                    \
    CExpr* Class::Clone() const                                                              \
    {                                                                                        \
        CExpr* pLeft = m_pLeft->Clone();                                                     \
        return new Class(pLeft, m_pRight->Clone());                                          \
    }

QUORVEL_BINARY_IMPL(COrExpr, Or, PrecOr)
QUORVEL_BINARY_IMPL(CXorExpr, Xor, PrecXor)
QUORVEL_BINARY_IMPL(CAndExpr, And, PrecAnd)
QUORVEL_BINARY_IMPL(CAddExpr, Add, PrecSum)
QUORVEL_BINARY_IMPL(CSubExpr, Sub, PrecSum)
QUORVEL_BINARY_IMPL(CMulExpr, Mul, PrecProduct)
QUORVEL_BINARY_IMPL(CDivExpr, Div, PrecProduct)
QUORVEL_BINARY_IMPL(CDivFloorExpr, DivFloor, PrecProduct)
QUORVEL_BINARY_IMPL(CModExpr, Mod, PrecProduct)
QUORVEL_BINARY_IMPL(CPowerExpr, Pow, PrecPower)

// Powers group from the left and a minus binds tighter than "^", so a bare
// 2^3^2 or -2^2 would be read by everyone as 2^(3^2) or -(2^2). A base that is
// a power, a negation or a negative number is therefore bracketed; the brackets
// read back to the same tree.
int CPowerExpr::BaseMinimum() const
{
    // A named number prints its name, never its value: only a number leaf counts.
    if (const CNumber* pNumber = m_pLeft->AsNumberLeaf()) {
        const long double ldBase = pNumber->GetValue().GetValue();
        if (std::signbit(ldBase) && !std::isnan(ldBase))
            return PrecAboveAll;
    }
    return PrecAtom;
}
