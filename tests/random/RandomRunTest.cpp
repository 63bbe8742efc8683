// A seeded stream of random user actions on the real main window: the keys of
// the input box's key table, typed characters, Control with letters, the menu
// commands, the mouse on the canvas, resizes, exports and restarts. The window
// must neither crash nor trip a sanitizer or a GTK warning, and must still
// answer at the end.
//
//   QUORVEL_RANDOM_SEED=n     replays a run (the seed is printed at the start)
//   QUORVEL_RANDOM_EVENTS=n   the number of actions (default 2000)
//   QUORVEL_RANDOM_TRACE=1    prints every action as it is sent
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "TempFolder.h"
#include "app/FrameFixture.h"

namespace {

// The keys of the input box's key table, and the editing keys around them,
// as (key code, modifiers, raw key code) of a character event.
struct KeyRow
{
    int iKey;
    const char* pszMods;
    unsigned iRawKey;
};
const KeyRow g_Keys[] = {
    {WXK_UP, "", 0},
    {WXK_DOWN, "", 0},
    {WXK_LEFT, "", 0},
    {WXK_RIGHT, "", 0},
    {WXK_RETURN, "", 0},
    {WXK_RETURN, "S", 0},
    {WXK_NUMPAD_ENTER, "", 0},
    {WXK_NUMPAD_ENTER, "S", 0},
    {WXK_ESCAPE, "", 0},
    {WXK_DELETE, "", 0},
    {WXK_BACK, "", 0},
    {WXK_TAB, "", 0},
    {WXK_HOME, "", 0},
    {WXK_END, "", 0},
    {WXK_F5, "", 0},
    {WXK_F6, "", 0},
    {WXK_F7, "", 0},
    {WXK_F8, "", 0},
    {WXK_NUMPAD_MULTIPLY, "S", 0},
    {WXK_NUMPAD_MULTIPLY, "", 0},
    {WXK_NUMPAD_DIVIDE, "S", 0},
    {'*', "S", 0xFFAA},  // the keypad's * as GTK reports it
    {'/', "S", 0xFFAF},
    {'*', "S", '8'},
    {'1', "C", '1'},
    {'2', "C", '2'},
};

// Typed characters, most of them the language's.
const char* const g_pszTyped[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0x", "0b", ".", ",", "e", "+", "-", "*", "/", "^", "%",
    "//", "(", ")", "=", " ", "x", "y", "f", "t", "pi", "sin(", "sqrt(", "log16(", " and ", " xor ", "ceil(",
    "1e308", "9999999999", "\xC3\xA4", "\xE2\x82\xAC", "\"", "\\", "_", "$", "!", "~", "#", "ans"};

// Whole lines, entered at once as a paste and Enter would.
const char* const g_pszLines[] = {
    "1+2", "x = 2+3", "f(t) = t^2+1", "f(x)", "sqrt(2)*pi", "0x1F and 0b101", "1/0", "-1/0", "0/0", "2^1000",
    "2^-1000", "-(3)", "10 // 3", "10 % 3", "sin(pi/2)+cos(0)", "g(y) = f(y)*x", "g(g(2))", "1e308*10",
    "0xFFFFFFFF xor 1", "((((((((((1))))))))))", "1,5+2,25", "y = f(x)/0", "log2(1024)+log16(256)+ln(e)",
    "round(2.5)+ceil(-0.5)+floor(-0.5)", "asin(2)", "acos(-1)", "tand(90)", "pi = 4", "e(x) = x",
    "rent = 1450*12 # a year, 12 months", "# Heating", "ans*2 # twice"};

// The menu commands, an unused id among them.
const int g_iFirstCommand = ID_EXPORT;
const int g_iLastCommand = ID_GROUP_DIGITS;

int EnvInt(const char* pszName, int iDefault)
{
    const char* pszValue = getenv(pszName);
    return pszValue && *pszValue ? atoi(pszValue) : iDefault;
}

class RandomRun : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-random");
        ASSERT_NE(getcwd(m_szOldDir, sizeof m_szOldDir), nullptr);
        // Save Settings writes into the current folder
        ASSERT_EQ(chdir(m_sDir.c_str()), 0);
        m_bRealEvents = getenv("QUORVEL_PRIVATE_DISPLAY") != nullptr;
        m_bTrace = EnvInt("QUORVEL_RANDOM_TRACE", 0) != 0;
    }

    void TearDown() override
    {
        if (HasFailure()) {
            fprintf(stderr, "the last actions, oldest first:\n");
            for (const std::string& sAction : m_Recent)
                fprintf(stderr, "  %s\n", sAction.c_str());
        }
        CFrameFixture::TearDown();
        if (chdir(m_szOldDir) != 0)
            ADD_FAILURE() << "cannot return to " << m_szOldDir;
    }

    void Note(const std::string& sAction)
    {
        if (m_bTrace)
            fprintf(stderr, "%d %s\n", m_iAction, sAction.c_str());
        m_Recent.push_back(std::to_string(m_iAction) + " " + sAction);
        if (m_Recent.size() > 40)
            m_Recent.pop_front();
    }

    int Pick(int iCount) { return std::uniform_int_distribution<int>(0, iCount - 1)(m_Random); }
    int Between(int iLow, int iHigh) { return std::uniform_int_distribution<int>(iLow, iHigh)(m_Random); }

    // Lets the toolkit paint, lay out and deliver what the action caused.
    void Settle(int iRounds = 1)
    {
        for (int i = 0; i < iRounds; ++i) {
            wxYield();
            if (iRounds > 1)
                wxMilliSleep(2);
        }
    }

    // A start as from a settings file of random values.
    void OpenRandom()
    {
        const std::string sSettings = "pos " + std::to_string(Between(-3000, 3000)) + " " +
                                      std::to_string(Between(-3000, 3000)) + "\nsize " +
                                      std::to_string(Between(0, 3000)) + " " + std::to_string(Between(0, 3000)) +
                                      "\nfontsize " + std::to_string(Between(0, 60)) + "\nstay_on_top " +
                                      std::to_string(Pick(2)) + "\ndefault_back_color " + std::to_string(Pick(256)) +
                                      " 200 200\n";
        Note("open with " + sSettings);
        SettingsRecord record;
        ReadSettings(sSettings.c_str(), record);
        Open(record);
        Settle(5);
    }

    // What the native control does with a key the handler passed on; a
    // character event sent by the program reaches no native handler.
    void EditLikeTheControl(int iKey, bool bControl, const wxString& sText)
    {
        const long iAt = m_pInput->GetInsertionPoint();
        const long iEnd = m_pInput->GetLastPosition();
        if (bControl) {
            switch (iKey) {
            case 3:
                m_pInput->Copy();
                break;
            case 22:
                m_pInput->Paste();
                break;
            case 24:
                m_pInput->Cut();
                break;
            default:
                break;
            }
            return;
        }
        switch (iKey) {
        case WXK_BACK:
            if (iAt > 0)
                m_pInput->Remove(iAt - 1, iAt);
            break;
        case WXK_DELETE:
            if (iAt < iEnd)
                m_pInput->Remove(iAt, iAt + 1);
            break;
        case WXK_LEFT:
            m_pInput->SetInsertionPoint(iAt > 0 ? iAt - 1 : 0);
            break;
        case WXK_RIGHT:
            m_pInput->SetInsertionPoint(iAt < iEnd ? iAt + 1 : iEnd);
            break;
        case WXK_HOME:
            m_pInput->SetInsertionPoint(0);
            break;
        case WXK_END:
            m_pInput->SetInsertionPointEnd();
            break;
        default:
            if (!sText.empty())
                m_pInput->WriteText(sText);
            break;
        }
    }

    // A character event on the input box, as the toolkit sends it.
    void SendKey(int iKey, const char* pszMods, unsigned iRawKey, const wxString& sText = wxString())
    {
        const std::string sMods = pszMods;
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = iKey;
        event.m_uniChar = sText.empty() ? static_cast<wxChar>(iKey < WXK_START ? iKey : 0) : sText[0].GetValue();
        event.m_rawCode = iRawKey;
        event.SetControlDown(sMods.find('C') != std::string::npos);
        event.SetShiftDown(sMods.find('S') != std::string::npos);
        event.SetEventObject(m_pInput);
        m_pInput->GetEventHandler()->ProcessEvent(event);
        if (event.GetSkipped())
            EditLikeTheControl(iKey, event.ControlDown(), sText);
    }

    void SendMouse(wxEventType type, int iX, int iY, bool bLeftDown, int iRotation = 0, int iDelta = 0)
    {
        wxMouseEvent event(type);
        event.m_x = iX;
        event.m_y = iY;
        event.m_leftDown = bLeftDown;
        event.m_wheelRotation = iRotation;
        event.m_wheelDelta = iDelta;
        event.SetEventObject(m_pCanvas);
        m_pCanvas->GetEventHandler()->ProcessEvent(event);
    }

    void TypeSomething()
    {
        const char* pszText = g_pszTyped[Pick(WXSIZEOF(g_pszTyped))];
        Note(std::string("type ") + pszText);
        for (const wxUniChar c : wxString::FromUTF8(pszText))
            SendKey(c.GetValue() < 128 ? static_cast<int>(c.GetValue()) : WXK_NONE, "", 0, wxString(c));
    }

    void PressTableKey()
    {
        const KeyRow& row = g_Keys[Pick(WXSIZEOF(g_Keys))];
        Note("key " + std::to_string(row.iKey) + " " + row.pszMods + " " + std::to_string(row.iRawKey));
        SendKey(row.iKey, row.pszMods, row.iRawKey);
    }

    void PressControlLetter()
    {
        const int iLetter = Pick(26);
        Note(std::string("ctrl+") + static_cast<char>('a' + iLetter));
        SendKey(iLetter + 1, Pick(4) == 0 ? "CS" : "C", 'a' + iLetter);
    }

    void ChooseCommand()
    {
        int iId = Between(g_iFirstCommand, g_iLastCommand);
        // a restart empties the list: rarer than the other commands
        while (iId == ID_EXIT && Pick(8) != 0)
            iId = Between(g_iFirstCommand, g_iLastCommand);
        Note("menu " + std::to_string(iId));
        if (iId == ID_EXIT) {
            Restart();
            return;
        }
        Choose(iId);
    }

    // Exit, then a new start with the settings saved so far.
    void Restart()
    {
        wxWeakRef<CFrame> pOld(m_pFrame);
        Choose(ID_EXIT);
        for (int i = 0; i < 100 && pOld; ++i) {
            wxTheApp->ProcessIdle();
            Settle();
        }
        ASSERT_FALSE(pOld) << "Exit left the window open";
        m_pFrame = nullptr;
        SettingsRecord record;
        LoadSettings("quorvel.ini", record);
        Open(record);
        Settle(5);
    }

    void UseMouse()
    {
        const wxSize client = m_pCanvas->GetClientSize();
        const int iX = Between(-20, client.x + 20);
        const int iY = Between(-20, client.y + 20);
        switch (Pick(7)) {
        case 0:
            Note("drag from " + std::to_string(iY));
            SendMouse(wxEVT_LEFT_DOWN, iX, iY, true);
            for (int i = Pick(6); i > 0; --i)
                SendMouse(wxEVT_MOTION, iX, Between(-200, client.y + 200), true);
            if (Pick(3) != 0)
                SendMouse(wxEVT_LEFT_UP, iX, iY, false);
            break;
        case 1: {
            const int iDelta = Pick(5) == 0 ? Pick(2) * 60 : 120;
            const int iRotation = Between(-3, 3) * 60;
            Note("wheel " + std::to_string(iRotation) + "/" + std::to_string(iDelta));
            SendMouse(wxEVT_MOUSEWHEEL, iX, iY, false, iRotation, iDelta);
            break;
        }
        case 2:
            Note("left double click");
            SendMouse(wxEVT_LEFT_DCLICK, iX, iY, true);
            SendMouse(wxEVT_LEFT_UP, iX, iY, false);
            break;
        case 3:
            Note("right click");
            SendMouse(wxEVT_RIGHT_DOWN, iX, iY, false);
            SendMouse(wxEVT_RIGHT_UP, iX, iY, false);
            break;
        case 4:
            Note("middle click");
            SendMouse(wxEVT_MIDDLE_DOWN, iX, iY, false);
            SendMouse(wxEVT_MIDDLE_UP, iX, iY, false);
            break;
        case 5:
            Note("enter and leave");
            SendMouse(wxEVT_ENTER_WINDOW, iX, iY, Pick(2) == 0);
            SendMouse(wxEVT_LEAVE_WINDOW, iX, iY, false);
            break;
        default:
            Note("motion");
            SendMouse(wxEVT_MOTION, iX, iY, Pick(2) == 0);
            break;
        }
    }

    void Resize()
    {
        const int iWidth = Pick(10) == 0 ? Between(1, 300) : Between(200, 2000);
        const int iHeight = Pick(10) == 0 ? Between(1, 200) : Between(100, 1500);
        Note("resize " + std::to_string(iWidth) + "x" + std::to_string(iHeight));
        m_pFrame->SetSize(iWidth, iHeight);
        Settle(3);
    }

    void EnterLine()
    {
        const char* pszLine = g_pszLines[Pick(WXSIZEOF(g_pszLines))];
        Note(std::string("enter ") + pszLine);
        Enter(pszLine);
    }

    void ExportOrReplaceText()
    {
        switch (Pick(3)) {
        case 0: {
            const std::string sPath = Pick(4) == 0 ? Path("missing/list.txt") : Path("list.txt");
            Note("export to " + sPath);
            m_pFrame->ExportTo(wxString::FromUTF8(sPath.c_str()));
            break;
        }
        case 1: {
            // a long line, as a paste would bring
            std::string sLine;
            for (int i = Between(1, 200); i > 0; --i)
                sLine += g_pszTyped[Pick(WXSIZEOF(g_pszTyped))];
            Note("set text " + sLine);
            Type(sLine.c_str());
            break;
        }
        default:
            Note("idle");
            wxTheApp->ProcessIdle();
            break;
        }
    }

    // Key presses and mouse actions through the display server, which the
    // toolkit and its native controls handle themselves.
    void SendRealEvent()
    {
        wxUIActionSimulator sim;
        if (Pick(3) == 0) {
            const wxRect canvas = m_pCanvas->GetScreenRect();
            const wxPoint at(canvas.x + Between(0, canvas.width - 1), canvas.y + Between(0, canvas.height - 1));
            sim.MouseMove(at);
            switch (Pick(3)) {
            case 0:
                Note("real click on the canvas");
                sim.MouseClick();
                break;
            case 1:
                Note("real drag on the canvas");
                sim.MouseDown();
                sim.MouseMove(at.x, canvas.y + Between(0, canvas.height - 1));
                sim.MouseUp();
                break;
            default:
                Note("real right or middle click on the canvas");
                sim.MouseClick(Pick(2) == 0 ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_MIDDLE);
                break;
            }
        } else {
            sim.MouseMove(m_pInput->GetScreenRect().GetPosition() + wxPoint(3, 3));
            static const int keys[] = {WXK_UP,  WXK_DOWN, WXK_LEFT, WXK_RIGHT, WXK_RETURN, WXK_ESCAPE, WXK_DELETE,
                                       WXK_BACK, WXK_TAB, WXK_F5,   WXK_F6,    WXK_F7,     WXK_F8,     '1',
                                       '+',     'x',      '(',      ')',       'c',        'v',        'z',
                                       'a',     WXK_NUMPAD_MULTIPLY, WXK_NUMPAD_DIVIDE, '2'};
            const int iKey = keys[Pick(WXSIZEOF(keys))];
            const int iMods = Pick(4) == 0 ? wxMOD_CONTROL : (Pick(5) == 0 ? wxMOD_SHIFT : wxMOD_NONE);
            Note("real key " + std::to_string(iKey) + " mods " + std::to_string(iMods));
            sim.Char(iKey, iMods);
        }
        Settle(4);
    }

    void RunOne()
    {
        const int iKind = Pick(100);
        if (m_bRealEvents && iKind < 3)
            SendRealEvent();
        else if (iKind < 33)
            TypeSomething();
        else if (iKind < 53)
            PressTableKey();
        else if (iKind < 59)
            PressControlLetter();
        else if (iKind < 69)
            ChooseCommand();
        else if (iKind < 83)
            UseMouse();
        else if (iKind < 87)
            Resize();
        else if (iKind < 95)
            EnterLine();
        else
            ExportOrReplaceText();
        Settle();
    }

    char m_szOldDir[4096] = {};
    std::mt19937 m_Random;
    bool m_bRealEvents = false;
    bool m_bTrace = false;
    int m_iAction = 0;
    std::deque<std::string> m_Recent;
};

// Answers every dialog: Cancel for a file dialog, OK for a message box.
struct AnswerDialogs
{
    int operator()(wxDialog* pDialog) { return dynamic_cast<wxFileDialog*>(pDialog) ? wxID_CANCEL : wxID_OK; }
};

}  // namespace

TEST_F(RandomRun, WindowSurvivesAndStillAnswers)
{
    const char* pszSeed = getenv("QUORVEL_RANDOM_SEED");
    const unsigned iSeed = pszSeed && *pszSeed ? static_cast<unsigned>(strtoul(pszSeed, nullptr, 10))
                                               : std::random_device()();
    const int iEvents = EnvInt("QUORVEL_RANDOM_EVENTS", 2000);
    printf("random run: QUORVEL_RANDOM_SEED=%u QUORVEL_RANDOM_EVENTS=%d\n", iSeed, iEvents);
    fflush(stdout);
    SCOPED_TRACE("QUORVEL_RANDOM_SEED=" + std::to_string(iSeed));
    m_Random.seed(iSeed);
    AnswerDialogs answer;
    CDialogAnswers<AnswerDialogs> dialogs(answer);

    const auto start = std::chrono::steady_clock::now();
    OpenRandom();
    for (m_iAction = 1; m_iAction <= iEvents && !HasFatalFailure(); ++m_iAction)
        RunOne();
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("random run: %d actions in %.1f s, %d lines in the list\n", iEvents, fSeconds,
           m_pCanvas->GetList().GetLineCount());
    ASSERT_FALSE(HasFatalFailure());

    // Still answering: a line typed and entered gives its result.
    Note("the closing line");
    m_pFrame->SetSize(500, 400);
    PressKey(WXK_ESCAPE);
    PressKey(WXK_F5);
    Enter("1+2");
    Settle(5);
    const CExpressionEntry* pEntered = m_pCanvas->GetList().GetLine(2);
    ASSERT_NE(pEntered, nullptr);
    EXPECT_EQ(pEntered->GetExpression()->ToString() + " = " + pEntered->GetResult()->ToString(), "1+2 = 3");
    EXPECT_EQ(Box(), "");
}
