// A seeded stream of random user actions on the real main window: the keys of
// the input box's key table, typed characters, Control with letters, the menu
// commands, the mouse on the canvas, resizes, exports and restarts, runs of
// deletions, undos and redos, and keys held down. The window must neither crash
// nor trip a sanitizer or a GTK warning; a deletion undone must bring back the
// list it took the line from; the kept-lines file, replayed in a fresh session
// or window, must give the same lines and values; and at the end, undoing every
// step and redoing every step must give the same list, and the window must
// still answer. When a sanitizer or a signal stops the run, the last actions
// are printed.
//
//   QUORVEL_RANDOM_SEED=n     replays a run (the seed is printed at the start)
//   QUORVEL_RANDOM_EVENTS=n   the number of actions (default 2000)
//   QUORVEL_RANDOM_TRACE=1    prints every action as it is sent
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "TempFolder.h"
#include "app/FrameFixture.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "render/FormulaList.h"
#include "session/Session.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef QUORVEL_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The keys of the input box's key table, and the editing keys around them,
// as (key code, modifiers, raw key code) of a character event.
struct KeyRow
{
    // Either a WXK code or a plain character; SendKey puts it into m_keyCode unchanged.
    int iKey;
    // Letters searched for by SendKey: 'C' holds Control down, 'S' holds Shift down, in any order.
    // An empty string means no modifier, and other letters have no effect.
    const char* pszMods;
    // Goes into m_rawCode. Rows with the same character can differ in this value alone, as the
    // three with '*' do, so a handler can tell the keypad from the main keys.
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
    {WXK_PAGEUP, "", 0},
    {WXK_PAGEDOWN, "", 0},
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
const int g_iLastCommand = ID_STYLE_SYSTEM;

// An unset or empty variable gives the default. Text that atoi cannot read gives 0, so
// QUORVEL_RANDOM_TRACE=yes leaves the trace off, and only a number other than 0 turns it on.
int EnvInt(const char* pszName, int iDefault)
{
    const char* pszValue = getenv(pszName);
    return pszValue && *pszValue ? atoi(pszValue) : iDefault;
}

// The last actions, in memory that a dying process can still print: the
// sanitizers end the process without unwinding, so neither TearDown nor a
// destructor runs, and the report must come from their death callback or a
// signal handler, which should not allocate.
const int g_iRecentCount = 48;
const size_t g_nRecentLength = 320;
char g_szRecent[g_iRecentCount][g_nRecentLength];
int g_iRecentNoted = 0;
char g_szSeedLine[96];

void WriteOut(const char* psz)
{
    // nothing more can be done about a line that did not get out
    const ssize_t nWritten = write(STDERR_FILENO, psz, strlen(psz));
    static_cast<void>(nWritten);
}

void PrintRecent()
{
    WriteOut(g_szSeedLine);
    WriteOut("the last actions, oldest first:\n");
    for (int i = std::max(0, g_iRecentNoted - g_iRecentCount); i < g_iRecentNoted; ++i) {
        WriteOut("  ");
        WriteOut(g_szRecent[i % g_iRecentCount]);
        WriteOut("\n");
    }
}

extern "C" void PrintRecentAndDie(int iSignal)
{
    PrintRecent();
    signal(iSignal, SIG_DFL);
    raise(iSignal);
}

#ifdef QUORVEL_ADDRESS_SANITIZER
extern "C" void PrintRecentOnSanitizerDeath()
{
    PrintRecent();
}
#endif

// Makes a dying run print its last actions. Under the address sanitizer its own
// handlers report a bad access and then call back; otherwise the signals do.
void PrintRecentWhenStopped()
{
#ifdef QUORVEL_ADDRESS_SANITIZER
    __sanitizer_set_death_callback(PrintRecentOnSanitizerDeath);
#else
    for (const int iSignal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        signal(iSignal, PrintRecentAndDie);
#endif
    signal(SIGABRT, PrintRecentAndDie);
}

// The input box as a session replaying a kept-lines file has it: nothing is typed.
class CNoBox : public CInputBox
{
public:
    void SetBoxText(const std::wstring&, long) override {}
};

// Numbers written in decimal while it lives, whatever the window shows: a new
// window starts in decimal.
class CDecimalForNow
{
public:
    CDecimalForNow() : m_iMode(GetDisplayMode()) { SetDisplayMode(ModeDecimal); }
    ~CDecimalForNow() { SetDisplayMode(m_iMode); }
    CDecimalForNow(const CDecimalForNow&) = delete;
    CDecimalForNow& operator=(const CDecimalForNow&) = delete;

private:
    int m_iMode;
};

// Line iLine of the list, "x = 2+3 = 5  # note", its numbers in decimal; a heading is "# note".
std::string LineOf(const CFormulaList& list, int iLine)
{
    CDecimalForNow decimal;
    const CExpressionEntry* pEntry = list.GetLine(iLine);
    if (!pEntry)
        return "_";
    if (pEntry->IsHeading())
        return "# " + pEntry->GetNote();
    const std::string sLine = pEntry->GetExpression()->ToString() + " = " + pEntry->GetResult()->ToString();
    return pEntry->GetNote().empty() ? sLine : sLine + "  # " + pEntry->GetNote();
}

// The older lines of the list, oldest first, "1+2 = 3; x = 2+3 = 5": the current
// line is left out, since its preview depends on the texts the box went through.
std::string OlderLinesOf(const CFormulaList& list)
{
    std::string s;
    for (int i = list.GetLineCount(); i >= 2; --i)
        s += LineOf(list, i) + (i > 2 ? "; " : "");
    return s;
}

// The values that the run's lines give names, as lines typed next would see them.
std::string ValuesOf(CSymbolTable& symbols)
{
    static const char* const probes[] = {"x", "y", "t", "pi", "e", "f(2)", "g(3)", "e(7)", "f(x)+g(y)"};
    CDecimalForNow decimal;
    std::string s;
    for (const char* pszProbe : probes) {
        LineTrees line = PreviewLine(symbols, pszProbe);
        s += std::string(pszProbe) + ": " + (line.m_pResult ? line.m_pResult->ToString() : "-") + "  ";
    }
    return s;
}

// The keys held down: the toolkit repeats them faster than the window paints.
struct HeldKey
{
    int iKey;
    const char* pszMods;
    unsigned iRawKey;
    const char* pszText;
};
const HeldKey g_HeldKeys[] = {
    {WXK_UP, "", 0, ""},       {WXK_DOWN, "", 0, ""},     {WXK_DELETE, "", 0, ""}, {WXK_BACK, "", 0, ""},
    {26, "C", 'z', ""},        {26, "CS", 'Z', ""},       {WXK_LEFT, "", 0, ""},   {WXK_RIGHT, "", 0, ""},
    {WXK_RETURN, "S", 0, ""},  {WXK_RETURN, "", 0, ""},   {'1', "C", '1', ""},     {'2', "C", '2', ""},
    {WXK_NUMPAD_MULTIPLY, "S", 0, ""}, {WXK_PAGEUP, "", 0, ""}, {WXK_PAGEDOWN, "", 0, ""}, {'9', "", 0, "9"},
    {'+', "", 0, "+"},         {'(', "", 0, "("},
};

class RandomRun : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-random");
        m_bRealEvents = getenv("QUORVEL_PRIVATE_DISPLAY") != nullptr;
        m_bTrace = EnvInt("QUORVEL_RANDOM_TRACE", 0) != 0;
        g_iRecentNoted = 0;
        PrintRecentWhenStopped();
    }

    void TearDown() override
    {
        if (HasFailure())
            PrintRecent();
        CFrameFixture::TearDown();
    }

    void Note(const std::string& sAction)
    {
        if (m_bTrace)
            fprintf(stderr, "%d %s\n", m_iAction, sAction.c_str());
        snprintf(g_szRecent[g_iRecentNoted % g_iRecentCount], g_nRecentLength, "%d %s", m_iAction,
                 sAction.c_str());
        ++g_iRecentNoted;
    }

    // Gives 0 to iCount - 1, so it can index an array directly. iCount must be at least 1, because
    // the distribution needs its low end not to exceed its high end.
    int Pick(int iCount) { return std::uniform_int_distribution<int>(0, iCount - 1)(m_Random); }
    // Both ends can come up, and iLow must not be above iHigh.
    int Between(int iLow, int iHigh) { return std::uniform_int_distribution<int>(iLow, iHigh)(m_Random); }

    // Lets the toolkit paint, lay out and deliver what the action caused.
    void Settle(int iRounds = 1)
    {
        // A single round only dispatches what is already waiting, which keeps the usual action
        // fast. With more rounds each one also sleeps 2 ms, so Settle(5) gives timers and the
        // display server at least 10 ms to deliver.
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
        Open(record, m_sDir);
        Settle(5);
    }

    // What the native control does with a key the handler passed on; a
    // character event sent by the program reaches no native handler.
    void EditLikeTheControl(int iKey, bool bControl, const wxString& sText)
    {
        // Both positions are read before any edit, and the cases below use them to stay within the
        // text.
        const long iAt = m_pInput->GetInsertionPoint();
        const long iEnd = m_pInput->GetLastPosition();
        // PressControlLetter sends the letter's place in the alphabet, so 3, 22 and 24 are Control
        // with C, V and X. Other Control keys change nothing, and the return keeps their codes
        // from being written as text.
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
            // At position 0 there is nothing before the cursor to remove. At position 4 the range
            // 3 to 4 is removed, which is one character.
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
            // Only TypeSomething passes a text. A skipped key of the table, even a plain '*',
            // therefore inserts nothing here.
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
        // Typed text supplies the character itself. Without text, codes below WXK_START stand for
        // their own character, while special keys such as WXK_F5 lie above it and get 0.
        event.m_uniChar = sText.empty() ? static_cast<wxChar>(iKey < WXK_START ? iKey : 0) : sText[0].GetValue();
        event.m_rawCode = iRawKey;
        event.SetControlDown(sMods.find('C') != std::string::npos);
        event.SetShiftDown(sMods.find('S') != std::string::npos);
        event.SetEventObject(m_pInput);
        m_pInput->GetEventHandler()->ProcessEvent(event);
        // A skipped event means that the handler left the key to the native control, so its effect
        // is imitated. If the handler consumed the key, editing here as well would apply it twice.
        if (event.GetSkipped())
            EditLikeTheControl(iKey, event.ControlDown(), sText);
    }

    // Goes straight to the canvas's handler and returns when it has run. The position may lie
    // outside the canvas, and bLeftDown is the button state reported with the event, whether or
    // not a press was sent before.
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

    // The string is decoded from UTF-8 first, so a multi-byte sequence makes one event and not one
    // for each byte. "sqrt(" makes five. A character beyond ASCII has no key code and travels as
    // WXK_NONE with the character beside it.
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
        // The event carries the control character and the raw code the letter: index 2 is sent as
        // 3 with raw 'c', which EditLikeTheControl takes for a copy. One time in four Shift is
        // held too.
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
        // so is turning keeping off, which comes on again soon after
        while (iId == ID_KEEP_LINES && Pick(4) != 0)
            iId = Between(g_iFirstCommand, g_iLastCommand);
        Note("menu " + std::to_string(iId));
        if (iId == ID_EXIT) {
            Restart();
            return;
        }
        Choose(iId);
        if (iId == ID_KEEP_LINES && !m_pFrame->IsKeepingLines())
            m_iKeepAgainAt = m_iAction + Between(1, 30);
    }

    // Keeping comes on at the start and again a while after it was turned off,
    // so that most of the run is written to the file record by record.
    void KeepLines()
    {
        if (m_pFrame->IsKeepingLines() || m_iAction < m_iKeepAgainAt)
            return;
        Note("keeping on");
        Choose(ID_KEEP_LINES);
        EXPECT_TRUE(m_pFrame->IsKeepingLines()) << "keeping could not be turned on";
    }

    // Exit, then a new start with the settings saved so far; with keeping on,
    // the new window shows the lines and has the values of the old one.
    void Restart()
    {
        const bool bKept = m_pFrame->IsKeepingLines();
        const std::string sLines = OlderLines();
        const std::string sValues = ValuesOf(m_pFrame->GetSymbolTable());
        wxWeakRef<CFrame> pOld(m_pFrame);
        Choose(ID_EXIT);
        for (int i = 0; i < 100 && pOld; ++i) {
            wxTheApp->ProcessIdle();
            Settle();
        }
        ASSERT_FALSE(pOld) << "Exit left the window open";
        m_pFrame = nullptr;
        SettingsRecord record;
        LoadSettings(Path(g_pszSettingsFile).c_str(), record);
        Open(record, m_sDir);
        Settle(5);
        if (bKept) {
            ++m_iReplays;
            EXPECT_EQ(OlderLines(), sLines) << "the lines after a restart";
            EXPECT_EQ(ValuesOf(m_pFrame->GetSymbolTable()), sValues) << "the values after a restart";
        }
    }

    void UseMouse()
    {
        const wxSize client = m_pCanvas->GetClientSize();
        // Up to 20 pixels outside the canvas on each side, so negative positions and ones past the
        // last row occur.
        const int iX = Between(-20, client.x + 20);
        const int iY = Between(-20, client.y + 20);
        switch (Pick(7)) {
        case 0:
            Note("drag from " + std::to_string(iY));
            SendMouse(wxEVT_LEFT_DOWN, iX, iY, true);
            // Between none and five moves, reaching up to 200 pixels above or below the canvas as
            // a captured mouse would report them.
            for (int i = Pick(6); i > 0; --i)
                SendMouse(wxEVT_MOTION, iX, Between(-200, client.y + 200), true);
            // One drag in three gets no release, so the actions that follow meet a canvas that
            // still believes it is being dragged.
            if (Pick(3) != 0)
                SendMouse(wxEVT_LEFT_UP, iX, iY, false);
            break;
        case 1: {
            // Mostly 120, but one time in five 0 or 60. A delta of 0 must not be divided by, and a
            // rotation of 60 over 120 is half a step.
            const int iDelta = Pick(5) == 0 ? Pick(2) * 60 : 120;
            const int iRotation = Between(-3, 3) * 60;
            Note("wheel " + std::to_string(iRotation) + "/" + std::to_string(iDelta));
            SendMouse(wxEVT_MOUSEWHEEL, iX, iY, false, iRotation, iDelta);
            break;
        }
        case 2:
            Note("left double click");
            // No LEFT_DOWN comes first, so the canvas must cope with a double click on its own.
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
            // The pointer may come in with the left button held, with or without an earlier press
            // on the canvas.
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
        // One time in ten the width is drawn from a range going down to 1 pixel, where little or
        // nothing is left for the controls. The height below is treated the same way,
        // independently.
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
            // This test creates no folder named "missing", so one export in four has a path that
            // cannot be opened. ExportTo is called directly because a file dialog is answered with
            // Cancel.
            const std::string sPath = Pick(4) == 0 ? Path("missing/list.txt") : Path("list.txt");
            Note("export to " + sPath);
            m_pFrame->ExportTo(wxString::FromUTF8(sPath.c_str()));
            break;
        }
        case 1: {
            // a long line, as a paste would bring
            std::string sLine;
            // Counts pieces, not characters. The longest piece has ten, so a line can reach 2000,
            // and it is seldom a valid expression.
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
            // The simulator works in screen coordinates. The last pixel inside is at width - 1,
            // hence the upper ends.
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
            // Places the pointer just inside the corner of the input box. This does not set the
            // keyboard focus, so the key goes to whichever control has it.
            sim.MouseMove(m_pInput->GetScreenRect().GetPosition() + wxPoint(3, 3));
            static const int keys[] = {WXK_UP,  WXK_DOWN, WXK_LEFT, WXK_RIGHT, WXK_RETURN, WXK_ESCAPE, WXK_DELETE,
                                       WXK_BACK, WXK_TAB, WXK_F5,   WXK_F6,    WXK_F7,     WXK_F8,     '1',
                                       '+',     'x',      '(',      ')',       'c',        'v',        'z',
                                       'a',     WXK_NUMPAD_MULTIPLY, WXK_NUMPAD_DIVIDE, '2'};
            const int iKey = keys[Pick(WXSIZEOF(keys))];
            // Control comes in 25 % of the keys, Shift in a fifth of the remaining 75 %, which is
            // 15 %, and no modifier in 60 %. The two are never held together.
            const int iMods = Pick(4) == 0 ? wxMOD_CONTROL : (Pick(5) == 0 ? wxMOD_SHIFT : wxMOD_NONE);
            Note("real key " + std::to_string(iKey) + " mods " + std::to_string(iMods));
            sim.Char(iKey, iMods);
        }
        // Real events come back through the display server after a delay, so several rounds with
        // sleeps are needed to have them handled within this action.
        Settle(4);
    }

    std::string OlderLines() const { return OlderLinesOf(m_pCanvas->GetList()); }
    int LineCount() const { return m_pCanvas->GetList().GetLineCount(); }
    std::string State() const { return Lines() + " | " + Box() + " | " + Selection(); }

    void PressUndo() { SendKey(26, "C", 'z'); }
    void PressRedo() { SendKey(26, "CS", 'Z'); }
    // Sometimes the window paints between two keys, sometimes the keys come faster.
    void MaybeSettle()
    {
        if (Pick(2) == 0)
            Settle();
    }

    // Runs of Delete on lines picked with Up, with Ctrl+Z and Ctrl+Shift+Z after
    // them. From an empty box with no line picked, each Delete takes a line or
    // does nothing, so the deletions are the newest steps of the undo history,
    // and undoing them must bring back the list as it was.
    void DeleteAndUndo()
    {
        SendKey(WXK_ESCAPE, "", 0);
        if (!Box().empty())
            Type("");
        const int iUp = Pick(4) == 0 ? Between(5, 40) : Between(1, 4);
        const int iDeletes = Pick(3) == 0 ? Between(2, 10) : 1;
        const int iKind = Pick(4);
        Note("up " + std::to_string(iUp) + ", delete " + std::to_string(iDeletes) + ", kind " +
             std::to_string(iKind));
        for (int i = 0; i < iUp; ++i)
            SendKey(WXK_UP, "", 0);
        MaybeSettle();
        const std::string sBefore = OlderLines();
        const int iCountBefore = LineCount();
        for (int i = 0; i < iDeletes; ++i) {
            SendKey(WXK_DELETE, "", 0);
            MaybeSettle();
        }
        const int iDeleted = iCountBefore - LineCount();
        m_iDeletions += iDeleted;
        const std::string sAfter = OlderLines();
        switch (iKind) {
        case 0:
        case 1: {
            for (int i = 0; i < iDeleted; ++i) {
                PressUndo();
                MaybeSettle();
            }
            EXPECT_EQ(OlderLines(), sBefore) << iDeleted << " deletions undone";
            if (iKind == 0)
                break;
            for (int i = 0; i < iDeleted; ++i) {
                PressRedo();
                MaybeSettle();
            }
            EXPECT_EQ(OlderLines(), sAfter) << iDeleted << " deletions undone and redone";
            UndoAndRedoAtRandom();
            break;
        }
        case 2: {
            // the line entered after a deletion does not change where an undo puts the line back
            SendKey(WXK_ESCAPE, "", 0);
            const char* pszLine = g_pszLines[Pick(WXSIZEOF(g_pszLines))];
            Note(std::string("enter ") + pszLine + ", undo");
            Type(pszLine);
            SendKey(WXK_RETURN, "", 0);
            MaybeSettle();
            if (iDeleted != 1 || LineCount() != iCountBefore || !Box().empty())
                break;
            const std::string sEntered = LineOf(m_pCanvas->GetList(), 2);
            PressUndo();
            MaybeSettle();
            EXPECT_EQ(OlderLines(), sBefore.empty() ? sEntered : sBefore + "; " + sEntered)
                << "a deletion undone after a line was entered";
            break;
        }
        default:
            UndoAndRedoAtRandom();
            break;
        }
    }

    void UndoAndRedoAtRandom()
    {
        // u for Ctrl+Z, r for Ctrl+Shift+Z, a dot for a pause in which the window paints
        std::string sKeys;
        for (int i = Between(2, 16); i > 0; --i)
            sKeys += std::string(Pick(3) != 0 ? "u" : "r") + (Pick(2) == 0 ? "." : "");
        Note("undo and redo " + sKeys);
        for (const char c : sKeys) {
            if (c == 'u')
                PressUndo();
            else if (c == 'r')
                PressRedo();
            else
                Settle();
        }
    }

    // One key many times over, with no pause for painting between.
    void HoldKey()
    {
        const HeldKey& key = g_HeldKeys[Pick(WXSIZEOF(g_HeldKeys))];
        const int iRepeats = Between(5, 60);
        Note("hold " + std::to_string(key.iKey) + " " + key.pszMods + " " + std::to_string(iRepeats) + " times");
        for (int i = 0; i < iRepeats; ++i)
            SendKey(key.iKey, key.pszMods, key.iRawKey, wxString::FromUTF8(key.pszText));
    }

    // The kept-lines file as it is now on disk, replayed in a session of its
    // own, or in a fresh window, must give the lines and values of this window:
    // as a kill would leave it, so every change must be written when its key returns.
    void CheckKeptFile(bool bWindow)
    {
        if (!m_pFrame->IsKeepingLines())
            return;
        const std::string sFolder = Path("replay");
        std::error_code error;
        std::filesystem::create_directory(sFolder, error);
        std::filesystem::copy_file(Path(g_pszKeptLinesFile), sFolder + "/" + g_pszKeptLinesFile,
                                   std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << "cannot copy the kept-lines file: " << error.message();
        std::string sLines, sValues;
        if (bWindow) {
            // a new window starts in decimal, for every window of the process
            const int iMode = GetDisplayMode();
            CFrame* pFresh = new CFrame(wxT("Quorvel"), CFrameSettings(SettingsRecord()), sFolder);
            pFresh->Show(true);
            Settle(3);
            sLines = OlderLinesOf(pFresh->GetCanvas()->GetList());
            sValues = ValuesOf(pFresh->GetSymbolTable());
            delete pFresh;
            m_pFrame->SetNumberMode(iMode);
            Settle(3);
        } else {
            CFormulaList list;
            CSymbolTable symbols;
            CNoBox box;
            CSession session(symbols, list, box, sFolder);
            session.Replay();
            sLines = OlderLinesOf(list);
            sValues = ValuesOf(symbols);
        }
        ++m_iReplays;
        const char* pszFresh = bWindow ? "window" : "session";
        EXPECT_EQ(sLines, OlderLines()) << "the kept-lines file replayed in a fresh " << pszFresh;
        EXPECT_EQ(sValues, ValuesOf(m_pFrame->GetSymbolTable()))
            << "the values of the kept-lines file replayed in a fresh " << pszFresh;
    }

    // Ctrl+Z or Ctrl+Shift+Z until a few presses in a row change nothing.
    void PressUntilStill(bool bUndo)
    {
        int iStill = 0;
        for (int i = 0; i < 5000 && iStill < 4; ++i) {
            const std::string sBefore = State();
            if (bUndo)
                PressUndo();
            else
                PressRedo();
            if (i % 8 == 0)
                Settle();
            iStill = State() == sBefore ? iStill + 1 : 0;
        }
        EXPECT_GE(iStill, 4) << (bUndo ? "undo" : "redo") << " did not come to an end";
    }

    void RunOne()
    {
        const int iKind = Pick(100);
        if (m_bRealEvents && iKind < 3)
            SendRealEvent();
        else if (iKind < 29)
            TypeSomething();
        else if (iKind < 47)
            PressTableKey();
        else if (iKind < 53)
            PressControlLetter();
        else if (iKind < 62)
            ChooseCommand();
        else if (iKind < 74)
            UseMouse();
        else if (iKind < 77)
            Resize();
        else if (iKind < 86)
            EnterLine();
        else if (iKind < 90)
            ExportOrReplaceText();
        else if (iKind < 97)
            DeleteAndUndo();
        else
            HoldKey();
        Settle();
        KeepLines();
        if (m_iAction % 16 == 0)
            CheckKeptFile(false);
    }

    std::mt19937 m_Random;
    bool m_bRealEvents = false;
    bool m_bTrace = false;
    int m_iAction = 0;
    int m_iKeepAgainAt = 0;
    int m_iDeletions = 0;   // lines deleted in the runs of deletions
    int m_iReplays = 0;     // kept-lines files replayed and compared
};

// Answers every dialog: Cancel for a file dialog, OK for a message box.
struct AnswerDialogs
{
    // Cancel leaves a file dialog without a path. Every other dialog gets OK, so no modal loop
    // waits for a user.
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
    snprintf(g_szSeedLine, sizeof g_szSeedLine, "random run stopped: QUORVEL_RANDOM_SEED=%u QUORVEL_RANDOM_EVENTS=%d\n",
             iSeed, iEvents);
    SCOPED_TRACE("QUORVEL_RANDOM_SEED=" + std::to_string(iSeed));
    m_Random.seed(iSeed);
    AnswerDialogs answer;
    CDialogAnswers<AnswerDialogs> dialogs(answer);

    const auto start = std::chrono::steady_clock::now();
    OpenRandom();
    KeepLines();
    for (m_iAction = 1; m_iAction <= iEvents && !HasFailure(); ++m_iAction)
        RunOne();
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("random run: %d actions in %.1f s, %d lines in the list, %d deleted in runs of Delete, %d kept-lines "
           "files replayed\n",
           m_iAction - 1, fSeconds, LineCount(), m_iDeletions, m_iReplays);
    fflush(stdout);
    if (HasFailure())
        return;

    // Undoing every step and redoing every step comes back to the same list and
    // box; first whatever can be redone, so that redoing stops where it started.
    Note("redo what can be redone, undo every step, then redo every step");
    PressUntilStill(false);
    const std::string sLines = OlderLines();
    const std::string sBox = Box();
    PressUntilStill(true);
    PressUntilStill(false);
    EXPECT_EQ(OlderLines(), sLines) << "the list after undoing and redoing every step";
    EXPECT_EQ(Box(), sBox) << "the box after undoing and redoing every step";
    // what the file took of all that, as a fresh window reads it
    Note("the kept-lines file in a fresh window");
    KeepLines();
    CheckKeptFile(true);
    if (HasFailure())
        return;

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
