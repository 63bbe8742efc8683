// Undo and redo in the main window, and the lines kept between runs.
#include "app/Frame.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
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
#include "TempFolder.h"

namespace {

// The frame keeps its lines in a folder of its own.
class History : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-history"); }

    void Open() { CFrameFixture::Open(SettingsRecord(), m_sDir); }
    // Closes the window and opens a new one in the same folder, as the next start would.
    void Restart()
    {
        delete m_pFrame;
        m_pFrame = nullptr;
        Open();
    }

    bool Keeping() const { return m_pFrame->GetMenuBar()->IsChecked(ID_KEEP_LINES); }
    std::string KeptFile() const { return ReadFile(Path("quorvel.lines")); }
    bool KeptFileExists() const { return std::filesystem::exists(Path("quorvel.lines")); }

    void Undo() { EXPECT_FALSE(PressKey(26, "C", 'z')); }
    void Redo() { EXPECT_FALSE(PressKey(26, "CS", 'Z')); }
    // Delete on the line iUp lines up from the box, then Escape, so that the next Enter enters.
    void DeleteLine(int iUp)
    {
        for (int i = 0; i < iUp; ++i)
            PressKey(WXK_UP);
        PressKey(WXK_DELETE);
        PressKey(WXK_ESCAPE);
    }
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

// The menu item turns keeping on and off and shows whether the window keeps
// its lines; each line entered, deleted with the Delete key or brought back by
// Ctrl+Z is on disk as soon as the key returns, and the next start shows the
// same lines. (Which records the keys write is the session's, tested without a window.)
TEST_F(History, KeepLinesItemAndKeysReachTheFile)
{
    Open();
    Enter("x = 10");
    EXPECT_FALSE(Keeping());
    EXPECT_FALSE(KeptFileExists());
    Choose(ID_KEEP_LINES);
    EXPECT_TRUE(Keeping());
    EXPECT_EQ(KeptFile(), "+ x = 10\n");
    for (const char* pszLine : {"x*2", "x*3"})
        Enter(pszLine);
    DeleteLine(2);
    EXPECT_EQ(KeptFile(), "+ x = 10\n+ x*2\n+ x*3\n- 2\n");
    Undo();
    EXPECT_EQ(Lines(), "x = 10 = 10; x*2 = 20; x*3 = 30; _");
    EXPECT_EQ(Selection(), "3:20/result");
    Redo();
    EXPECT_EQ(KeptFile(), "+ x = 10\n+ x*2\n+ x*3\n- 2\n^ 2\n- 2\n");
    const std::string sLines = "x = 10 = 10; x*3 = 30; _";
    EXPECT_EQ(Lines(), sLines);

    Restart();
    EXPECT_TRUE(Keeping());
    EXPECT_EQ(Lines(), sLines);
    Choose(ID_KEEP_LINES);
    EXPECT_FALSE(Keeping());
    EXPECT_FALSE(KeptFileExists());
    Restart();
    EXPECT_FALSE(Keeping());
    EXPECT_EQ(Lines(), "_");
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

    // the program starts in the test's folder, where it finds both files; the
    // test's own folder stays as it is
    auto start = [&sProgram, this] {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, m_sDir.c_str());
        char* argv[] = {const_cast<char*>(sProgram.c_str()), nullptr};
        pid_t pid = -1;
        if (posix_spawn(&pid, sProgram.c_str(), &actions, nullptr, argv, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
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
