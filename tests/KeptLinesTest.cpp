#include "KeptLines.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"

namespace {

// The journal line by line, "1:x = 10 2:-x*2" (a line not shown is marked -),
// then the lines shown, oldest first: "| 1".
std::string StateOf(const CKeptLines& lines)
{
    std::string s;
    for (int i = 1; i <= lines.GetCount(); ++i)
        s += std::to_string(i) + ":" + (lines.IsShown(i) ? "" : "-") + lines.GetText(i) + " ";
    s += "|";
    for (int i = 1; i <= lines.GetShownCount(); ++i)
        s += " " + std::to_string(lines.ShownAt(i));
    return s;
}

std::string Read(const std::string& sText, size_t* pnTaken = nullptr)
{
    CKeptLines lines;
    const size_t nTaken = lines.Read(sText.data(), sText.size());
    if (pnTaken)
        *pnTaken = nTaken;
    return StateOf(lines);
}

class KeptLinesFile : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-kept"); }
};

}  // namespace

// Each row is a file's text and the journal it reads as. What is not a record
// of ours is passed over without taking a line number.
TEST(KeptLines, ReadsRecordsAndPassesOverTheRest)
{
    struct Row { std::string sText; std::string sState; };
    using namespace std::string_literals;
    const Row rows[] = {
        {"", "|"},
        {"+ x = 10\n+ x*2\n- 1\n", "1:-x = 10 2:x*2 | 2"},
        {"+ a\n+ b\n+ c\n- 2\n- 1\n^ 2\n", "1:-a 2:b 3:c | 2 3"},
        {"+ a\n- 1\n- 1\n^ 1\n^ 1\n", "1:a | 1"},                     // twice is once
        {"+ a\\nb\\\\c\\r\n", "1:a\nb\\c\r | 1"},
        {"+ 1+2\r\n+ 3\r\n- 1\r\n", "1:-1+2 2:3 | 2"},                  // line ends of another system
        {"+ \n", "1: | 1"},                                              // an empty line is still a line
        {"+ 1\0 2\n+ 3\n"s, "1:1\0 2 2:3 | 1 2"s},
        // garbled: no record
        {"+ a\\q\n+ b\\\n+ c\n", "1:c | 1"},                            // escapes we never write
        {"+x\n++ a\n-1\n+ a\nhello\n\n - 1\n", "1:a | 1"},
        {"+ a\n- 0\n- 2\n- -1\n- +1\n- 1x\n-  1\n- 1 \n- 9999999999\n^ 3\n", "1:a | 1"},
        {"- 1\n+ a\n", "1:a | 1"},                                       // before its line exists
        {"\xff\xfe\x01\n+ \xe4\n", "1:\xe4 | 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sText);
        EXPECT_EQ(Read(row.sText), row.sState);
    }
}

// A crash can cut the last record short; it does not count, and the bytes taken stop before it.
TEST(KeptLines, ALastLineWithoutItsLineFeedDoesNotCount)
{
    size_t nTaken = 0;
    EXPECT_EQ(Read("+ 1+2\n+ 12", &nTaken), "1:1+2 | 1");
    EXPECT_EQ(nTaken, 6u);
    EXPECT_EQ(Read("+ 1+2\n- 1", &nTaken), "1:1+2 | 1");
    EXPECT_EQ(nTaken, 6u);
    EXPECT_EQ(Read("+ 1+2\n", &nTaken), "1:1+2 | 1");
    EXPECT_EQ(nTaken, 6u);
}

TEST(KeptLines, StopsAtTheLineLimit)
{
    std::string sText;
    for (int i = 0; i <= CKeptLines::s_iMaxLines; ++i)
        sText += "+ 1\n";
    CKeptLines lines;
    EXPECT_EQ(lines.Read(sText.data(), sText.size()), sText.size() - 4);
    EXPECT_TRUE(lines.ReachedLimit());
    EXPECT_EQ(lines.GetCount(), CKeptLines::s_iMaxLines);
}

// The records written as things happen, and a snapshot of the end, both read
// back as the journal they came from; the lines shown keep the order of their numbers.
TEST(KeptLines, RecordsAndSnapshotReadBackAsTheJournal)
{
    struct Row { const char* pszEvent; const char* pszState; };
    const Row rows[] = {
        {"+x = 10", "1:x = 10 | 1"},
        {"+f(t) = t*x", "1:x = 10 2:f(t) = t*x | 1 2"},
        {"+a\\b\nc", "1:x = 10 2:f(t) = t*x 3:a\\b\nc | 1 2 3"},
        {"-2", "1:x = 10 2:-f(t) = t*x 3:a\\b\nc | 1 3"},
        {"-1", "1:-x = 10 2:-f(t) = t*x 3:a\\b\nc | 3"},
        {"^2", "1:-x = 10 2:f(t) = t*x 3:a\\b\nc | 2 3"},
        {"+x", "1:-x = 10 2:f(t) = t*x 3:a\\b\nc 4:x | 2 3 4"},
        {"^1", "1:x = 10 2:f(t) = t*x 3:a\\b\nc 4:x | 1 2 3 4"},
        {"-4", "1:x = 10 2:f(t) = t*x 3:a\\b\nc 4:-x | 1 2 3"},
    };
    CKeptLines lines;
    std::string sFile;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszEvent);
        const std::string sArgument = row.pszEvent + 1;
        switch (row.pszEvent[0]) {
        case '+':
            lines.Enter(sArgument);
            sFile += CKeptLines::EnteredRecord(sArgument);
            break;
        case '-':
            lines.Delete(std::stoi(sArgument));
            sFile += CKeptLines::DeletedRecord(std::stoi(sArgument));
            break;
        default:
            lines.Restore(std::stoi(sArgument));
            sFile += CKeptLines::RestoredRecord(std::stoi(sArgument));
            break;
        }
        EXPECT_EQ(StateOf(lines), row.pszState);
        EXPECT_EQ(Read(sFile), row.pszState);
        EXPECT_EQ(Read(lines.Snapshot()), row.pszState);
    }
    EXPECT_EQ(lines.Snapshot(), "+ x = 10\n+ f(t) = t*x\n+ a\\\\b\\nc\n+ x\n- 4\n");

    // a refused line is never shown again, and the snapshot says so
    lines.Refuse(2);
    lines.Restore(2);
    EXPECT_EQ(StateOf(lines), "1:x = 10 2:-f(t) = t*x 3:a\\b\nc 4:-x | 1 3");
    EXPECT_EQ(Read(lines.Snapshot()), StateOf(lines));
    EXPECT_EQ(lines.ShownAt(0), 0);
    EXPECT_EQ(lines.ShownAt(3), 0);
}

// Open finds the file as start-up does: missing, kept (and ready for the next
// record), or unusable and left alone with what could be read.
TEST_F(KeptLinesFile, OpenTellsWhetherTheFileCanBeKept)
{
    struct Row { const char* pszName; std::string sText; CKeptLinesFile::OpenResult iResult; const char* pszState;
                 std::string sAfter; };
    const std::string sHuge = "+ 1\n+ 2\n+ " + std::string(CKeptLines::s_nMaxFileBytes, '1') + "\n";
    const Row rows[] = {
        {"missing", "", CKeptLinesFile::FileMissing, "|", ""},
        {"empty", "", CKeptLinesFile::FileKept, "|", "+ 9\n"},
        {"whole", "+ 1\n+ 2\n- 1\n", CKeptLinesFile::FileKept, "1:-1 2:2 | 2", "+ 1\n+ 2\n- 1\n+ 9\n"},
        // the record cut short goes, so that the next one starts on its own line
        {"cut", "+ 1\n+ 2", CKeptLinesFile::FileKept, "1:1 | 1", "+ 1\n+ 9\n"},
        {"huge", sHuge, CKeptLinesFile::FileUnusable, "1:1 2:2 | 1 2", sHuge},
        {"directory", "", CKeptLinesFile::FileUnusable, "|", ""},
        {"pipe", "", CKeptLinesFile::FileUnusable, "|", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        const std::string sPath = Path(row.pszName);
        if (std::string(row.pszName) == "directory")
            ASSERT_EQ(mkdir(sPath.c_str(), 0700), 0);
        else if (std::string(row.pszName) == "pipe")
            ASSERT_EQ(mkfifo(sPath.c_str(), 0600), 0);  // opening it must not wait for a writer
        else if (std::string(row.pszName) != "missing")
            WriteFile(sPath, row.sText);
        CKeptLines lines;
        CKeptLinesFile file;
        EXPECT_EQ(file.Open(sPath.c_str(), lines), row.iResult);
        EXPECT_EQ(StateOf(lines), row.pszState);
        EXPECT_EQ(file.IsOpen(), row.iResult == CKeptLinesFile::FileKept);
        if (file.IsOpen()) {
            EXPECT_EQ(file.Append("+ 9\n"), "");
        }
        file.Close();
        // reading the pipe would wait for a writer
        if (std::string(row.pszName) != "pipe") {
            EXPECT_EQ(ReadFile(sPath), row.sAfter);
        }
    }
}

// As root every file is readable and writable, so this runs only for other users.
TEST_F(KeptLinesFile, AFileThatCannotBeWrittenIsReadButNotKept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const std::string sPath = Path("quorvel.lines");
    WriteFile(sPath, "+ 1\n");
    chmod(sPath.c_str(), 0444);
    CKeptLines lines;
    CKeptLinesFile file;
    EXPECT_EQ(file.Open(sPath.c_str(), lines), CKeptLinesFile::FileUnusable);
    EXPECT_EQ(StateOf(lines), "1:1 | 1");
    chmod(sPath.c_str(), 0);
    CKeptLines none;
    EXPECT_EQ(file.Open(sPath.c_str(), none), CKeptLinesFile::FileUnusable);
    EXPECT_EQ(StateOf(none), "|");
}

TEST_F(KeptLinesFile, CreateAppendRemove)
{
    const std::string sPath = Path("quorvel.lines");
    WriteFile(sPath, "+ old\n");
    CKeptLinesFile file;
    EXPECT_EQ(file.Create(sPath.c_str(), "+ 1\n- 1\n"), "");
    EXPECT_EQ(file.Append("+ 2\n"), "");
    EXPECT_EQ(ReadFile(sPath), "+ 1\n- 1\n+ 2\n");   // on disk at once, with the file still open
    EXPECT_EQ(file.Remove(), "");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(sPath));
    EXPECT_EQ(file.Remove(), "");                     // nothing left to remove

    // failures come back as the system's reason
    EXPECT_NE(file.Append("+ 3\n"), "");
    EXPECT_EQ(file.Create(Path("missing/quorvel.lines").c_str(), ""), strerror(ENOENT));
    EXPECT_FALSE(file.IsOpen());
    ASSERT_EQ(file.Create("/dev/full", ""), "");
    EXPECT_EQ(file.Append("+ 3\n"), strerror(ENOSPC));
    file.Close();
}

// Two windows in one folder: the second reads the lines but does not keep its own there.
TEST_F(KeptLinesFile, OneWindowAtATimeKeepsItsLinesInAFile)
{
    const std::string sPath = Path("quorvel.lines");
    CKeptLinesFile first;
    ASSERT_EQ(first.Create(sPath.c_str(), "+ 1\n"), "");
    CKeptLines lines;
    CKeptLinesFile second;
    EXPECT_EQ(second.Open(sPath.c_str(), lines), CKeptLinesFile::FileUnusable);
    EXPECT_EQ(StateOf(lines), "1:1 | 1");
    EXPECT_EQ(second.Create(sPath.c_str(), "+ 2\n"), "another Quorvel window keeps its lines in it");
    EXPECT_EQ(ReadFile(sPath), "+ 1\n");
    first.Close();
    CKeptLines again;
    EXPECT_EQ(second.Open(sPath.c_str(), again), CKeptLinesFile::FileKept);
    EXPECT_EQ(first.Create(sPath.c_str(), "+ 2\n"), "another Quorvel window keeps its lines in it");
}

// What was appended is in the file even when the process is killed at once: no buffer stands in between.
TEST_F(KeptLinesFile, AKillLosesNothingAppended)
{
    const std::string sPath = Path("quorvel.lines");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CKeptLinesFile file;
        if (file.Create(sPath.c_str(), "+ 1\n").empty() && file.Append("+ 2\n").empty() &&
            file.Append("- 1\n").empty())
            raise(SIGKILL);
        _exit(1);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(iStatus) && WTERMSIG(iStatus) == SIGKILL);
    EXPECT_EQ(ReadFile(sPath), "+ 1\n+ 2\n- 1\n");
}
