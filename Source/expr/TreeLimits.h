#pragma once

#include <algorithm>
#include <string>

class CExpr;
class CFunctionDefinitionExpr;

// Deepest tree that any recursive walk may meet: parsing, evaluation,
// simplification, cloning, destruction, text form, layout and drawing.
// Levels count through the definition copies inside calls, because evaluating
// a call walks its copy. At up to 1 KiB of stack per level a walk stays within
// 2 MiB of the 8 MiB main-thread stack, sanitizer builds included.
constexpr int g_iMaxTreeDepth = 2000;
// Most nodes of any tree that parsing, simplifying or substituting builds,
// definition copies included: far above a typed line, small enough that the
// tree still lays out and draws well within a frame.
constexpr int g_iMaxTreeNodes = 10000;
// Most nodes one Simplify may allocate, the copies it discards on the way included.
constexpr long long g_llMaxSimplifyWork = 4LL * g_iMaxTreeNodes;

// The extent of a tree and of what Simplify (or Substitute) makes of it,
// worked out without building the latter. A line whose shape does not fit
// the limits above does not parse, so no walk over an accepted tree, nor over
// its simplified form, can exhaust the stack or run away in size.
struct TreeShape
{
    // The tree itself, definition copies included.
    long long m_llNodes = 1;
    int m_iDepth = 1;
    // Its reduced form: one number, or a tree of this extent.
    bool m_bNumber = true;
    long long m_llReducedNodes = 1;
    int m_iReducedDepth = 1;
    // Deepest nesting of the reducing walk, in tree levels, copies of replacements included.
    int m_iStack = 1;
    // Nodes the reduction allocates, intermediate results included.
    long long m_llWork = 1;

    bool Fits() const;
};

// A number or named number (bNumber true), or the parameter of a definition.
TreeShape ShapeOfLeaf(bool bNumber);
// Negation or a built-in function over an operand of the given shape.
TreeShape ShapeOfOperation(const TreeShape& arg);
// A binary operator over operands of the given shapes.
TreeShape ShapeOfOperation(const TreeShape& left, const TreeShape& right);
// An assignment or definition around the given tree; reducing drops the wrapper.
TreeShape ShapeOfWrapper(const TreeShape& inner);
// A call holding pDef, with an argument of the given shape.
TreeShape ShapeOfCall(const TreeShape& arg, const CFunctionDefinitionExpr* pDef);

// The rules above are met for every node a line builds, so they are inline
// here: a shape that is built in place is not copied in and read back.
inline bool TreeShape::Fits() const
{
    return m_llNodes <= g_iMaxTreeNodes && m_iDepth <= g_iMaxTreeDepth &&
           m_llReducedNodes <= g_iMaxTreeNodes && m_iReducedDepth <= g_iMaxTreeDepth &&
           m_iStack <= g_iMaxTreeDepth && m_llWork <= g_llMaxSimplifyWork;
}

inline TreeShape ShapeOfLeaf(bool bNumber)
{
    TreeShape shape;
    shape.m_bNumber = bNumber;
    return shape;
}

inline TreeShape ShapeOfOperation(const TreeShape& arg)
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

inline TreeShape ShapeOfOperation(const TreeShape& left, const TreeShape& right)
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

inline TreeShape ShapeOfWrapper(const TreeShape& inner)
{
    TreeShape shape = inner;
    shape.m_llNodes = 1 + inner.m_llNodes;
    shape.m_iDepth = 1 + inner.m_iDepth;
    shape.m_iStack = 1 + inner.m_iStack;
    return shape;
}

// Shape of an existing tree and of its Simplify(). Stops early, with a shape
// that does not fit, once the limits are passed.
TreeShape MeasureSimplify(const CExpr* pExpr);
// Shape of an existing tree and of its Substitute(sName, pReplacement).
TreeShape MeasureSubstitute(const CExpr* pExpr, const std::string& sName, const CExpr* pReplacement);
