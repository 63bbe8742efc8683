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

    // a read-only folder takes no new file, and a read-only file in it stays (root may write anywhere)
    if (geteuid() != 0) {
        chmod(Path("old.txt").c_str(), 0400);
        chmod(m_sDir.c_str(), 0500);
        EXPECT_EQ(ReplaceFileText(Path("new.txt").c_str(), "1+2 = 3\n"), strerror(EACCES));
        EXPECT_EQ(ReplaceFileText(Path("old.txt").c_str(), "1+2 = 3\n"), strerror(EACCES));
        chmod(m_sDir.c_str(), 0700);
        EXPECT_EQ(ReadFile(Path("old.txt")), s_pszOld);
        EXPECT_EQ(Names(), "folder old.txt ");
    }
}

// A writable file in a folder that takes no new file is written in place.
TEST_F(ReplaceFile, WritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder";
    chmod(m_sDir.c_str(), 0500);
    EXPECT_EQ(ReplaceFileText(Path("old.txt").c_str(), "1+2 = 3\n"), "");
    chmod(m_sDir.c_str(), 0700);
    EXPECT_EQ(ReadFile(Path("old.txt")), "1+2 = 3\n");
    EXPECT_EQ(Names(), "old.txt ");
}

// A symbolic link stays a link: the file it points at, followed through a
// chain of links, relative ones read from the link's own folder, is replaced
// from its own folder and keeps its mode; a dangling link gets its file.
TEST_F(ReplaceFile, LinksKeepPointingAtTheReplacedFile)
{
    namespace fs = std::filesystem;
    fs::create_directory(Path("dot"));
    WriteFile(Path("dot/quorvel.ini"), "pos 1 2\n");
    chmod(Path("dot/quorvel.ini").c_str(), 0640);
    fs::create_symlink("dot/quorvel.ini", Path("quorvel.ini"));
    fs::create_symlink(Path("dot/quorvel.ini"), Path("absolute.ini"));
    fs::create_symlink("quorvel.ini", Path("chain.ini"));
    fs::create_symlink("../old.txt", Path("dot/up.txt"));
    fs::create_symlink("dot/new.ini", Path("dangling.ini"));
    fs::create_symlink("loop2", Path("loop1"));
    fs::create_symlink("loop1", Path("loop2"));
    fs::create_symlink("missing/x.ini", Path("nowhere.ini"));
    const std::string sNames = "absolute.ini chain.ini dangling.ini dot loop1 loop2 nowhere.ini old.txt quorvel.ini ";

    struct Row { const char* pszLink; const char* pszTarget; std::string sReason; };
    const Row rows[] = {
        {"quorvel.ini", "dot/quorvel.ini", ""},
        {"absolute.ini", "dot/quorvel.ini", ""},
        {"chain.ini", "dot/quorvel.ini", ""},
        {"dot/up.txt", "old.txt", ""},
        {"dangling.ini", "dot/new.ini", ""},
        {"loop1", nullptr, strerror(ELOOP)},
        {"nowhere.ini", nullptr, strerror(ENOENT)},
    };
    const mode_t iMask = umask(022);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszLink);
        const std::string sText = std::string("written through ") + row.pszLink + "\n";
        EXPECT_EQ(ReplaceFileText(Path(row.pszLink).c_str(), sText), row.sReason);
        EXPECT_TRUE(fs::is_symlink(Path(row.pszLink)));
        if (row.pszTarget) {
            EXPECT_EQ(ReadFile(Path(row.pszTarget)), sText);
            EXPECT_FALSE(fs::is_symlink(Path(row.pszTarget)));
        }
        EXPECT_EQ(Names(), sNames);
    }
    umask(iMask);
    struct stat info;
    ASSERT_EQ(stat(Path("dot/quorvel.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    ASSERT_EQ(stat(Path("dot/new.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    std::vector<std::string> vInDot;
    for (const auto& item : fs::directory_iterator(Path("dot")))
        vInDot.push_back(item.path().filename().string());
    std::sort(vInDot.begin(), vInDot.end());
    EXPECT_EQ(vInDot, (std::vector<std::string>{"new.ini", "quorvel.ini", "up.txt"}));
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
