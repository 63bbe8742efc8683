#include "expr/TreeLimits.h"

#include <algorithm>

#include "expr/BinaryExpr.h"
#include "expr/NegateExpr.h"
#include "language/NameExpr.h"

bool TreeShape::Fits() const
{
    return m_llNodes <= g_iMaxTreeNodes && m_iDepth <= g_iMaxTreeDepth &&
           m_llReducedNodes <= g_iMaxTreeNodes && m_iReducedDepth <= g_iMaxTreeDepth &&
           m_iStack <= g_iMaxTreeDepth && m_llWork <= g_llMaxSimplifyWork;
}

TreeShape ShapeOfLeaf(bool bNumber)
{
    TreeShape shape;
    shape.m_bNumber = bNumber;
    return shape;
}

TreeShape ShapeOfOperation(const TreeShape& arg)
{
    TreeShape shape;
    shape.m_llNodes = 1 + arg.m_llNodes;
    shape.m_iDepth = 1 + arg.m_iDepth;
    shape.m_bNumber = arg.m_bNumber;
    if (!arg.m_bNumber) {
        shape.m_llReducedNodes = 1 + arg.m_llReducedNodes;
        shape.m_iReducedDepth = 1 + arg.m_iReducedDepth;
    }
    shape.m_iStack = 1 + arg.m_iStack;
    shape.m_llWork = arg.m_llWork + 1;
    return shape;
}

TreeShape ShapeOfOperation(const TreeShape& left, const TreeShape& right)
{
    TreeShape shape;
    shape.m_llNodes = 1 + left.m_llNodes + right.m_llNodes;
    shape.m_iDepth = 1 + std::max(left.m_iDepth, right.m_iDepth);
    shape.m_bNumber = left.m_bNumber && right.m_bNumber;
    if (!shape.m_bNumber) {
        shape.m_llReducedNodes = 1 + left.m_llReducedNodes + right.m_llReducedNodes;
        shape.m_iReducedDepth = 1 + std::max(left.m_iReducedDepth, right.m_iReducedDepth);
    }
    shape.m_iStack = 1 + std::max(left.m_iStack, right.m_iStack);
    shape.m_llWork = left.m_llWork + right.m_llWork + 1;
    return shape;
}

TreeShape ShapeOfWrapper(const TreeShape& inner)
{
    TreeShape shape = inner;
    shape.m_llNodes = 1 + inner.m_llNodes;
    shape.m_iDepth = 1 + inner.m_iDepth;
    shape.m_iStack = 1 + inner.m_iStack;
    return shape;
}

namespace
{

// The tree a name is replaced by: what cloning it costs.
struct Replacement
{
    const std::string* pName;
    bool bNumber;
    long long llNodes;
    int iDepth;
};

TreeShape Reduce(const CExpr* pExpr, const Replacement* pBinding);

// A failed measure: every later combination of it fails too.
bool Over(const TreeShape& shape) { return !shape.Fits(); }

// Simplify of a call expands it into its body with the parameter replaced by
// the reduced argument, unless that argument is a number and the call folds.
TreeShape SimplifyCall(const TreeShape& arg, const CFunctionDefinitionExpr* pDef)
{
    if (Over(arg))
        return arg;
    Replacement param = {&pDef->m_sParam, false, arg.m_llReducedNodes, arg.m_iReducedDepth};
    TreeShape body = Reduce(pDef->m_pBody, arg.m_bNumber ? nullptr : &param);
    if (Over(body))
        return body;
    TreeShape shape;
    shape.m_llNodes = 1 + arg.m_llNodes + 1 + body.m_llNodes;
    shape.m_iDepth = 1 + std::max(arg.m_iDepth, 1 + body.m_iDepth);
    if (arg.m_bNumber) {
        // folded by evaluating the definition, which walks its whole copy
        shape.m_iStack = 1 + std::max(arg.m_iStack, 1 + body.m_iDepth);
        shape.m_llWork = arg.m_llWork + 1;
    } else {
        // a body without its parameter folds even so
        shape.m_bNumber = body.m_bNumber;
        shape.m_llReducedNodes = body.m_llReducedNodes;
        shape.m_iReducedDepth = body.m_iReducedDepth;
        shape.m_iStack = 1 + std::max(arg.m_iStack, body.m_iStack);
        shape.m_llWork = arg.m_llWork + body.m_llWork;
    }
    return shape;
}

// Substitute of a call keeps the call, around a simplified copy of its definition.
TreeShape SubstituteCall(const TreeShape& arg, const CFunctionDefinitionExpr* pDef)
{
    if (Over(arg))
        return arg;
    TreeShape body = Reduce(pDef->m_pBody, nullptr);
    if (Over(body))
        return body;
    TreeShape shape;
    shape.m_llNodes = 1 + arg.m_llNodes + 1 + body.m_llNodes;
    shape.m_iDepth = 1 + std::max(arg.m_iDepth, 1 + body.m_iDepth);
    if (arg.m_bNumber) {
        shape.m_iStack = 1 + std::max(arg.m_iStack, 1 + body.m_iDepth);
        shape.m_llWork = arg.m_llWork + 1;
    } else {
        shape.m_bNumber = false;
        shape.m_llReducedNodes = 1 + arg.m_llReducedNodes + 1 + body.m_llReducedNodes;
        shape.m_iReducedDepth = 1 + std::max(arg.m_iReducedDepth, 1 + body.m_iReducedDepth);
        shape.m_iStack = 1 + std::max(arg.m_iStack, 1 + body.m_iStack);
        shape.m_llWork = arg.m_llWork + body.m_llWork + 2;
    }
    return shape;
}

TreeShape ReduceBinary(const CBinaryExpr* pBinary, const Replacement* pBinding)
{
    TreeShape left = Reduce(pBinary->m_pLeft, pBinding);
    if (Over(left))
        return left;
    TreeShape right = Reduce(pBinary->m_pRight, pBinding);
    return Over(right) ? right : ShapeOfOperation(left, right);
}

// Negation and built-in functions; assignments and definitions (bWrapper),
// whose reduction is that of what they hold.
TreeShape ReduceOperand(const CExpr* pOperand, const Replacement* pBinding, bool bWrapper)
{
    TreeShape operand = Reduce(pOperand, pBinding);
    if (Over(operand))
        return operand;
    return bWrapper ? ShapeOfWrapper(operand) : ShapeOfOperation(operand);
}

TreeShape ReduceVar(const CVar* pVar, const Replacement* pBinding)
{
    if (!pBinding || pVar->m_sName != *pBinding->pName)
        return ShapeOfLeaf(false);
    TreeShape shape;
    shape.m_bNumber = pBinding->bNumber;
    shape.m_llReducedNodes = pBinding->llNodes;
    shape.m_iReducedDepth = pBinding->iDepth;
    shape.m_iStack = 1 + pBinding->iDepth;
    shape.m_llWork = pBinding->llNodes;
    return shape;
}

TreeShape ReduceCall(const CCallExpr* pCall, const Replacement* pBinding)
{
    TreeShape arg = Reduce(pCall->m_pArg, pBinding);
    return pBinding ? SubstituteCall(arg, pCall->m_pDef) : SimplifyCall(arg, pCall->m_pDef);
}

// Mirrors Simplify (no binding) or Substitute (a binding) node by node. The
// work of each kind of node sits in its own function, so that the frames of
// this recursion stay small.
TreeShape Reduce(const CExpr* pExpr, const Replacement* pBinding)
{
    // a named number keeps its captured value under any binding
    if (pExpr->IsNumber())
        return ShapeOfLeaf(true);
    if (const CBinaryExpr* pBinary = dynamic_cast<const CBinaryExpr*>(pExpr))
        return ReduceBinary(pBinary, pBinding);
    if (const CVar* pVar = dynamic_cast<const CVar*>(pExpr))
        return ReduceVar(pVar, pBinding);
    if (const CCallExpr* pCall = dynamic_cast<const CCallExpr*>(pExpr))
        return ReduceCall(pCall, pBinding);
    if (const CFunctionExpr* pFunction = dynamic_cast<const CFunctionExpr*>(pExpr))
        return ReduceOperand(pFunction->m_pArg, pBinding, false);
    if (const CNegateExpr* pNegate = dynamic_cast<const CNegateExpr*>(pExpr))
        return ReduceOperand(pNegate->m_pArg, pBinding, false);
    if (const CFunctionDefinitionExpr* pDef = dynamic_cast<const CFunctionDefinitionExpr*>(pExpr))
        return ReduceOperand(pDef->m_pBody, pBinding, true);
    return ReduceOperand(static_cast<const CAssignExpr*>(pExpr)->m_pExpr, pBinding, true);
}

} // namespace

TreeShape ShapeOfCall(const TreeShape& arg, const CFunctionDefinitionExpr* pDef)
{
    return SimplifyCall(arg, pDef);
}

TreeShape MeasureSimplify(const CExpr* pExpr)
{
    return Reduce(pExpr, nullptr);
}

TreeShape MeasureSubstitute(const CExpr* pExpr, const std::string& sName, const CExpr* pReplacement)
{
    TreeShape replacement = Reduce(pReplacement, nullptr);
    if (Over(replacement))
        return replacement;
    Replacement binding = {&sName, pReplacement->IsNumber(), replacement.m_llNodes, replacement.m_iDepth};
    return Reduce(pExpr, &binding);
}
