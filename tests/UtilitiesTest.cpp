#include "Utilities.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TempFolder.h"

// Max returns a when a > b, else b: a NaN first operand loses, a NaN second one wins.
TEST(Utilities, MaxAndIsBlank)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Max(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(Max(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(Max(fNaN, 1.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Max(1.0f, fNaN)));
    EXPECT_TRUE(std::signbit(Max(0.0f, -0.0f)));
    EXPECT_EQ(Max(1.0f, 3.0f, 2.0f), 3.0f);
    EXPECT_EQ(Max(3.0f, 1.0f, 2.0f), 3.0f);
    EXPECT_EQ(Max(1.0f, 2.0f, 3.0f), 3.0f);
    EXPECT_EQ(Max(-5.0f, -4.0f, -6.0f), -4.0f);

    EXPECT_TRUE(IsBlank(' '));
    EXPECT_TRUE(IsBlank('\t'));
    for (char c : {'\n', '\r', '\v', '\f', '\0', 'a', '\xA0'})
        EXPECT_FALSE(IsBlank(c)) << int(c);
}

namespace
{
// Each line's words in brackets, lines separated by '/'.
std::string SplitAll(const char* pszText)
{
    std::string sResult;
    std::vector<std::string> vWords;
    int i = 0;
    do {
        if (i != 0)
            sResult += '/';
        i = SplitLine(pszText, i, vWords);
        for (const std::string& sWord : vWords)
            sResult += '[' + sWord + ']';
    } while (i != 0);
    return sResult;
}
}

// Words are split at runs of blanks; a leading double quote keeps blanks in a word;
// trailing blanks add one empty word; an empty line has none.
TEST(Utilities, SplitLine)
{
    const struct
    {
        const char* sText;
        const char* sLines;
    } rows[] = {
        {"", ""},
        {"pos 10 20\nsize 1 2", "[pos][10][20]/[size][1][2]"},
        {"pos 10 20\n", "[pos][10][20]/"},
        {"\n\n", "//"},
        {"  \t key\t\t1  2", "[key][1][2]"},
        {"a b \n", "[a][b][]/"},
        {"a\t", "[a][]"},
        {"  \n", "[]/"},
        {"\"hello  world\" x", "[hello  world][x]"},
        {"\"open\nnext", "[open]/[next]"},
        {"\"\"", "[]"},
        {"\"\" x", "[][x]"},
        {"a\"b c", "[a\"b][c]"},
        {"\"a\"b", "[a][b]"},
        {"x\r\n", "[x\r]/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sText);
        EXPECT_EQ(SplitAll(row.sText), row.sLines);
    }

    // The next line's index, or 0 at the end; the vector is cleared first.
    std::vector<std::string> vWords = {"stale"};
    EXPECT_EQ(SplitLine("ab\ncd", 0, vWords), 3);
    EXPECT_EQ(vWords, std::vector<std::string>({"ab"}));
    EXPECT_EQ(SplitLine("ab\ncd", 3, vWords), 0);
    EXPECT_EQ(vWords, std::vector<std::string>({"cd"}));
    EXPECT_EQ(SplitLine("", 0, vWords), 0);
    EXPECT_TRUE(vWords.empty());
}

// One pattern letter per word after the key; the scanners look at a word's start only.
TEST(Utilities, CheckArguments)
{
    const struct
    {
        std::vector<std::string> vWords;
        const char* sPattern;
        bool bMatch;
    } rows[] = {
        {{"pos", "-1200", "40"}, "II", true},
        {{"pos", "10", "20", ""}, "II", false},  // trailing blank
        {{"pos", "10"}, "II", false},
        {{"pos", "-", "1"}, "II", false},
        {{"pos", "--1", "1"}, "II", false},
        {{"size", "-5", "100"}, "UU", false},
        {{"size", "350", "250"}, "UU", true},
        {{"fontsize", "12abc"}, "U", true},
        {{"fontsize", "0x10"}, "U", false},
        {{"fontsize", "1.5"}, "U", false},
        {{"fontsize", ""}, "U", false},
        {{"k", "1"}, "R", true},
        {{"k", "1.5"}, "R", true},
        {{"k", "1.5e3"}, "R", true},
        {{"k", "0x1"}, "R", false},
        {{"k", "0b1"}, "R", false},
        {{"k", "name_1"}, "S", true},
        {{"k", "1name"}, "S", false},
        {{"k", "!", ""}, "??", true},
        {{"k"}, "", true},
        {{"k", "x"}, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sPattern + std::string(" ") + std::to_string(row.vWords.size()));
        EXPECT_EQ(CheckArguments(row.vWords, row.sPattern), row.bMatch);
    }
}

// An unknown letter is a fault of the program and stops it, in every build.
TEST(UtilitiesDeathTest, UnknownPatternLetterStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CheckArguments({"key", "1"}, "X"), "false");
    EXPECT_DEATH(CheckArguments({"key", "oops", "1"}, "UX"), "false");
}

namespace
{
// A private folder holding "old.txt" with a known text.
class ReplaceFile : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-replace");
        WriteFile(Path("old.txt"), s_pszOld);
    }

    // The names in the folder, sorted: a temporary file left behind shows here.
    std::string Names() const
    {
        std::vector<std::string> vNames;
        for (const auto& item : std::filesystem::directory_iterator(m_sDir))
            vNames.push_back(item.path().filename().string());
        std::sort(vNames.begin(), vNames.end());
        std::string s;
        for (const std::string& sName : vNames)
            s += sName + " ";
        return s;
    }

    static constexpr const char* s_pszOld = "the previous export\n";
};
}  // namespace

TEST_F(ReplaceFile, WritesNewFilesAndReplacesOldOnes)
{
    const std::string sLongName(250, 'n');    // no room left for a suffix on the name
    const std::string sUmlaut = "\xC3\xA4rger.txt";
    const mode_t iMask = umask(022);
    for (const std::string& sName : {std::string("new.txt"), sLongName, sUmlaut}) {
        SCOPED_TRACE(sName);
        EXPECT_EQ(ReplaceFileText(Path(sName).c_str(), "1+2 = 3\n"), "");
        EXPECT_EQ(ReadFile(Path(sName)), "1+2 = 3\n");
    }
    umask(iMask);
    struct stat info;
    ASSERT_EQ(stat(Path("new.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // a replaced file keeps its mode, and an empty text gives an empty file
    chmod(Path("old.txt").c_str(), 0600);
    EXPECT_EQ(ReplaceFileText(Path("old.txt").c_str(), ""), "");
    EXPECT_EQ(ReadFile(Path("old.txt")), "");
    ASSERT_EQ(stat(Path("old.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Names(), "new.txt " + sLongName + " old.txt " + sUmlaut + " ");
}

// Every failure comes back as the system's reason, with the old file whole
// and nothing left behind.
TEST_F(ReplaceFile, FailuresGiveTheReasonAndKeepTheOldFile)
{
    struct Row { std::string sPath; int iError; };
    std::filesystem::create_directory(Path("folder"));
    WriteFile(Path("folder/inside"), "x");
    const Row rows[] = {
        {Path("missing/out.txt"), ENOENT},
        {Path("old.txt/out.txt"), ENOTDIR},      // a path through a file
        {Path("folder"), EISDIR},                // a folder at the name
        {"", ENOENT},                            // a name that did not convert
        {"/dev/full", ENOSPC},                   // written in place: a device is never replaced
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sPath);
        EXPECT_EQ(ReplaceFileText(row.sPath.c_str(), "1+2 = 3\n"), strerror(row.iError));
        EXPECT_EQ(ReadFile(Path("old.txt")), s_pszOld);
        EXPECT_EQ(Names(), "folder old.txt ");
    }
    struct stat info;
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    // a read-only folder (root may write anywhere)
    if (geteuid() != 0) {
        chmod(m_sDir.c_str(), 0500);
        EXPECT_EQ(ReplaceFileText(Path("old.txt").c_str(), "1+2 = 3\n"), strerror(EACCES));
        chmod(m_sDir.c_str(), 0700);
        EXPECT_EQ(ReadFile(Path("old.txt")), s_pszOld);
    }
}

// A write that fails half-way (here: the file size limit) keeps the old file whole.
TEST_F(ReplaceFile, FailedWriteKeepsTheOldFile)
{
    struct rlimit oldLimit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    void (*pOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit smallLimit = oldLimit;
    smallLimit.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    const std::string sReason = ReplaceFileText(Path("old.txt").c_str(), std::string(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    signal(SIGXFSZ, pOldHandler);

    EXPECT_EQ(sReason, strerror(EFBIG));
    EXPECT_EQ(ReadFile(Path("old.txt")), s_pszOld);
    EXPECT_EQ(Names(), "old.txt ");
}
