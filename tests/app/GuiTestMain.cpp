// Runs the window-layer tests inside an initialised wxWidgets application, so
// that windows, device contexts and fonts can be created without an event loop.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "app/Locale.h"

namespace {

// Does nothing at start-up: each test builds the windows it needs.
class CTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A failed wxWidgets assertion fails the running test instead of opening a dialog.
void FailOnAssert(const wxString& sFile, int iLine, const wxString& sFunc, const wxString& sCond,
                  const wxString& sMsg)
{
    ADD_FAILURE_AT(sFile.utf8_str().data(), iLine)
        << "wxWidgets assertion in " << sFunc.utf8_str().data() << ": " << sCond.utf8_str().data() << " "
        << sMsg.utf8_str().data();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    wxTheApp->CallOnInit();
    SetProgramLocale();
    int iResult = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return iResult;
}
