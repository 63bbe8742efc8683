// Layout and drawing of whole lines on the recording surface (recording off):
// the cost of the layout code itself, with table look-ups for text extents.

#include <benchmark/benchmark.h>

#include "../tests/render/RecordingDraw.h"
#include "SampleEntries.h"
#include "style/Sizes.h"

namespace {

void Run(benchmark::State& state, CExpressionEntry* pEntry)
{
    CRecordingDraw draw;
    draw.SetRecording(false);
    for (auto _ : state) {
        pEntry->Layout(&draw, 600.0f);
        pEntry->Draw(&draw, Vector2d(g_fLeftMargin, 100.0f));
    }
    draw.Clear();
    pEntry->Layout(&draw, 600.0f);
    pEntry->Draw(&draw, Vector2d(g_fLeftMargin, 100.0f));
    state.counters["extents_per_entry"] = double(draw.m_iExtentCalls);
    delete pEntry;
}

void BM_SmallEntry(benchmark::State& state) { Run(state, SmallEntry()); }
void BM_TypicalEntry(benchmark::State& state) { Run(state, TypicalEntry()); }

} // namespace

BENCHMARK(BM_SmallEntry);
BENCHMARK(BM_TypicalEntry);
