// File > Export of 10,000 typical lines as pictures through the window's
// surface: the SVG file measured in the window's font, and the PNG file drawn
// a band at a time. The lines are all alike, or each has numbers of its own
// (so that few of its texts were drawn before).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../SampleEntries.h"
#include "WxBenchMain.h"
#include "app/PictureExport.h"
#include "render/DrawWx.h"
#include "style/Styles.h"

namespace
{
const int g_iLines = 10000;

// (1 + i/3)^2 * sqrt(12345.678 + i) - sin(pi/(6 + i)): the typical line with numbers of its own.
CExpressionEntry* DistinctEntry(int i)
{
    CExpr* pExpr = new CSubExpr(
        new CMulExpr(new CPowerExpr(new CAddExpr(Num(1), new CDivExpr(Num(i), Num(3))), Num(2)),
                     new CSqrtExpr(Num(12345.678L + i))),
        new CSinExpr(new CDivExpr(new CNumberVar(CValue(3.14159265358979L), "pi"), Num(6 + i))));
    return new CExpressionEntry(pExpr, new CNumber(pExpr->Evaluate()));
}

void BM_ExportPicture(benchmark::State& state)
{
    std::vector<std::unique_ptr<CExpressionEntry>> vOwned;
    std::vector<const CExpressionEntry*> vEntries;
    for (int i = 0; i < g_iLines; ++i) {
        vOwned.emplace_back(state.range(1) ? DistinctEntry(i) : TypicalEntry());
        vEntries.push_back(vOwned.back().get());
    }
    const ColourSet<wxColour> colours = ToColours(g_DefaultColours);
    std::string sReason;
    for (auto _ : state) {
        const std::string sFile = state.range(0) ? PngOfLines(vEntries, 16, colours, sReason)
                                                 : SvgOfLines(vEntries, 16, colours, sReason);
        if (sFile.empty())
            state.SkipWithError(sReason.c_str());
        state.counters["bytes"] = double(sFile.size());
    }
    state.SetItemsProcessed(state.iterations() * g_iLines);
}
BENCHMARK(BM_ExportPicture)
    ->ArgNames({"png", "distinct"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

QUORVEL_WX_BENCHMARK_MAIN()
