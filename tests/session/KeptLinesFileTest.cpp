#include "session/KeptLinesFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "session/LineJournal.h"
#include "session/SessionText.h"

namespace {

class KeptLinesFile : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-kept"); }
};

}  // namespace

// Open finds the file as start-up does: missing, kept (and ready for the next
// record), or unusable and left alone with what could be read.
TEST_F(KeptLinesFile, OpenTellsWhetherTheFileCanBeKept)
{
    struct Row { const char* pszName; std::string sText; CKeptLinesFile::OpenResult iResult; const char* pszState;
                 std::string sAfter; };
    const std::string sHuge = "+ 1\n+ 2\n+ " + std::string(CLineJournal::s_nMaxFileBytes, '1') + "\n";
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
        CLineJournal lines;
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
    CLineJournal lines;
    CKeptLinesFile file;
    EXPECT_EQ(file.Open(sPath.c_str(), lines), CKeptLinesFile::FileUnusable);
    EXPECT_EQ(StateOf(lines), "1:1 | 1");
    chmod(sPath.c_str(), 0);
    CLineJournal none;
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
    CLineJournal lines;
    CKeptLinesFile second;
    EXPECT_EQ(second.Open(sPath.c_str(), lines), CKeptLinesFile::FileUnusable);
    EXPECT_EQ(StateOf(lines), "1:1 | 1");
    EXPECT_EQ(second.Create(sPath.c_str(), "+ 2\n"), "another Quorvel window keeps its lines in it");
    EXPECT_EQ(ReadFile(sPath), "+ 1\n");
    first.Close();
    CLineJournal again;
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
