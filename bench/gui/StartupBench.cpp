// Opening the main window against a bare frame with one text box: the window
// is built, shown and painted, then destroyed. The difference is the work our
// start-up adds to what the toolkit must do anyway. Needs a display (tools/with-display).
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"
#include "session/KeptLinesFile.h"
#include "session/LineJournal.h"
#include "WxBenchMain.h"

namespace {

// Shows the window and lets it paint before it is destroyed again.
void ShowAndClose(wxFrame* pFrame)
{
    pFrame->Show(true);
    pFrame->Update();
    wxTheApp->Yield(true);
    pFrame->Destroy();
    wxTheApp->Yield(true);
}

void BM_BareFrame(benchmark::State& state)
{
    for (auto _ : state) {
        wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, wxT("Bare"), wxPoint(50, 50), wxSize(350, 250));
        wxPanel* pPanel = new wxPanel(pFrame, wxID_ANY);
        wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
        pPanel->SetSizer(pSizer);
        pSizer->Add(new wxWindow(pPanel, wxID_ANY), 1, wxEXPAND | wxALL, 2);
        pSizer->Add(new wxTextCtrl(pPanel, wxID_ANY), 0, wxEXPAND | wxALL, 2);
        ShowAndClose(pFrame);
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

void BM_QuorvelFrame(benchmark::State& state)
{
    for (auto _ : state)
        ShowAndClose(new CFrame(wxT("Quorvel"), CFrameSettings()));
}
BENCHMARK(BM_QuorvelFrame)->Unit(benchmark::kMillisecond);

// A start with range(0) kept lines (0: no file) until the window shows the
// newest of them; closing the window is not timed. Each line of the file goes
// through the engine again, but only the lines in view are laid out.
void BM_QuorvelFrameKeptLines(benchmark::State& state)
{
    const char* const lines[] = {
        "1/(2+3) + 1/4", "2^10", "x = 2+3", "sqrt(2)*x", "f(t) = t^2/(t+1)",
        "123456789012345*987654321", "(1+2)*(3-4)/sqrt(5^2+2^(1/2))",
    };
    char szFolder[] = "/tmp/quorvel-startup-XXXXXX";
    if (!mkdtemp(szFolder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string sFile = std::string(szFolder) + "/" + g_pszKeptLinesFile;
    const int iCount = static_cast<int>(state.range(0));
    if (iCount > 0) {
        std::ofstream file(sFile, std::ios::binary);
        for (int i = 1; i <= iCount; ++i) {
            file << CLineJournal::EnteredRecord(lines[i % 7]);
            if (i % 50 == 0)
                file << CLineJournal::DeletedRecord(i - 1);   // now and then a line deleted
        }
    }
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(szFolder);
    for (auto _ : state) {
        CFrame* pFrame = new CFrame(wxT("Quorvel"), CFrameSettings());
        pFrame->Show(true);
        pFrame->Update();
        wxTheApp->Yield(true);
        state.PauseTiming();
        pFrame->Destroy();
        wxTheApp->Yield(true);
        state.ResumeTiming();
    }
    std::filesystem::current_path(oldFolder);
    std::filesystem::remove_all(szFolder);
}
BENCHMARK(BM_QuorvelFrameKeptLines)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

QUORVEL_WX_BENCHMARK_MAIN()
