// What the list of lines costs in memory per entered line: 5,000 typical
// lines entered through the session, as the window enters them, and laid out
// as they are once they have been shown. Reports the heap bytes in use and the
// resident memory that they add, each divided by the number of lines.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "../tests/render/RecordingDraw.h"
#include "language/SymbolTable.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"
#include "session/Session.h"

namespace {

const char* const g_Lines[] = {
    "1/(2+3) + 1/4", "2^10", "x = 2+3", "sqrt(2)*x", "f(t) = t^2/(t+1)",
    "123456789012345*987654321", "(1+2)*(3-4)/sqrt(5^2+2^(1/2))",
};

class CNoBox : public CInputBox
{
public:
    void SetBoxText(const std::wstring&, long) override {}
};

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t Resident()
{
    long iPages = 0, iResident = 0;
    if (FILE* pFile = fopen("/proc/self/statm", "r")) {
        if (fscanf(pFile, "%ld %ld", &iPages, &iResident) != 2)
            iResident = 0;
        fclose(pFile);
    }
    return static_cast<size_t>(iResident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void BM_MemoryPerLine(benchmark::State& state)
{
    const int iCount = static_cast<int>(state.range(0));
    double fHeap = 0.0, fResident = 0.0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t nHeapBefore = HeapInUse();
        const size_t nResidentBefore = Resident();
        auto pSymbols = std::make_unique<CSymbolTable>();
        auto pList = std::make_unique<CFormulaList>();
        CNoBox box;
        auto pSession = std::make_unique<CSession>(*pSymbols, *pList, box, "/nonexistent");
        for (int i = 0; i < iCount; ++i)
            pSession->Enter(g_Lines[i % 7]);
        CRecordingDraw draw;
        draw.SetRecording(false);
        for (int i = 2; i <= pList->GetLineCount(); ++i)
            pList->GetLine(i)->Layout(&draw, 600.0f);
        fHeap = double(HeapInUse() - nHeapBefore) / iCount;
        fResident = double(Resident() - nResidentBefore) / iCount;
    }
    state.counters["heap_bytes_per_line"] = fHeap;
    state.counters["resident_bytes_per_line"] = fResident;
}
BENCHMARK(BM_MemoryPerLine)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
