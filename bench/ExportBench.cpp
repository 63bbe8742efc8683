// File > Export of a long run: 10,000 typical lines written as text, LaTeX, a
// web page and an SVG picture (the picture's text measured by a fixed rule,
// the cost of the window's font being the canvas's own). Each must take well under a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "SampleEntries.h"
#include "formats/ListExport.h"
#include "formats/SvgDraw.h"
#include "render/FormulaList.h"
#include "style/Styles.h"

namespace
{
const int g_iLines = 10000;

class CRuleMetrics : public CTextMetrics
{
public:
    Vector2d GetTextExtent(const char* pszText, int iPoints) override
    {
        return Vector2d(float(std::char_traits<char>::length(pszText) * iPoints * 9 / 16), float(iPoints * 19 / 16));
    }
    float GetAscent(int iPoints) override { return float(iPoints); }
    float GetPixelSize(int iPoints) override { return iPoints * 4 / 3.0f; }
    std::string GetFamily() override { return "Sans"; }
};

const CFormulaList& LongList()
{
    static CFormulaList s_List;
    if (s_List.GetLineCount() == 1) {
        for (int i = 0; i < g_iLines; ++i) {
            s_List.SetCurrentEntry(TypicalEntry());
            s_List.PushBlankLine();
        }
    }
    return s_List;
}

void BM_ExportDocument(benchmark::State& state)
{
    const CFormulaList& list = LongList();
    const ExportFormat format = static_cast<ExportFormat>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportDocument(list, format));
    state.SetItemsProcessed(state.iterations() * g_iLines);
}
BENCHMARK(BM_ExportDocument)->ArgName("format")->Arg(ExportText)->Arg(ExportLatex)->Arg(ExportHtml)
    ->Unit(benchmark::kMillisecond);

void BM_ExportSvg(benchmark::State& state)
{
    const CFormulaList& list = LongList();
    CRuleMetrics metrics;
    for (auto _ : state) {
        CSvgDraw draw(&metrics, g_DefaultColours);
        CListPicture picture(ExportedEntries(list));
        const Vector2d vSize = picture.Layout(&draw, 16);
        picture.Draw(&draw, 0.0f, vSize.y);
        benchmark::DoNotOptimize(draw.Document(vSize.x, vSize.y));
    }
    state.SetItemsProcessed(state.iterations() * g_iLines);
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

}  // namespace
