#pragma once

// The main of the window-layer benchmarks: wxWidgets must be running (on a
// display, see tools/with-display) before any window or device context exists.
#include <cstdio>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "app/Locale.h"

class CBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

inline int RunWxBenchmarks(int argc, char** argv)
{
    // the benchmark flags are taken out first; wxWidgets sees only the program name
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new CBenchApp);
    int iArgc = 1;
    char* apszArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(iArgc, apszArgv)) {
        fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    SetProgramLocale();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

#define QUORVEL_WX_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return RunWxBenchmarks(argc, argv); }
