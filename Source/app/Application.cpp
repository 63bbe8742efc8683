#include "app/Application.h"

#include "QuorvelVersion.h"
#include "Settings.h"
#include "app/CommandLine.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"

wxIMPLEMENT_APP_NO_MAIN(CApplication);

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
    m_pFrame->Show(true);
    SetTopWindow(m_pFrame);
    return true;
}

int CApplication::OnExit()
{
    return 0;
}
