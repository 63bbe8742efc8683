// Layout and drawing of whole lines on the recording surface (recording off):
// the cost of the layout code itself, with table look-ups for text extents.

#include <benchmark/benchmark.h>

#include "../tests/render/RecordingDraw.h"
#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "render/ExpressionEntry.h"

namespace {

CExpr* Num(long double ld) { return new CNumber(CValue(ld)); }

// 1 + 2*3 = 7
CExpressionEntry* SmallEntry()
{
    return new CExpressionEntry(new CAddExpr(Num(1), new CMulExpr(Num(2), Num(3))), Num(7));
}

// (1 + 2/3)^2 * sqrt(12345.678) - sin(pi/6) = 309.3148...: a fraction, a power,
// a radical, a grouped number, a function and a named number.
CExpressionEntry* TypicalEntry()
{
    CExpr* pExpr = new CSubExpr(
        new CMulExpr(new CPowerExpr(new CAddExpr(Num(1), new CDivExpr(Num(2), Num(3))), Num(2)),
                     new CSqrtExpr(Num(12345.678L))),
        new CSinExpr(new CDivExpr(new CNumberVar(CValue(3.14159265358979L), "pi"), Num(6))));
    return new CExpressionEntry(pExpr, new CNumber(pExpr->Evaluate()));
}

void Run(benchmark::State& state, CExpressionEntry* pEntry)
{
    CRecordingDraw draw;
    draw.SetRecording(false);
    for (auto _ : state) {
        pEntry->Layout(&draw, 600.0f);
        pEntry->Draw(&draw, Vector2d(5.0f, 100.0f));
    }
    draw.Clear();
    pEntry->Layout(&draw, 600.0f);
    pEntry->Draw(&draw, Vector2d(5.0f, 100.0f));
    state.counters["extents_per_entry"] = double(draw.m_iExtentCalls);
    delete pEntry;
}

void BM_SmallEntry(benchmark::State& state) { Run(state, SmallEntry()); }
void BM_TypicalEntry(benchmark::State& state) { Run(state, TypicalEntry()); }

} // namespace

BENCHMARK(BM_SmallEntry);
BENCHMARK(BM_TypicalEntry);
