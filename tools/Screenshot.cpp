// Opens the calculator's main window, enters a few typical lines, and saves
// a picture of the window as PNG; with "view-menu" the View menu is open in
// the picture, with "system-style" the canvas has the desktop theme's colours
// (View > Style System). Run under a display: tools/screenshot.sh.
#include <cstdio>
#include <cstring>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/ExprTextCtrl.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"

namespace {

class CScreenshotApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Lets the window map, lay out and paint.
void Settle()
{
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(25);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool bViewMenu = argc == 3 && strcmp(argv[2], "view-menu") == 0;
    const bool bSystemStyle = argc == 3 && strcmp(argv[2], "system-style") == 0;
    if (argc != 2 && !bViewMenu && !bSystemStyle) {
        fprintf(stderr, "usage: %s OUTPUT.png [view-menu | system-style]\n", argv[0]);
        return 2;
    }
    wxApp::SetInstance(new CScreenshotApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    SetProgramLocale();
    wxInitAllImageHandlers();

    SettingsRecord record;
    record.m_iPosX = 0;
    record.m_iPosY = 0;
    record.m_iWidth = 540;
    record.m_iHeight = bViewMenu ? 560 : 400;   // room for the open menu
    CFrame* pFrame = new CFrame(wxT("Quorvel 1.6 - https://quorvel.example.org"), CFrameSettings(record));
    pFrame->Show(true);
    if (bSystemStyle)
        pFrame->SetSystemStyle();
    Settle();

    const char* const lines[] = {"1/3 + 1/6", "2^10 - 1", "sqrt(2)*3", "f(x) = x^2 + 2*x + 1", "f(4)",
                                 "123456789 * 987654321"};
    for (const char* pszLine : lines) {
        pFrame->GetInput()->SetValue(pszLine);
        pFrame->EvaluateLine();
    }
    pFrame->GetInput()->SetValue("1/(1 + sqrt(5))");
    pFrame->GetInput()->SetInsertionPointEnd();
    Settle();
    if (bViewMenu) {
        // The menu opens as the user opens it, through its mnemonic.
        pFrame->Raise();
        pFrame->GetInput()->SetFocus();
        Settle();
        pFrame->GetInput()->SetInsertionPointEnd();   // taking the focus selected the text
        wxUIActionSimulator keys;
        keys.Char('v', wxMOD_ALT);
        Settle();
    }

    const wxRect rect = pFrame->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const bool bSaved = bitmap.ConvertToImage().SaveFile(argv[1], wxBITMAP_TYPE_PNG);
    delete pFrame;
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (!bSaved) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
