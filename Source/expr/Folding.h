#pragma once

// The constant-folding scheme that operator, negation and built-in function
// nodes share: reduce the operands, and when all of them are numbers replace
// the node by one number holding its value.

#include <memory>

#include "expr/Number.h"

typedef CValue (*UnaryOp)(const CValue&);
typedef CValue (*BinaryOp)(const CValue&, const CValue&);

// Takes ownership of pArg.
template <class TNode, UnaryOp Op>
CExpr* FoldUnary(CExpr* pArg)
{
    std::unique_ptr<CExpr> pOwned(pArg);
    if (!pOwned->IsNumber())
        return new TNode(pOwned.release());
    return new CNumber(Op(pOwned->Evaluate()));
}

// Takes ownership of both operands.
template <class TNode, BinaryOp Op>
CExpr* FoldBinary(CExpr* pLeft, CExpr* pRight)
{
    std::unique_ptr<CExpr> pOwnedLeft(pLeft);
    std::unique_ptr<CExpr> pOwnedRight(pRight);
    if (!pOwnedLeft->IsNumber() || !pOwnedRight->IsNumber())
        return new TNode(pOwnedLeft.release(), pOwnedRight.release());
    return new CNumber(Op(pOwnedLeft->Evaluate(), pOwnedRight->Evaluate()));
}
