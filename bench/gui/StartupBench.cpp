// Opening the main window against a bare frame with one text box: the window
// is built, shown and painted, then destroyed. The difference is the work our
// start-up adds to what the toolkit must do anyway. Needs a display (tools/with-display).
#include <cstdio>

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

}  // namespace

QUORVEL_WX_BENCHMARK_MAIN()
