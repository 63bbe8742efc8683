// Layout and drawing of whole lines with the real wxWidgets surface on a memory
// DC (run under tools/with-display), and how much of it is text measuring and
// font making, measured by a surface that times those calls on their way through.

#include <chrono>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "render/DrawWx.h"
#include "style/Sizes.h"
#include "style/Styles.h"
#include "WxBenchMain.h"
#include "../SampleEntries.h"

namespace {

const ColourSet<wxColour> Colours = ToColours(g_DefaultColours);

// Passes everything to CDrawWx, timing text measuring and font changes.
class CTimedDraw : public CDrawWx
{
public:
    using CDrawWx::CDrawWx;
    using Clock = std::chrono::steady_clock;

    Vector2d GetTextExtent(const char* pszText) override
    {
        Clock::time_point t = Clock::now();
        Vector2d v = CDrawWx::GetTextExtent(pszText);
        m_dMeasure += std::chrono::duration<double>(Clock::now() - t).count();
        ++m_iMeasures;
        return v;
    }
    void SetFontSize(int iPoints) override
    {
        Clock::time_point t = Clock::now();
        CDrawWx::SetFontSize(iPoints);
        m_dFont += std::chrono::duration<double>(Clock::now() - t).count();
        ++m_iFonts;
    }

    double m_dMeasure = 0.0;
    double m_dFont = 0.0;
    long m_iMeasures = 0;
    long m_iFonts = 0;
};

void Run(benchmark::State& state, CExpressionEntry* pEntry)
{
    wxBitmap bitmap(640, 200, 24);
    wxMemoryDC dc(bitmap);
    CTimedDraw draw(&dc, Colours.data());
    draw.UseDefaultColours();
    draw.m_iFonts = 0;
    draw.m_dFont = 0.0;
    auto tStart = CTimedDraw::Clock::now();
    for (auto _ : state) {
        pEntry->Layout(&draw, 600.0f);
        pEntry->Draw(&draw, Vector2d(g_fLeftMargin, 100.0f));
    }
    double dTotal = std::chrono::duration<double>(CTimedDraw::Clock::now() - tStart).count();
    double n = double(state.iterations());
    state.counters["extents_per_entry"] = double(draw.m_iMeasures) / n;
    state.counters["fonts_per_entry"] = double(draw.m_iFonts) / n;
    state.counters["measure_share"] = draw.m_dMeasure / dTotal;
    state.counters["font_share"] = draw.m_dFont / dTotal;
    delete pEntry;
}

void BM_SmallEntryWx(benchmark::State& state) { Run(state, SmallEntry()); }
void BM_TypicalEntryWx(benchmark::State& state) { Run(state, TypicalEntry()); }

// Layout alone: what every line costs on every repaint, visible or not.
void BM_TypicalLayoutOnlyWx(benchmark::State& state)
{
    wxBitmap bitmap(640, 200, 24);
    wxMemoryDC dc(bitmap);
    CTimedDraw draw(&dc, Colours.data());
    CExpressionEntry* pEntry = TypicalEntry();
    auto tStart = CTimedDraw::Clock::now();
    for (auto _ : state)
        pEntry->Layout(&draw, 600.0f);
    double dTotal = std::chrono::duration<double>(CTimedDraw::Clock::now() - tStart).count();
    state.counters["extents_per_entry"] = double(draw.m_iMeasures) / double(state.iterations());
    state.counters["measure_share"] = draw.m_dMeasure / dTotal;
    delete pEntry;
}

// One measurement on its own, for scale.
void BM_TextExtentWx(benchmark::State& state)
{
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    CDrawWx draw(&dc, Colours.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(draw.GetTextExtent("12345"));
}

// One font change on its own: a new wxFont is made on every call.
void BM_SetFontSizeWx(benchmark::State& state)
{
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    CDrawWx draw(&dc, Colours.data());
    int i = 0;
    for (auto _ : state)
        draw.SetFontSize((i++ & 1) ? 12 : g_iDefaultFontSize);
}

} // namespace

BENCHMARK(BM_SmallEntryWx);
BENCHMARK(BM_TypicalEntryWx);
BENCHMARK(BM_TypicalLayoutOnlyWx);
BENCHMARK(BM_TextExtentWx);
BENCHMARK(BM_SetFontSizeWx);

QUORVEL_WX_BENCHMARK_MAIN()
