#include "expr/BinaryExpr.h"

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

QUORVEL_BINARY_IMPL(COrExpr, Or, 1)
QUORVEL_BINARY_IMPL(CXorExpr, Xor, 2)
QUORVEL_BINARY_IMPL(CAndExpr, And, 3)
QUORVEL_BINARY_IMPL(CAddExpr, Add, 4)
QUORVEL_BINARY_IMPL(CSubExpr, Sub, 4)
QUORVEL_BINARY_IMPL(CMulExpr, Mul, 5)
QUORVEL_BINARY_IMPL(CDivExpr, Div, 5)
QUORVEL_BINARY_IMPL(CDivFloorExpr, DivFloor, 5)
QUORVEL_BINARY_IMPL(CModExpr, Mod, 5)
QUORVEL_BINARY_IMPL(CPowerExpr, Pow, 6)
