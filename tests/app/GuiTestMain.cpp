// Runs the window-layer tests inside an initialised wxWidgets application, so
// that windows, device contexts and fonts can be created without an event loop.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#ifdef __WXGTK__
#include <glib.h>
#endif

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

#ifdef __WXGTK__
// GTK's warnings and criticals mark faults of the program (a widget given less
// room than it needs, a call on a finished object) that it otherwise survives
// with a line on the terminal: each one fails the running test, and the run.
int g_iToolkitWarnings = 0;

std::string FieldText(const GLogField& field)
{
    const char* pszValue = static_cast<const char*>(field.value);
    if (!pszValue)
        return std::string();
    return field.length < 0 ? std::string(pszValue) : std::string(pszValue, static_cast<size_t>(field.length));
}

GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* pFields, gsize nFields, gpointer)
{
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
        ++g_iToolkitWarnings;
        std::string sDomain, sMessage;
        for (gsize i = 0; i < nFields; ++i) {
            if (strcmp(pFields[i].key, "GLIB_DOMAIN") == 0)
                sDomain = FieldText(pFields[i]);
            else if (strcmp(pFields[i].key, "MESSAGE") == 0)
                sMessage = FieldText(pFields[i]);
        }
        ADD_FAILURE() << "toolkit " << (level & G_LOG_LEVEL_WARNING ? "warning" : "critical") << " from "
                      << sDomain << ": " << sMessage;
    }
    return g_log_writer_default(level, pFields, nFields, nullptr);
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifdef __WXGTK__
    g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
#endif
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
#ifdef __WXGTK__
    if (g_iToolkitWarnings > 0) {
        fprintf(stderr, "%d toolkit warnings or criticals\n", g_iToolkitWarnings);
        return 1;
    }
#endif
    return iResult;
}
