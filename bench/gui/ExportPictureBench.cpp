// File > Export of 10,000 typical lines as pictures through the window's
// surface: the SVG file measured in the window's font, and the PNG file drawn a band at a time.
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

void BM_ExportPicture(benchmark::State& state)
{
    std::vector<std::unique_ptr<CExpressionEntry>> vOwned;
    std::vector<const CExpressionEntry*> vEntries;
    for (int i = 0; i < g_iLines; ++i) {
        vOwned.emplace_back(TypicalEntry());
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
BENCHMARK(BM_ExportPicture)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

QUORVEL_WX_BENCHMARK_MAIN()
