#pragma once

// The lines that the layout benchmarks draw, on the recording surface and on the real one.
#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "render/ExpressionEntry.h"

inline CExpr* Num(long double ld)
{
    return new CNumber(CValue(ld));
}

// 1 + 2*3 = 7
inline CExpressionEntry* SmallEntry()
{
    return new CExpressionEntry(new CAddExpr(Num(1), new CMulExpr(Num(2), Num(3))), Num(7));
}

// (1 + 2/3)^2 * sqrt(12345.678) - sin(pi/6) = 309.3148...: a fraction, a power,
// a radical, a grouped number, a function and a named number.
inline CExpressionEntry* TypicalEntry()
{
    CExpr* pExpr = new CSubExpr(
        new CMulExpr(new CPowerExpr(new CAddExpr(Num(1), new CDivExpr(Num(2), Num(3))), Num(2)),
                     new CSqrtExpr(Num(12345.678L))),
        new CSinExpr(new CDivExpr(new CNumberVar(CValue(3.14159265358979L), "pi"), Num(6))));
    return new CExpressionEntry(pExpr, new CNumber(pExpr->Evaluate()));
}
