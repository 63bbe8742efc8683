#pragma once

// The constant-folding scheme that operator, negation and built-in function
// nodes share: reduce the operands, and when all of them are numbers replace
// the node by one number holding its value.

#include "expr/Number.h"

typedef CValue (*UnaryOp)(const CValue&);
typedef CValue (*BinaryOp)(const CValue&, const CValue&);

// Takes ownership of pArg.
template <class TNode, UnaryOp Op>
CExpr* FoldUnary(CExpr* pArg)
{
    if (!pArg->IsNumber())
        return new TNode(pArg);
    CValue result = Op(pArg->Evaluate());
    delete pArg;
    return new CNumber(result);
}

// Takes ownership of both operands.
template <class TNode, BinaryOp Op>
CExpr* FoldBinary(CExpr* pLeft, CExpr* pRight)
{
    if (!pLeft->IsNumber() || !pRight->IsNumber())
        return new TNode(pLeft, pRight);
    CValue result = Op(pLeft->Evaluate(), pRight->Evaluate());
    delete pLeft;
    delete pRight;
    return new CNumber(result);
}
