// Runs the window-layer tests inside an initialised wxWidgets application, so
// that windows, device contexts and fonts can be created without an event loop.
#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

// Does nothing at start-up: each test builds the windows it needs.
class CTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot initialise wxWidgets (is there a display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    // Numbers are read and written with a point whatever the user's locale.
    setlocale(LC_ALL, "");
    setlocale(LC_NUMERIC, "C");
    int iResult = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return iResult;
}
