#include "app/Application.h"

#include "Settings.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"

wxIMPLEMENT_APP(CApplication);

// The base class's OnInit is not called: the command line is ignored.
bool CApplication::OnInit()
{
    SetProgramLocale();
    SetClassName("QuorvelClass");
    SettingsRecord record;
    LoadSettings(g_pszSettingsFile, record);
    const CFrameSettings settings(record);
    const wxString sTitle = wxString("Quorvel ") + "1.6" + " - " + "https://quorvel.example.org";
    m_pFrame = new CFrame(sTitle.wc_str(), settings);
    m_pFrame->Show(true);
    SetTopWindow(m_pFrame);
    return true;
}

int CApplication::OnExit()
{
    return 0;
}
