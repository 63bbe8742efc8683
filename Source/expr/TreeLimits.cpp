#include "expr/TreeLimits.h"

#include <algorithm>

#include "expr/BinaryExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"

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
    // With a number argument the body is measured with its parameter left in place, since the fold
    // evaluates the definition instead of expanding it.
    TreeShape body = Reduce(pDef->m_pBody, arg.m_bNumber ? nullptr : &param);
    if (Over(body))
        return body;
    TreeShape shape;
    // One node for the call and one for the definition it holds, besides the argument and the
    // body.
    shape.m_llNodes = 1 + arg.m_llNodes + 1 + body.m_llNodes;
    shape.m_iDepth = 1 + std::max(arg.m_iDepth, 1 + body.m_iDepth);
    if (arg.m_bNumber) {
        // folded by evaluating the definition, which walks its whole copy
        shape.m_iStack = 1 + std::max(arg.m_iStack, 1 + body.m_iDepth);
        shape.m_llWork = arg.m_llWork + 1;
    } else {
        // a body without its parameter folds even so
        shape.m_bNumber = body.m_bNumber;
        // For f(x)=x+x called with y*2, y being a parameter, the argument reduces to 3 nodes, so
        // the body becomes 1 + 3 + 3 = 7 nodes and the work is 3 + 7 = 10.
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
    // No binding goes into the definition, so a name in its body that equals the one being
    // replaced still means its own parameter.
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
        // The 2 stands for the new call and the new definition around the copied body.
        shape.m_llWork = arg.m_llWork + body.m_llWork + 2;
    }
    return shape;
}

TreeShape ReduceBinary(const CBinaryExpr& binary, const Replacement* pBinding)
{
    TreeShape left = Reduce(binary.m_pLeft, pBinding);
    if (Over(left))
        return left;
    // The right side is walked only if the left one fits, so the sums in ShapeOfOperation stay
    // small.
    TreeShape right = Reduce(binary.m_pRight, pBinding);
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

TreeShape ReduceVar(const CVar& parameter, const Replacement* pBinding)
{
    if (!pBinding || parameter.m_sName != *pBinding->pName)
        return ShapeOfLeaf(false);
    // The tree itself still counts one node here; only the reduced form takes the size of the
    // replacement.
    TreeShape shape;
    shape.m_bNumber = pBinding->bNumber;
    shape.m_llReducedNodes = pBinding->llNodes;
    shape.m_iReducedDepth = pBinding->iDepth;
    // The clone is walked from this node downwards, hence one level more than its depth.
    shape.m_iStack = 1 + pBinding->iDepth;
    shape.m_llWork = pBinding->llNodes;
    return shape;
}

TreeShape ReduceCall(const CCallExpr& call, const Replacement* pBinding)
{
    TreeShape arg = Reduce(call.m_pArg, pBinding);
    return pBinding ? SubstituteCall(arg, call.m_pDef) : SimplifyCall(arg, call.m_pDef);
}

// Mirrors Simplify (no binding) or Substitute (a binding) node by node. The
// work of each kind of node sits in its own function, so that the frames of
// this recursion stay small.
class CReduction : public CExprVisitor
{
public:
    explicit CReduction(const Replacement* pBinding) : m_pBinding(pBinding) {}

    // a named number keeps its captured value under any binding
    void Visit(const CNumber&) override { m_Shape = ShapeOfLeaf(true); }
    void Visit(const CNumberVar&) override { m_Shape = ShapeOfLeaf(true); }
    void Visit(const CVar& parameter) override { m_Shape = ReduceVar(parameter, m_pBinding); }
    void Visit(const CBinaryExpr& binary) override { m_Shape = ReduceBinary(binary, m_pBinding); }
    void Visit(const CNegateExpr& negation) override { m_Shape = ReduceOperand(negation.m_pArg, m_pBinding, false); }
    void Visit(const CFunctionExpr& function) override { m_Shape = ReduceOperand(function.m_pArg, m_pBinding, false); }
    void Visit(const CCallExpr& call) override { m_Shape = ReduceCall(call, m_pBinding); }
    void Visit(const CAssignExpr& assignment) override
    {
        m_Shape = ReduceOperand(assignment.m_pExpr, m_pBinding, true);
    }
    void Visit(const CFunctionDefinitionExpr& definition) override
    {
        m_Shape = ReduceOperand(definition.m_pBody, m_pBinding, true);
    }

    TreeShape m_Shape;

private:
    const Replacement* m_pBinding;
};

TreeShape Reduce(const CExpr* pExpr, const Replacement* pBinding)
{
    CReduction reduction(pBinding);
    pExpr->Accept(reduction);
    return reduction.m_Shape;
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
    // The replacement's full extent counts, not its reduced one, because it is copied as it
    // stands: 1+2 brings 3 nodes and is no number, although it would reduce to one.
    Replacement binding = {&sName, pReplacement->IsNumber(), replacement.m_llNodes, replacement.m_iDepth};
    return Reduce(pExpr, &binding);
}
