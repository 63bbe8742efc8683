#include "session/Session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "language/LineEvaluation.h"
#include "language/SymbolTable.h"
#include "render/FormulaList.h"
#include "session/SessionText.h"

namespace {

// The input box as the window has it: every change of its text reaches the
// session, read as a line with commas turned into points. ASCII only.
class CFakeBox : public CInputBox
{
public:
    void SetBoxText(const std::wstring& sText, long iCursor) override
    {
        Set(std::string(sText.begin(), sText.end()));
        m_iCursor = iCursor;
    }
    void Set(const std::string& sText)
    {
        m_sText = sText;
        m_pSession->TextChanged(std::wstring(sText.begin(), sText.end()), CommasToPoints(sText));
    }

    CSession* m_pSession = nullptr;
    std::string m_sText;
    long m_iCursor = 0;
};

// A session on a symbol table and a list of its own, keeping its lines in a
// private folder. Events, as the window turns the user's keys into them:
//   "=text"   the box's text becomes text
//   "+text"   text is typed and entered; the box empties when the line is taken
//   "enter"   Enter on what the box holds
//   "-n"      line n of the list (1 the current line, 2 the newest above it) is
//             selected and deleted, and the selection dropped
//   "undo", "redo", "keep", "unkeep"
//   "restart" a new window in the same folder
class Session : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-session");
        Start();
    }

    void Start()
    {
        m_pSession.reset();
        m_pList = std::make_unique<CFormulaList>();
        m_pSymbols = std::make_unique<CSymbolTable>();
        m_pSession = std::make_unique<CSession>(*m_pSymbols, *m_pList, m_Box, m_sDir);
        m_Box.m_pSession = m_pSession.get();
        m_Box.m_sText.clear();
        m_pSession->Replay();
    }

    // Runs the event; false when the session did not make the change.
    bool Do(const std::string& sEvent)
    {
        const std::string sArgument = sEvent.substr(1);
        SessionOutcome outcome;
        if (sEvent[0] == '=') {
            m_Box.Set(sArgument);
            return true;
        } else if (sEvent[0] == '+' || sEvent == "enter") {
            if (sEvent[0] == '+')
                m_Box.Set(sArgument);
            outcome = m_pSession->Enter(CommasToPoints(m_Box.m_sText));
            if (outcome.m_bDone)
                m_Box.Set("");
        } else if (sEvent[0] == '-') {
            for (int i = 0; i < 100 && m_pList->GetSelectedLine() < std::stoi(sArgument); ++i)
                m_pList->SelectOlder();
            outcome = m_pSession->DeleteSelected();
            m_pList->ClearSelection();
        } else if (sEvent == "undo") {
            outcome = m_pSession->Undo();
        } else if (sEvent == "redo") {
            outcome = m_pSession->Redo();
        } else if (sEvent == "keep" || sEvent == "unkeep") {
            outcome = m_pSession->SetKeeping(sEvent == "keep");
        } else if (sEvent == "restart") {
            Start();
            return true;
        } else {
            ADD_FAILURE() << "unknown event " << sEvent;
        }
        m_sFailures += outcome.m_sFailure.empty() ? "" : outcome.m_sFailure + "\n";
        return outcome.m_bDone;
    }

    std::string Lines() const { return LinesOf(*m_pList); }
    std::string Journal() const { return StateOf(m_pSession->GetJournal()); }
    std::string KeptFile() const { return ReadFile(Path(g_pszKeptLinesFile)); }
    bool KeptFileExists() const { return std::filesystem::exists(Path(g_pszKeptLinesFile)); }
    // The value of a line over the session's names, as Enter would give it.
    std::string ValueOf(const char* pszLine)
    {
        EnteredLine line = EnterLine(*m_pSymbols, pszLine);
        return line.m_pResult ? line.m_pResult->ToString() : "not accepted";
    }

    CFakeBox m_Box;
    std::unique_ptr<CSymbolTable> m_pSymbols;
    std::unique_ptr<CFormulaList> m_pList;
    std::unique_ptr<CSession> m_pSession;
    std::string m_sFailures;
};

}  // namespace

// The preview follows the box; Enter fixes an accepted line as the newest
// line of the list and the journal, and leaves a refused one in the box.
TEST_F(Session, PreviewAndEnter)
{
    struct Row { const char* pszEvent; bool bDone; const char* pszLines; const char* pszBox; };
    const Row rows[] = {
        {"=1+", true, "_", "1+"},                 // nothing good to show yet
        {"=1+2", true, "1+2 = 3", "1+2"},
        {"=1+", true, "1+2 = 3!", "1+"},          // the last good preview stays, marked invalid
        {"enter", false, "1+2 = 3!", "1+"},
        {"=1,5*2", true, "1.5*2 = 3", "1,5*2"},
        {"enter", true, "1.5*2 = 3; _", ""},
        {"enter", false, "1.5*2 = 3; _", ""},
        {"=pi = 3", true, "1.5*2 = 3; pi = 3 = 3", "pi = 3"},
        {"enter", false, "1.5*2 = 3; pi = 3 = 3", "pi = 3"},
        {"+x = 2+3", true, "1.5*2 = 3; x = 2+3 = 5; _", ""},
        {"=", true, "1.5*2 = 3; x = 2+3 = 5; _", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszEvent);
        EXPECT_EQ(Do(row.pszEvent), row.bDone);
        EXPECT_EQ(Lines(), row.pszLines);
        EXPECT_EQ(m_Box.m_sText, row.pszBox);
    }
    // the lines as the engine read them
    EXPECT_EQ(Journal(), "1:1.5*2 2:x = 2+3 | 1 2");
}

// Delete takes the selected older line off the list and the journal, which
// names it by its number; with the current line or nothing selected nothing goes.
TEST_F(Session, DeleteTakesTheSelectedLine)
{
    for (const char* pszLine : {"+1+1", "+2+2", "+3+3"})
        Do(pszLine);
    EXPECT_TRUE(Do("-3"));
    EXPECT_EQ(Lines(), "1+1 = 2; 3+3 = 6; _");
    EXPECT_EQ(Journal(), "1:1+1 2:-2+2 3:3+3 | 1 3");
    EXPECT_TRUE(Do("-3"));
    EXPECT_EQ(Lines(), "3+3 = 6; _");
    EXPECT_EQ(Journal(), "1:-1+1 2:-2+2 3:3+3 | 3");

    Do("=4");
    m_pList->SelectOlder();
    EXPECT_EQ(SelectionOf(*m_pList), "1:4/result");
    EXPECT_FALSE(m_pSession->DeleteSelected().m_bDone);
    EXPECT_EQ(SelectionOf(*m_pList), "none");
    EXPECT_FALSE(m_pSession->DeleteSelected().m_bDone);
    EXPECT_EQ(Lines(), "3+3 = 6; 4 = 4");
    EXPECT_EQ(Journal(), "1:-1+1 2:-2+2 3:3+3 | 3");
}

// Undo brings a deleted line back in its place among the lines entered since,
// selected; edits of the box are undone in the same order; the kept-lines file
// hears of each line that comes back or goes again, by its number.
TEST_F(Session, UndoAndRedoOfDeletionsBetweenEnteredLines)
{
    struct Row { const char* pszEvent; bool bDone; const char* pszLines; const char* pszBox; const char* pszRecords; };
    const Row rows[] = {
        {"keep", true, "_", "", ""},
        {"+1+1", true, "1+1 = 2; _", "", "+ 1+1\n"},
        {"+2+2", true, "1+1 = 2; 2+2 = 4; _", "", "+ 2+2\n"},
        {"+3+3", true, "1+1 = 2; 2+2 = 4; 3+3 = 6; _", "", "+ 3+3\n"},
        {"-3", true, "1+1 = 2; 3+3 = 6; _", "", "- 2\n"},
        {"+4+4", true, "1+1 = 2; 3+3 = 6; 4+4 = 8; _", "", "+ 4+4\n"},
        {"=9", true, "1+1 = 2; 3+3 = 6; 4+4 = 8; 9 = 9", "9", ""},
        {"-4", true, "3+3 = 6; 4+4 = 8; 9 = 9", "9", "- 1\n"},
        {"undo", true, "1+1 = 2; 3+3 = 6; 4+4 = 8; 9 = 9", "9", "^ 1\n"},
        {"undo", true, "1+1 = 2; 3+3 = 6; 4+4 = 8; _", "", ""},
        {"undo", true, "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; _", "", "^ 2\n"},
        {"undo", false, "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; _", "", ""},
        {"redo", true, "1+1 = 2; 3+3 = 6; 4+4 = 8; _", "", "- 2\n"},
        {"redo", true, "1+1 = 2; 3+3 = 6; 4+4 = 8; 9 = 9", "9", ""},
        // Enter drops what could be redone and the box's steps, not the deletions
        {"+5+5", true, "1+1 = 2; 3+3 = 6; 4+4 = 8; 5+5 = 10; _", "", "+ 5+5\n"},
        {"redo", false, "1+1 = 2; 3+3 = 6; 4+4 = 8; 5+5 = 10; _", "", ""},
        {"undo", true, "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; 5+5 = 10; _", "", "^ 2\n"},
        {"undo", false, "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; 5+5 = 10; _", "", ""},
        {"restart", true, "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; 5+5 = 10; _", "", ""},
        {"undo", false, "1+1 = 2; 2+2 = 4; 3+3 = 6; 4+4 = 8; 5+5 = 10; _", "", ""},
    };
    std::string sFile;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszEvent);
        EXPECT_EQ(Do(row.pszEvent), row.bDone);
        EXPECT_EQ(Lines(), row.pszLines);
        EXPECT_EQ(m_Box.m_sText, row.pszBox);
        sFile += row.pszRecords;
        EXPECT_EQ(KeptFile(), sFile);
        if (std::string(row.pszEvent) == "undo" && row.bDone && row.pszRecords[0] == '^') {
            // the line that came back is selected, its result
            const int iLine = std::stoi(row.pszRecords + 2);
            EXPECT_EQ(m_pList->GetSelectedLine(), m_pSession->ListNumberOf(iLine));
        }
    }
    EXPECT_EQ(m_sFailures, "");
}

// A line's number and its place in the list follow from each other, deleted
// and refused lines taking numbers but no place.
TEST_F(Session, ListNumbersFollowFromTheJournal)
{
    WriteFile(Path(g_pszKeptLinesFile), "+ 1\n+ 2\n+ pi = 3\n+ 4\n- 2\n+ 5\n");
    Do("restart");
    EXPECT_EQ(Lines(), "1 = 1; 4 = 4; 5 = 5; _");
    struct Row { int iLine; int iNumber; };
    const Row rows[] = {{1, 4}, {2, 0}, {3, 0}, {4, 3}, {5, 2}, {6, 0}, {0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iLine);
        EXPECT_EQ(m_pSession->ListNumberOf(row.iLine), row.iNumber);
        if (row.iNumber) {
            EXPECT_EQ(m_pSession->LineAt(row.iNumber), row.iLine);
        }
    }
    for (int iNumber : {-1, 0, 1, 5})
        EXPECT_EQ(m_pSession->LineAt(iNumber), 0) << iNumber;
}

// Every line goes through the engine again at the start, deleted ones too, so
// that each name has the value it had; the next line goes on from the file's
// last number, refused lines counted.
TEST_F(Session, ReplayGivesTheSameLinesAndValues)
{
    for (const char* pszEvent : {"keep", "+x = 10", "+f(t) = t*x", "+x = 20", "+f(2)", "-3", "+x+1", "+pi = 3", "="})
        Do(pszEvent);
    const std::string sLines = "x = 10 = 10; f(t) = t*x = t*x; f(2) = 20; x+1 = 21; _";
    EXPECT_EQ(Lines(), sLines);
    const std::string sFile = "+ x = 10\n+ f(t) = t*x\n+ x = 20\n+ f(2)\n- 3\n+ x+1\n";
    EXPECT_EQ(KeptFile(), sFile);

    Do("restart");
    EXPECT_TRUE(m_pSession->IsKeeping());
    EXPECT_EQ(Lines(), sLines);
    EXPECT_EQ(ValueOf("x"), "20");
    EXPECT_EQ(ValueOf("f(3)"), "30");
    EXPECT_EQ(ValueOf("pi"), ValueOf("4*atan(1)"));
    Do("+x*3");
    Do("-2");
    EXPECT_EQ(KeptFile(), sFile + "+ x*3\n- 6\n");
}

// A damaged file starts with what can be read. A file that can be kept is
// kept on; one that cannot is left as it is, with keeping off.
TEST_F(Session, DamagedFilesStartWithWhatCanBeRead)
{
    struct Row { const char* pszName; std::string sText; const char* pszLines; bool bKeeping; std::string sAfter; };
    const std::string sGarbled = "\x01\x02garbage\n+ 1+2\n- 7\n+ 2*\n+ 3*3\n\xff\xfe\n+ pi = 3\n";
    const std::string sHuge = "+ 7\n+ " + std::string(CLineJournal::s_nMaxFileBytes, '1') + "\n";
    const Row rows[] = {
        {"garbled", sGarbled, "1+2 = 3; 3*3 = 9; _", true, sGarbled},
        {"cut short", "+ 1+2\n+ 4", "1+2 = 3; _", true, "+ 1+2\n"},
        {"huge", sHuge, "7 = 7; _", false, sHuge},
        {"directory", "", "_", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        std::filesystem::remove_all(Path(g_pszKeptLinesFile));
        if (std::string(row.pszName) == "directory")
            std::filesystem::create_directory(Path(g_pszKeptLinesFile));
        else
            WriteFile(Path(g_pszKeptLinesFile), row.sText);
        Do("restart");
        EXPECT_EQ(Lines(), row.pszLines);
        EXPECT_EQ(m_pSession->IsKeeping(), row.bKeeping);
        EXPECT_EQ(KeptFile(), row.sAfter);
    }
    EXPECT_TRUE(std::filesystem::is_directory(Path(g_pszKeptLinesFile)));

    // the garbled file goes on with line numbers that count its refused lines
    std::filesystem::remove_all(Path(g_pszKeptLinesFile));
    WriteFile(Path(g_pszKeptLinesFile), sGarbled);
    for (const char* pszEvent : {"restart", "+4", "-2", "+5"})
        Do(pszEvent);
    EXPECT_EQ(KeptFile(), sGarbled + "+ 4\n- 5\n+ 5\n");
    Do("restart");
    EXPECT_EQ(Lines(), "1+2 = 3; 3*3 = 9; 5 = 5; _");
}

// Keeping turned on later writes the whole run so far, deleted lines and all;
// turned off, the file goes and the next start is empty.
TEST_F(Session, KeepingOnWritesTheRunAndOffRemovesTheFile)
{
    for (const char* pszEvent : {"+x = 10", "+x = 20", "-2", "+x*2"})
        Do(pszEvent);
    EXPECT_FALSE(KeptFileExists());
    EXPECT_TRUE(Do("keep"));
    EXPECT_TRUE(m_pSession->IsKeeping());
    EXPECT_EQ(KeptFile(), "+ x = 10\n+ x = 20\n- 2\n+ x*2\n");

    Do("restart");
    EXPECT_EQ(Lines(), "x = 10 = 10; x*2 = 40; _");
    EXPECT_EQ(ValueOf("x"), "20");
    EXPECT_TRUE(Do("unkeep"));
    EXPECT_FALSE(m_pSession->IsKeeping());
    EXPECT_FALSE(KeptFileExists());
    Do("+7");
    EXPECT_FALSE(KeptFileExists());
    Do("restart");
    EXPECT_FALSE(m_pSession->IsKeeping());
    EXPECT_EQ(Lines(), "_");
    EXPECT_EQ(m_sFailures, "");
}

// A failing write is told once, with the system's reason, and keeping stops;
// the lines themselves are entered as ever. A file that cannot be made or
// removed is told too.
TEST_F(Session, FailuresToKeepAreToldOnce)
{
    ASSERT_EQ(symlink("/dev/full", Path(g_pszKeptLinesFile).c_str()), 0);
    Do("restart");
    EXPECT_FALSE(m_pSession->IsKeeping());   // a device is no file to keep lines in
    EXPECT_TRUE(Do("keep"));
    EXPECT_TRUE(m_pSession->IsKeeping());
    EXPECT_TRUE(Do("+1+2"));
    EXPECT_FALSE(m_pSession->IsKeeping());
    EXPECT_EQ(m_sFailures, std::string("Cannot keep the lines in \"quorvel.lines\": ") + strerror(ENOSPC) +
                               ".\nKeeping is off; the file holds the lines entered before.\n");
    m_sFailures.clear();
    EXPECT_TRUE(Do("+3"));
    EXPECT_EQ(m_sFailures, "");
    EXPECT_EQ(Lines(), "1+2 = 3; 3 = 3; _");

    // a directory in the file's place: keeping cannot start
    unlink(Path(g_pszKeptLinesFile).c_str());
    std::filesystem::create_directory(Path(g_pszKeptLinesFile));
    EXPECT_FALSE(Do("keep"));
    EXPECT_FALSE(m_pSession->IsKeeping());
    EXPECT_EQ(m_sFailures, std::string("Cannot keep the lines in \"quorvel.lines\": ") + strerror(EISDIR) + "\n");
    EXPECT_TRUE(std::filesystem::is_directory(Path(g_pszKeptLinesFile)));

    if (geteuid() == 0)
        return;   // permissions do not bind root
    std::filesystem::remove(Path(g_pszKeptLinesFile));
    m_sFailures.clear();
    EXPECT_TRUE(Do("keep"));
    chmod(m_sDir.c_str(), 0500);
    EXPECT_FALSE(Do("unkeep"));
    chmod(m_sDir.c_str(), 0700);
    EXPECT_EQ(m_sFailures, std::string("Cannot delete \"quorvel.lines\": ") + strerror(EACCES) + "\n");
}

// A note travels with its line: into the journal and the kept-lines file as
// typed (commas, "=", "#" and UTF-8 included), out of the list on Delete and
// back with Ctrl+Z, and back again from the file at the next start. A line
// of only a note is a heading.
TEST_F(Session, NotesAreKeptDeletedRestoredAndReplayed)
{
    const std::string sLong(4000, 'w');
    Do("keep");
    struct Row { std::string sEvent; bool bDone; std::string sLines; };
    const Row rows[] = {
        {"=# Rent", true, "# Rent"},
        {"enter", true, "# Rent; _"},
        {"+rent = 1450*12 # a year, 12 months = 1 year", true,
         "# Rent; rent = 1450*12 = 17400  # a year, 12 months = 1 year; _"},
        {"+rent/12 # Grüße # " + sLong, true,
         "# Rent; rent = 1450*12 = 17400  # a year, 12 months = 1 year; rent/12 = 1450  # Grüße # " + sLong + "; _"},
        {"=1,5 # 1,5", true,
         "# Rent; rent = 1450*12 = 17400  # a year, 12 months = 1 year; rent/12 = 1450  # Grüße # " + sLong +
             "; 1.5 = 1.5  # 1,5"},
        {"=", true, "# Rent; rent = 1450*12 = 17400  # a year, 12 months = 1 year; rent/12 = 1450  # Grüße # " + sLong + "; _"},
        {"-4", true, "rent = 1450*12 = 17400  # a year, 12 months = 1 year; rent/12 = 1450  # Grüße # " + sLong + "; _"},
        {"-2", true, "rent = 1450*12 = 17400  # a year, 12 months = 1 year; _"},
        {"undo", true, "rent = 1450*12 = 17400  # a year, 12 months = 1 year; rent/12 = 1450  # Grüße # " + sLong + "; _"},
        {"undo", true, "# Rent; rent = 1450*12 = 17400  # a year, 12 months = 1 year; rent/12 = 1450  # Grüße # " + sLong + "; _"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sEvent.substr(0, 40));
        EXPECT_EQ(Do(row.sEvent), row.bDone);
        EXPECT_EQ(Lines(), row.sLines);
    }
    const std::string sFile = "+ # Rent\n+ rent = 1450*12 # a year, 12 months = 1 year\n+ rent/12 # Grüße # " + sLong +
                              "\n- 1\n- 3\n^ 3\n^ 1\n";
    EXPECT_EQ(KeptFile(), sFile);
    EXPECT_EQ(m_pList->ExportText(), "# Rent\nrent = 1450*12 = 17400  # a year, 12 months = 1 year\n"
                                     "rent/12 = 1450  # Grüße # " + sLong + "\n");

    const std::string sLines = Lines();
    Do("restart");
    EXPECT_EQ(Lines(), sLines);
    EXPECT_EQ(ValueOf("rent"), "17400");
    EXPECT_EQ(m_sFailures, "");
}

// ans moves only on Enter: deleting the line it came from leaves it, and the
// replay of the kept lines, deleted ones included, gives every line and ans
// the values the user saw.
TEST_F(Session, AnsFollowsEnterThroughDeletionAndReplay)
{
    struct Row { const char* pszEvent; const char* pszLines; };
    const Row rows[] = {
        {"keep", "_"},
        {"+2+3", "2+3 = 5; _"},
        {"+ans*10", "2+3 = 5; ans*10 = 50; _"},
        {"-2", "2+3 = 5; _"},
        {"=ans+1", "2+3 = 5; ans+1 = 51"},       // the preview sees the deleted line's answer
        {"enter", "2+3 = 5; ans+1 = 51; _"},
        {"+f(t) = t+ans", "2+3 = 5; ans+1 = 51; f(t) = t+ans = t+ans; _"},
        {"+1", "2+3 = 5; ans+1 = 51; f(t) = t+ans = t+ans; 1 = 1; _"},
        {"restart", "2+3 = 5; ans+1 = 51; f(t) = t+ans = t+ans; 1 = 1; _"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszEvent);
        Do(row.pszEvent);
        EXPECT_EQ(Lines(), row.pszLines);
    }
    EXPECT_EQ(KeptFile(), "+ 2+3\n+ ans*10\n- 2\n+ ans+1\n+ f(t) = t+ans\n+ 1\n");
    EXPECT_EQ(ValueOf("ans"), "1");
    EXPECT_EQ(ValueOf("f(0)"), "51");   // captured when it was defined, then as now
}

// A backslash in a note is escaped in the file like any other and comes back as typed.
TEST_F(Session, NotesWithBackslashesReadBack)
{
    Do("keep");
    Do("+2 # C:\\new\\\\n");
    EXPECT_EQ(KeptFile(), "+ 2 # C:\\\\new\\\\\\\\n\n");
    Do("restart");
    EXPECT_EQ(Lines(), "2 = 2  # C:\\new\\\\n; _");
}
