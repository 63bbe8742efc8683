#include "app/Application.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "QuorvelVersion.h"
#include "Settings.h"
#include "app/CommandLine.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"
#include "render/FormulaCanvas.h"

wxIMPLEMENT_APP_NO_MAIN(CApplication);

namespace {

// For bench/startup-pixels.sh: prints the milliseconds from iStart (ns of the
// real-time clock) to the canvas's first painted pixels, and quits.
void ProbeFirstPaint(CFormulaCanvas* pCanvas, long long iStart)
{
    pCanvas->Bind(wxEVT_PAINT, [pCanvas, iStart](wxPaintEvent& event) {
        event.Skip();
        pCanvas->CallAfter([iStart] {
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            printf("%.3f\n", (now.tv_sec * 1000000000LL + now.tv_nsec - iStart) / 1e6);
            fflush(stdout);
            wxTheApp->ExitMainLoop();
        });
    });
}

}  // namespace

// --help and --version are answered before the toolkit starts, which needs a display.
int main(int argc, char** argv)
{
    int iStatus = 0;
    if (AnswerInfoOption(argc, argv, iStatus))
        return iStatus;
    wxDISABLE_DEBUG_SUPPORT();
    return wxEntry(argc, argv);
}

// The base class's OnInit is not called: the command line is ignored.
bool CApplication::OnInit()
{
    SetProgramLocale();
    SetClassName("QuorvelClass");
    SettingsRecord record;
    LoadSettings(g_pszSettingsFile, record);
    const CFrameSettings settings(record);
    const wxString sTitle = wxString("Quorvel ") + QUORVEL_VERSION + " - " + "https://quorvel.example.org";
    m_pFrame = new CFrame(sTitle.wc_str(), settings);
    if (const char* pszStart = getenv("QUORVEL_FIRST_PAINT_PROBE"))
        ProbeFirstPaint(m_pFrame->GetCanvas(), atoll(pszStart));
    m_pFrame->Show(true);
    SetTopWindow(m_pFrame);
    return true;
}

int CApplication::OnExit()
{
    return 0;
}
