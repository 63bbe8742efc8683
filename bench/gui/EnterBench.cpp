// One Enter in the main window, with keeping lines off (0) and on (1): the
// line is typed, carried out, fixed in the list and, when kept, appended to
// the kept-lines file. Needs a display (tools/with-display).
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "app/ExprTextCtrl.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "WxBenchMain.h"

namespace {

void BM_Enter(benchmark::State& state)
{
    char szFolder[] = "/tmp/quorvel-enter-XXXXXX";
    if (!mkdtemp(szFolder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(szFolder);
    CFrame* pFrame = new CFrame(wxT("Quorvel"), CFrameSettings());
    pFrame->Show(true);
    wxTheApp->Yield(true);
    pFrame->SetKeepLines(state.range(0) != 0);
    const wxString lines[] = {"x = 2+3", "1/(2+3) + 1/4*x", "f(t) = t^2/(t+1)", "f(x)*2^10"};
    int i = 0;
    for (auto _ : state) {
        pFrame->GetInput()->SetValue(lines[i++ & 3]);
        pFrame->EvaluateLine();
    }
    if (pFrame->IsKeepingLines() != (state.range(0) != 0))
        state.SkipWithError("keeping did not turn on");
    delete pFrame;
    std::filesystem::current_path(oldFolder);
    std::filesystem::remove_all(szFolder);
}
BENCHMARK(BM_Enter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

QUORVEL_WX_BENCHMARK_MAIN()
