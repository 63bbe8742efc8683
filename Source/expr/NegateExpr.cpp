/*
 * Evaluates, reduces and copies a unary minus by working on its operand first and applying Negate
 * to the outcome; FoldUnary turns a minus over a number into a single number.
 */
#include "expr/NegateExpr.h"

#include "expr/Folding.h"

CNegateExpr::~CNegateExpr() { delete m_pArg; }

CValue CNegateExpr::Evaluate() const { return Negate(m_pArg->Evaluate()); }

CValue CNegateExpr::EvaluateWith(const std::string& sName, CValue value) const
{
    return Negate(m_pArg->EvaluateWith(sName, value));
}

CExpr* CNegateExpr::Simplify() const { return FoldUnary<CNegateExpr, Negate>(m_pArg->Simplify()); }

CExpr* CNegateExpr::Substitute(const std::string& sName, const CExpr* pReplacement) const
{
    return FoldUnary<CNegateExpr, Negate>(m_pArg->Substitute(sName, pReplacement));
}

CExpr* CNegateExpr::Clone() const { return new CNegateExpr(m_pArg->Clone()); }
