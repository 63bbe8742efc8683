/*
 * Implements the built-in one-argument functions of the expression tree through one macro that
 * ties a class to a name and an operation on CValue. Evaluation runs down to the operand first and
 * applies the operation on the way back. Simplify and Substitute build a reduced operand and hand
 * it to FoldUnary, which gives back a number or a fresh node of the same class, so the original
 * tree stays as it was.
 */
#include "expr/FunctionExpr.h"

#include "expr/Folding.h"

// Deleting the operand here recurses down the tree, one stack level per node.
CFunctionExpr::~CFunctionExpr() { delete m_pArg; }

// The seventeen built-in functions differ only in their name and value operation.
#define QUORVEL_FUNCTION_IMPL(Class, pszName, Op)                                            \
    const char* const Class::c_pszName = pszName;                                            \
    Class::Class(CExpr* pArg) : CFunctionExpr(pArg, c_pszName) {}                            \
    CValue Class::Evaluate() const { return Op(m_pArg->Evaluate()); }                        \
    CValue Class::EvaluateWith(const std::string& sName, CValue value) const                 \
    {                                                                                        \
        return Op(m_pArg->EvaluateWith(sName, value));                                       \
    }                                                                                        \
    CExpr* Class::Simplify() const { return FoldUnary<Class, Op>(m_pArg->Simplify()); }      \
    CExpr* Class::Substitute(const std::string& sName, const CExpr* pReplacement) const      \
    {                                                                                        \
        return FoldUnary<Class, Op>(m_pArg->Substitute(sName, pReplacement));                \
    }                                                                                        \
    CExpr* Class::Clone() const { return new Class(m_pArg->Clone()); }

// Substituting the number 0 for x in sin(x) makes the operand a number, so the result is one
// CNumber holding Sin of 0; an operand that is no number gives a new CSinExpr around it.
QUORVEL_FUNCTION_IMPL(CSinExpr, "sin", Sin)
QUORVEL_FUNCTION_IMPL(CCosExpr, "cos", Cos)
QUORVEL_FUNCTION_IMPL(CTanExpr, "tan", Tan)
QUORVEL_FUNCTION_IMPL(CSindExpr, "sind", Sind)
QUORVEL_FUNCTION_IMPL(CCosdExpr, "cosd", Cosd)
QUORVEL_FUNCTION_IMPL(CTandExpr, "tand", Tand)
QUORVEL_FUNCTION_IMPL(CAsinExpr, "asin", Asin)
QUORVEL_FUNCTION_IMPL(CAcosExpr, "acos", Acos)
QUORVEL_FUNCTION_IMPL(CAtanExpr, "atan", Atan)
QUORVEL_FUNCTION_IMPL(CSqrtExpr, "sqrt", Sqrt)
QUORVEL_FUNCTION_IMPL(CLnExpr, "ln", Ln)
QUORVEL_FUNCTION_IMPL(CLogExpr, "log", Log)
QUORVEL_FUNCTION_IMPL(CLog2Expr, "log2", Log2)
QUORVEL_FUNCTION_IMPL(CLog16Expr, "log16", Log16)
QUORVEL_FUNCTION_IMPL(CCeilExpr, "ceil", Ceil)
QUORVEL_FUNCTION_IMPL(CFloorExpr, "floor", Floor)
QUORVEL_FUNCTION_IMPL(CRoundExpr, "round", Round)
