// Undo and redo in the main window, and the lines kept between runs.
#include "app/Frame.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "FrameFixture.h"
#include "KeptLines.h"
#include "language/LineEvaluation.h"
#include "TempFolder.h"

namespace {

// The frame starts in a folder of its own, where it looks for the kept-lines file.
class History : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-history");
        ASSERT_NE(getcwd(m_szOldFolder, sizeof m_szOldFolder), nullptr);
        ASSERT_EQ(chdir(m_sDir.c_str()), 0);
    }
    void TearDown() override
    {
        CFrameFixture::TearDown();
        EXPECT_EQ(chdir(m_szOldFolder), 0);
    }

    // Closes the window and opens a new one in the same folder, as the next start would.
    void Restart()
    {
        delete m_pFrame;
        m_pFrame = nullptr;
        SetDisplayMode(ModeDecimal);
        Open();
    }

    bool Keeping() const { return m_pFrame->GetMenuBar()->IsChecked(ID_KEEP_LINES); }
    std::string KeptFile() const { return ReadFile(Path("quorvel.lines")); }
    bool KeptFileExists() const { return std::filesystem::exists(Path("quorvel.lines")); }

    void Undo() { EXPECT_FALSE(PressKey(26, "C", 'z')); }
    void Redo() { EXPECT_FALSE(PressKey(26, "CS", 'Z')); }
    // The value of an expression over the window's names, as Enter would give it.
    std::string ValueOf(const char* pszLine)
    {
        EnteredLine line = EnterLine(m_pFrame->GetSymbolTable(), pszLine);
        return line.m_pResult ? line.m_pResult->ToString() : "not accepted";
    }
    // Delete on the line iUp lines up from the box, then Escape, so that the next Enter enters.
    void DeleteLine(int iUp)
    {
        for (int i = 0; i < iUp; ++i)
            PressKey(WXK_UP);
        PressKey(WXK_DELETE);
        PressKey(WXK_ESCAPE);
    }

    char m_szOldFolder[PATH_MAX] = {};
};

// The message boxes shown, "caption: message", one after the other.
struct Messages
{
    int operator()(wxDialog* pDialog)
    {
        if (wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(pDialog))
            m_sShown += std::string((pBox->GetCaption() + ": " + pBox->GetMessage()).utf8_str()) + "\n";
        return wxID_OK;
    }
    std::string m_sShown;
};

}  // namespace

// Each line is on disk as soon as Enter returns, so a crash or a kill loses
// nothing; the next start shows the same lines with the same values, a
// deleted assignment's value included.
TEST_F(History, KeptLinesComeBackAfterARestart)
{
    struct Row { const char* pszLine; const char* pszRecord; };
    const Row rows[] = {
        {"x = 10", "+ x = 10\n"},
        {"f(t) = t*x", "+ f(t) = t*x\n"},
        {"x = 20", "+ x = 20\n"},
        {"f(2)", "+ f(2)\n"},
        {nullptr, "- 3\n"},                 // x = 20 deleted from the list
        {"x+1", "+ x+1\n"},
        {"1,5*2", "+ 1.5*2\n"},             // as the engine read it
        {"pi = 3", ""},                     // refused: nothing entered, nothing kept
    };
    Open();
    EXPECT_FALSE(Keeping());
    Choose(ID_KEEP_LINES);
    EXPECT_TRUE(Keeping());
    std::string sFile;
    EXPECT_EQ(KeptFile(), sFile);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszLine ? row.pszLine : "Delete");
        if (row.pszLine) {
            Enter(row.pszLine);
        } else {
            DeleteLine(2);
        }
        sFile += row.pszRecord;
        EXPECT_EQ(KeptFile(), sFile);
    }
    Type("");
    const std::string sLines = "x = 10 = 10; f(t) = t*x = t*x; f(2) = 20; x+1 = 21; 1.5*2 = 3; _";
    EXPECT_EQ(Lines(), sLines);

    Restart();
    EXPECT_TRUE(Keeping());
    EXPECT_EQ(Lines(), sLines);
    EXPECT_EQ(ValueOf("x"), "20");
    EXPECT_EQ(ValueOf("f(3)"), "30");
    EXPECT_EQ(ValueOf("pi"), ValueOf("4*atan(1)"));
    // the next line goes on where the file left off
    Enter("x*3");
    EXPECT_EQ(KeptFile(), sFile + "+ x*3\n");
    DeleteLine(1);
    EXPECT_EQ(KeptFile(), sFile + "+ x*3\n- 7\n");
    Restart();
    EXPECT_EQ(Lines(), sLines);
}

// Undoing a deletion is kept as well, so that the next start has the line back.
TEST_F(History, UndoneDeletionsAreKept)
{
    Open();
    Choose(ID_KEEP_LINES);
    for (const char* pszLine : {"1+1", "2+2", "3+3"})
        Enter(pszLine);
    PressKey(WXK_UP);
    PressKey(WXK_UP);
    PressKey(WXK_DELETE);
    Undo();
    EXPECT_EQ(KeptFile(), "+ 1+1\n+ 2+2\n+ 3+3\n- 2\n^ 2\n");
    Restart();
    EXPECT_EQ(Lines(), "1+1 = 2; 2+2 = 4; 3+3 = 6; _");

    PressKey(WXK_UP);
    PressKey(WXK_UP);
    PressKey(WXK_UP);
    PressKey(WXK_DELETE);
    Undo();
    Redo();
    EXPECT_EQ(KeptFile(), "+ 1+1\n+ 2+2\n+ 3+3\n- 2\n^ 2\n- 1\n^ 1\n- 1\n");
    Restart();
    EXPECT_EQ(Lines(), "2+2 = 4; 3+3 = 6; _");
}

// Keeping turned on later writes the whole run so far, deleted lines and all;
// turned off, the file goes and the next start is empty.
TEST_F(History, TurningKeepingOnWritesTheRunAndOffRemovesTheFile)
{
    Open();
    Enter("x = 10");
    Enter("x = 20");
    DeleteLine(1);
    Enter("x*2");
    EXPECT_FALSE(KeptFileExists());

    Choose(ID_KEEP_LINES);
    EXPECT_EQ(KeptFile(), "+ x = 10\n+ x = 20\n- 2\n+ x*2\n");
    Restart();
    EXPECT_EQ(Lines(), "x = 10 = 10; x*2 = 40; _");
    EXPECT_EQ(ValueOf("x"), "20");

    Choose(ID_KEEP_LINES);
    EXPECT_FALSE(Keeping());
    EXPECT_FALSE(KeptFileExists());
    Enter("7");
    EXPECT_FALSE(KeptFileExists());
    Restart();
    EXPECT_FALSE(Keeping());
    EXPECT_EQ(Lines(), "_");
}

// A damaged file starts the window with what could be read. A file that can be
// kept is kept on; one that cannot is left as it is, with keeping off.
TEST_F(History, DamagedFilesStartWithWhatCanBeRead)
{
    struct Row { const char* pszName; std::string sText; const char* pszLines; bool bKeeping; std::string sAfter; };
    const std::string sHuge = "+ 7\n+ " + std::string(CKeptLines::s_nMaxFileBytes, '1') + "\n";
    const Row rows[] = {
        {"garbled", "\x01\x02garbage\n+ 1+2\n- 7\n+ 2*\n+ 3*3\n\xff\xfe\n+ pi = 3\n",
         "1+2 = 3; 3*3 = 9; _", true, "\x01\x02garbage\n+ 1+2\n- 7\n+ 2*\n+ 3*3\n\xff\xfe\n+ pi = 3\n"},
        {"cut short", "+ 1+2\n+ 4", "1+2 = 3; _", true, "+ 1+2\n"},
        {"huge", sHuge, "7 = 7; _", false, sHuge},
        {"directory", "", "_", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        std::filesystem::remove_all(Path("quorvel.lines"));
        if (std::string(row.pszName) == "directory")
            std::filesystem::create_directory(Path("quorvel.lines"));
        else
            WriteFile(Path("quorvel.lines"), row.sText);
        Restart();
        EXPECT_EQ(Lines(), row.pszLines);
        EXPECT_EQ(Keeping(), row.bKeeping);
        EXPECT_EQ(KeptFile(), row.sAfter);
    }
    EXPECT_TRUE(std::filesystem::is_directory(Path("quorvel.lines")));

    // the garbled file goes on with line numbers that count its refused lines
    std::filesystem::remove_all(Path("quorvel.lines"));
    WriteFile(Path("quorvel.lines"), rows[0].sText);
    Restart();
    Enter("4");
    DeleteLine(1);
    Enter("5");
    EXPECT_EQ(KeptFile(), rows[0].sText + "+ 4\n- 5\n+ 5\n");
    Restart();
    EXPECT_EQ(Lines(), "1+2 = 3; 3*3 = 9; 5 = 5; _");
}

// A failing write is told once, with the system's reason, and keeping stops;
// the lines themselves are entered as ever.
TEST_F(History, AWriteFailureIsShownOnceAndTurnsKeepingOff)
{
    ASSERT_EQ(symlink("/dev/full", Path("quorvel.lines").c_str()), 0);
    Open();
    EXPECT_FALSE(Keeping());   // a device is no file to keep lines in
    Messages messages;
    CDialogAnswers<Messages&> answers(messages);
    Choose(ID_KEEP_LINES);
    EXPECT_TRUE(Keeping());
    EXPECT_EQ(messages.m_sShown, "");
    Enter("1+2");
    EXPECT_FALSE(Keeping());
    EXPECT_EQ(messages.m_sShown, std::string("Quorvel: Cannot keep the lines in \"quorvel.lines\": ") +
                                     strerror(ENOSPC) +
                                     ".\nKeeping is off; the file holds the lines entered before.\n");
    Enter("3");
    EXPECT_EQ(answers.m_iShown, 1);
    EXPECT_EQ(Lines(), "1+2 = 3; 3 = 3; _");

    // a directory in the file's place: keeping cannot start
    unlink(Path("quorvel.lines").c_str());
    std::filesystem::create_directory(Path("quorvel.lines"));
    messages.m_sShown.clear();
    Choose(ID_KEEP_LINES);
    EXPECT_FALSE(Keeping());
    EXPECT_NE(messages.m_sShown.find("Cannot keep the lines in \"quorvel.lines\": "), std::string::npos)
        << messages.m_sShown;
    EXPECT_TRUE(std::filesystem::is_directory(Path("quorvel.lines")));
}

// Typing, Backspace, a paste, Shift+Enter and a menu insertion are undone one
// step at a time and redone in order; the preview follows the text.
TEST_F(History, UndoAndRedoEachKindOfEdit)
{
    Open();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("+34"));
    wxTheClipboard->Close();

    m_pInput->WriteText("1");
    m_pInput->WriteText("2");
    m_pInput->Remove(1, 2);
    m_pInput->SetInsertionPointEnd();
    m_pInput->Paste();
    for (int i = 0; i < 100 && Box() != "1+34"; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    ASSERT_EQ(Box(), "1+34") << "no clipboard on this display";
    PressKey(WXK_RETURN, "S");
    Choose(6017);  // Math > sqrt
    EXPECT_EQ(Box(), "(1+34)sqrt(");

    struct Row { bool bUndo; const char* pszBox; long iCursor; };
    const Row rows[] = {
        {true, "(1+34)", 6}, {true, "1+34", 4}, {true, "1", 1}, {true, "12", 2}, {true, "", 0},
        {true, "", 0},   // nothing more to undo
        {false, "12", 2}, {false, "1", 1}, {false, "1+34", 4}, {false, "(1+34)", 6}, {false, "(1+34)sqrt(", 11},
        {false, "(1+34)sqrt(", 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.bUndo ? "undo to " : "redo to ") + row.pszBox);
        if (row.bUndo)
            Undo();
        else
            Redo();
        EXPECT_EQ(Box(), row.pszBox);
        EXPECT_EQ(m_pInput->GetInsertionPoint(), row.iCursor);
    }
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Lines(), "1 = 1");

    // Enter takes the line and the text steps with it; a selected line's text put in is a step
    Enter("5*5");
    Undo();
    EXPECT_EQ(Box(), "");
    PressKey(WXK_UP);
    PressKey(WXK_RETURN);
    EXPECT_EQ(Box(), "25");
    Undo();
    EXPECT_EQ(Box(), "");
    Redo();
    EXPECT_EQ(Box(), "25");
}

// A deleted line comes back in its place with its result, selected, also
// after further lines were entered below it.
TEST_F(History, DeletedLinesComeBackInTheirPlace)
{
    Open();
    for (const char* pszLine : {"1+1", "2+2", "3+3"})
        Enter(pszLine);
    PressKey(WXK_UP);
    PressKey(WXK_UP);
    EXPECT_EQ(Selection(), "3:4/result");
    PressKey(WXK_DELETE);
    EXPECT_EQ(Lines(), "1+1 = 2; 3+3 = 6; _");
    Undo();
    EXPECT_EQ(Lines(), "1+1 = 2; 2+2 = 4; 3+3 = 6; _");
    EXPECT_EQ(Selection(), "3:4/result");
    Redo();
    EXPECT_EQ(Lines(), "1+1 = 2; 3+3 = 6; _");

    PressKey(WXK_ESCAPE);
    Enter("4+4");
    Enter("5+5");
    Undo();
    EXPECT_EQ(Lines(), "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; 5+5 = 10; _");
    EXPECT_EQ(Selection(), "5:4/result");   // counted from the current line: 5+5, 4+4, 3+3 below it
    Undo();   // the history has nothing older
    EXPECT_EQ(Lines(), "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; 5+5 = 10; _");
}

// The same edits as real key presses, as GTK delivers them: the box has no undo
// of its own. Only on a private display, where the keys cannot land in another program.
TEST_F(History, RealKeyPresses)
{
    if (!getenv("QUORVEL_PRIVATE_DISPLAY"))
        GTEST_SKIP() << "real key presses are sent only to a private display (tools/with-display)";
    Open();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("+34"));
    wxTheClipboard->Close();
    m_pFrame->Raise();
    m_pInput->SetFocus();
    Settle();
    wxUIActionSimulator keys;
    keys.MouseMove(m_pInput->ClientToScreen(wxPoint(5, 5)));
    struct Row { int iKey; int iModifiers; const char* pszBox; };
    const Row rows[] = {
        {'1', wxMOD_NONE, "1"}, {'2', wxMOD_NONE, "12"}, {'3', wxMOD_NONE, "123"},
        {WXK_BACK, wxMOD_NONE, "12"}, {WXK_BACK, wxMOD_NONE, "1"},
        {'v', wxMOD_CONTROL, "1+34"},
        {WXK_RETURN, wxMOD_SHIFT, "(1+34)"},
        {'z', wxMOD_CONTROL, "1+34"}, {'z', wxMOD_CONTROL, "1"}, {'z', wxMOD_CONTROL, "123"},
        {'z', wxMOD_CONTROL, ""},
        {'z', wxMOD_CONTROL | wxMOD_SHIFT, "123"}, {'z', wxMOD_CONTROL | wxMOD_SHIFT, "1"},
        {'z', wxMOD_CONTROL | wxMOD_SHIFT, "1+34"}, {'z', wxMOD_CONTROL | wxMOD_SHIFT, "(1+34)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iKey) + " " + std::to_string(row.iModifiers));
        keys.Char(row.iKey, row.iModifiers);
        Settle();
        for (int i = 0; i < 50 && Box() != row.pszBox; ++i)
            Settle();   // a paste arrives when the clipboard answers
        ASSERT_EQ(Box(), row.pszBox);
    }
}

// The real program, killed while keeping lines, has every entered line in
// the file; started again on it, it goes on with the next line number.
TEST_F(History, TheRealProgramKilledLosesNoLine)
{
    if (!getenv("QUORVEL_PRIVATE_DISPLAY"))
        GTEST_SKIP() << "real key presses are sent only to a private display (tools/with-display)";
    char szSelf[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", szSelf, sizeof szSelf - 1), 0);
    const std::string sProgram = std::filesystem::path(szSelf).parent_path() / "quorvel";
    if (access(sProgram.c_str(), X_OK) != 0)
        GTEST_SKIP() << sProgram << " is not built";
    // an empty file: keeping is on from the start
    WriteFile(Path("quorvel.ini"), "pos 300 300\nsize 350 250\n");
    WriteFile(Path("quorvel.lines"), "");

    auto start = [&sProgram] {
        const pid_t pid = fork();
        if (pid == 0) {
            execl(sProgram.c_str(), sProgram.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    };
    auto kill9 = [](pid_t pid) {
        kill(pid, SIGKILL);
        int iStatus = 0;
        waitpid(pid, &iStatus, 0);
        return WIFSIGNALED(iStatus) && WTERMSIG(iStatus) == SIGKILL;
    };
    // Types a line and Enter into the window under the pointer; true once the file holds sFile.
    // The simulator scales the pointer by a shown window of ours; this one sits clear of the program's.
    wxFrame* pScale = new wxFrame(nullptr, wxID_ANY, "", wxPoint(0, 0), wxSize(100, 100));
    pScale->Show();
    wxYield();
    wxUIActionSimulator keys;
    auto enter = [&keys, this](const char* pszLine, const std::string& sFile) {
        keys.MouseMove(300 + 100, 300 + 250 - 12);   // over the input box at the window's bottom
        wxYield();
        keys.Text(pszLine);
        keys.Char(WXK_RETURN);
        for (int i = 0; i < 300 && KeptFile() != sFile; ++i)
            wxMilliSleep(10);
        return KeptFile() == sFile;
    };

    pid_t pid = start();
    ASSERT_GT(pid, 0);
    wxMilliSleep(1500);   // the window comes up
    const bool bFirst = enter("x = 10", "+ x = 10\n");
    const bool bSecond = bFirst && enter("x*2", "+ x = 10\n+ x*2\n");
    ASSERT_TRUE(kill9(pid));
    ASSERT_TRUE(bFirst) << "the program took no key presses; the file holds \"" << KeptFile() << "\"";
    ASSERT_TRUE(bSecond);
    EXPECT_EQ(KeptFile(), "+ x = 10\n+ x*2\n");

    pid = start();
    ASSERT_GT(pid, 0);
    wxMilliSleep(1500);
    const bool bThird = enter("x+1", "+ x = 10\n+ x*2\n+ x+1\n");
    ASSERT_TRUE(kill9(pid));
    EXPECT_TRUE(bThird) << KeptFile();
    delete pScale;
}
