/*
 * Implements the one-argument built-in functions as node classes generated by a single macro.
 * Evaluate and EvaluateWith apply the operation to the argument's value, while Simplify and
 * Substitute build a new argument tree and pass it to FoldUnary, leaving the node itself
 * unchanged.
 */
#include "expr/FunctionExpr.h"

#include "expr/Folding.h"

// The node owns its argument, so new nodes must get a fresh tree; sharing m_pArg would delete it
// twice.
CFunctionExpr::~CFunctionExpr() { delete m_pArg; }

// The built-in functions differ only in their name, given in the class, and value operation.
#define QUORVEL_FUNCTION_IMPL(Class, Op)                                                     \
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

// The operation is a template argument of FoldUnary, so it must be a function matching UnaryOp.
// With CSqrtExpr, an argument that reduces to the number 4 folds into one CNumber holding Sqrt of
// 4; an argument that is not a number stays under a new CSqrtExpr.
QUORVEL_FUNCTION_IMPL(CSinExpr, Sin)
QUORVEL_FUNCTION_IMPL(CCosExpr, Cos)
QUORVEL_FUNCTION_IMPL(CTanExpr, Tan)
QUORVEL_FUNCTION_IMPL(CSindExpr, Sind)
QUORVEL_FUNCTION_IMPL(CCosdExpr, Cosd)
QUORVEL_FUNCTION_IMPL(CTandExpr, Tand)
QUORVEL_FUNCTION_IMPL(CAsinExpr, Asin)
QUORVEL_FUNCTION_IMPL(CAcosExpr, Acos)
QUORVEL_FUNCTION_IMPL(CAtanExpr, Atan)
QUORVEL_FUNCTION_IMPL(CSqrtExpr, Sqrt)
QUORVEL_FUNCTION_IMPL(CLnExpr, Ln)
QUORVEL_FUNCTION_IMPL(CLogExpr, Log)
QUORVEL_FUNCTION_IMPL(CLog2Expr, Log2)
QUORVEL_FUNCTION_IMPL(CLog16Expr, Log16)
QUORVEL_FUNCTION_IMPL(CCeilExpr, Ceil)
QUORVEL_FUNCTION_IMPL(CFloorExpr, Floor)
QUORVEL_FUNCTION_IMPL(CRoundExpr, Round)
