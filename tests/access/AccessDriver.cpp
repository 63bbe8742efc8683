// The main window as the user has it, driven by lines on standard input, for
// a screen reader's side of the test to read over the accessibility bus:
//   type TEXT    the box's text becomes TEXT (each change runs the preview)
//   key NAME     Return, Up, Down, Left, Right, Delete, Escape, or undo and redo
//   menu ID      a menu command by its id
//   click N      a click on line N of the list (1 the line being typed), as drawn
//   pause        lets typing pause long enough for the line being typed to be told
//   quit
// Each command is answered with "ok" once the window has handled it. A GTK
// warning or critical makes the exit status 1.
#include <cstdio>
#include <cstring>
#include <string>

#include <glib.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "access/WindowSpeech.h"
#include "app/ExprTextCtrl.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"
#include "render/FormulaCanvas.h"

namespace {

const int c_iPauseMs = 300;
int g_iToolkitWarnings = 0;

GLogWriterOutput CountWarnings(GLogLevelFlags level, const GLogField* pFields, gsize nFields, gpointer)
{
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
        ++g_iToolkitWarnings;
    return g_log_writer_default(level, pFields, nFields, nullptr);
}

class CDriverApp : public wxApp
{
public:
    bool OnInit() override
    {
        SetProgramLocale();
        SettingsRecord record;
        record.m_iPosX = 0;
        record.m_iPosY = 0;
        record.m_iWidth = 500;
        record.m_iHeight = 400;
        // the folder of a fresh start: no settings, no kept lines
        m_pFrame = new CFrame(wxT("Quorvel"), CFrameSettings(record), m_sFolder);
        m_pFrame->GetSpeech()->SetPause(c_iPauseMs);
        m_pFrame->Show(true);
        GIOChannel* pChannel = g_io_channel_unix_new(0);
        g_io_add_watch(pChannel, GIOCondition(G_IO_IN | G_IO_HUP), &CDriverApp::OnInput, this);
        g_io_channel_unref(pChannel);
        m_Reply.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            printf("ok\n");
            fflush(stdout);
        });
        return true;
    }

    std::string m_sFolder;

private:
    static gboolean OnInput(GIOChannel* pChannel, GIOCondition, gpointer pData)
    {
        gchar* pszLine = nullptr;
        gsize nLength = 0;
        if (g_io_channel_read_line(pChannel, &pszLine, &nLength, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
            static_cast<CDriverApp*>(pData)->Quit();
            return FALSE;
        }
        std::string sLine(pszLine, nLength);
        g_free(pszLine);
        while (!sLine.empty() && (sLine.back() == '\n' || sLine.back() == '\r'))
            sLine.pop_back();
        return static_cast<CDriverApp*>(pData)->Do(sLine);
    }

    void Quit()
    {
        m_pFrame->Destroy();
        ExitMainLoop();
    }

    // A character event on the input box, as the toolkit sends it.
    void Press(int iKey, bool bControl, bool bShift, unsigned iRawKey)
    {
        CExprTextCtrl* pInput = m_pFrame->GetInput();
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = iKey;
        event.m_rawCode = iRawKey;
        event.SetControlDown(bControl);
        event.SetShiftDown(bShift);
        event.SetEventObject(pInput);
        pInput->GetEventHandler()->ProcessEvent(event);
    }

    // A left click on the canvas at the first point, from the left, that the last paint drew as line iNumber.
    void Click(int iNumber)
    {
        CFormulaCanvas* pCanvas = m_pFrame->GetCanvas();
        const wxSize size = pCanvas->GetClientSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (pCanvas->GetList().HitTest(x, y).m_iLine == iNumber) {
                    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
                        wxMouseEvent event(type);
                        event.m_x = x;
                        event.m_y = y;
                        event.m_leftDown = type == wxEVT_LEFT_DOWN;
                        event.SetEventObject(pCanvas);
                        pCanvas->GetEventHandler()->ProcessEvent(event);
                    }
                    return;
                }
        fprintf(stderr, "driver: line %d is not drawn\n", iNumber);
    }

    gboolean Do(const std::string& sLine)
    {
        const size_t iSpace = sLine.find(' ');
        const std::string sCommand = sLine.substr(0, iSpace);
        const std::string sArgument = iSpace == std::string::npos ? "" : sLine.substr(iSpace + 1);
        int iWait = 50;
        if (sCommand == "type") {
            m_pFrame->GetInput()->SetValue(wxString::FromUTF8(sArgument.c_str()));
            m_pFrame->GetInput()->SetInsertionPointEnd();
        } else if (sCommand == "key") {
            struct KeyName { const char* pszName; int iKey; bool bControl; bool bShift; unsigned iRawKey; };
            const KeyName keys[] = {
                {"Return", WXK_RETURN, false, false, 0}, {"Up", WXK_UP, false, false, 0},
                {"Down", WXK_DOWN, false, false, 0},     {"Left", WXK_LEFT, false, false, 0},
                {"Right", WXK_RIGHT, false, false, 0},   {"Delete", WXK_DELETE, false, false, 0},
                {"Escape", WXK_ESCAPE, false, false, 0}, {"undo", 'Z' - 'A' + 1, true, false, 'z'},
                {"redo", 'Z' - 'A' + 1, true, true, 'Z'},
            };
            bool bKnown = false;
            for (const KeyName& key : keys) {
                if (sArgument == key.pszName) {
                    Press(key.iKey, key.bControl, key.bShift, key.iRawKey);
                    bKnown = true;
                }
            }
            if (!bKnown)
                fprintf(stderr, "driver: no key %s\n", sArgument.c_str());
        } else if (sCommand == "menu") {
            wxCommandEvent event(wxEVT_MENU, atoi(sArgument.c_str()));
            event.SetEventObject(m_pFrame);
            m_pFrame->GetEventHandler()->ProcessEvent(event);
        } else if (sCommand == "click") {
            Click(atoi(sArgument.c_str()));
        } else if (sCommand == "pause") {
            iWait = c_iPauseMs + 200;
        } else if (sCommand == "quit") {
            Quit();
            return FALSE;
        } else {
            fprintf(stderr, "driver: no command %s\n", sCommand.c_str());
        }
        // the answer waits for the window to have handled what followed
        m_Reply.StartOnce(iWait);
        return TRUE;
    }

    CFrame* m_pFrame = nullptr;
    wxTimer m_Reply;
};

}  // namespace

int main(int argc, char** argv)
{
    g_log_set_writer_func(CountWarnings, nullptr, nullptr);
    CDriverApp* pApp = new CDriverApp;
    pApp->m_sFolder = argc > 1 ? argv[1] : "";
    wxApp::SetInstance(pApp);
    const int iResult = wxEntry(argc, argv);
    if (g_iToolkitWarnings > 0) {
        fprintf(stderr, "%d toolkit warnings or criticals\n", g_iToolkitWarnings);
        return 1;
    }
    return iResult;
}
