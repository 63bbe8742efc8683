#include "Settings.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

const char* const g_pszDefaultLines =
    "pos 50 50\n"
    "size 350 250\n"
    "fontsize 16\n"
    "stay_on_top 0\n"
    "default_front_color 0 0 0\n"
    "default_back_color 255 255 255\n"
    "selected_front_color 255 255 255\n"
    "selected_back_color 0 0 100\n"
    "invalid_front_color 220 220 220\n";

// The nine default lines with the lines of sChanged put in place of those with the same key.
std::string DefaultsWith(const std::string& sChanged)
{
    std::istringstream changed(sChanged);
    std::string sText = g_pszDefaultLines;
    std::string sLine;
    while (std::getline(changed, sLine)) {
        const std::string sKey = sLine.substr(0, sLine.find(' ') + 1);
        const std::string::size_type iAt = sText.find(sKey);
        sText.replace(iAt, sText.find('\n', iAt) - iAt, sLine);
    }
    return sText;
}

}  // namespace

TEST(Settings, DefaultsAreWrittenAsTheNineLines)
{
    EXPECT_EQ(FormatSettings(SettingsRecord()), g_pszDefaultLines);
}

// "Style System" adds a line of its own while it is chosen, and only then, so
// a file saved with a designed style is as it always was; a reader that does
// not know the key passes the line over as any unknown one.
TEST(Settings, TheSystemStyleLineIsWrittenOnlyWhenChosen)
{
    struct Row { const char* pszText; bool bSystemStyle; };
    const Row rows[] = {
        {"style_system 1\n", true},
        {"style_system 7\n", true},
        {"style_system 0\n", false},
        {"style_system yes\n", false},
        {"style_system 1\nstyle_system 0\n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszText);
        SettingsRecord settings;
        ReadSettings(row.pszText, settings);
        EXPECT_EQ(settings.m_bSystemStyle, row.bSystemStyle);
        EXPECT_EQ(FormatSettings(settings),
                  std::string(g_pszDefaultLines) + (row.bSystemStyle ? "style_system 1\n" : ""));
    }
}

// Each row's text is read over the defaults; the expected lines are the
// default lines that change (none: the defaults stay).
TEST(Settings, ReadingOverTheDefaults)
{
    struct Row { const char* pszText; const char* pszChanged; };
    const Row rows[] = {
        {"", ""},
        {"\n\n  \n\t\n", ""},
        {"colour 1 2 3\nfont 20\n", ""},
        {"POS 1 2\nFontSize 20\n", ""},                         // keys are case-sensitive
        {"pos -1200 40\n", "pos -1200 40"},                      // a position may be negative
        {"size -5 100\n", ""},                                   // a size may not
        {"size 800 600\n", "size 800 600"},
        {"pos 10 20 \n", ""},                                    // a trailing blank adds an empty word
        {"pos 10 20\t\n", ""},
        {"pos 10\n", ""},
        {"pos 10 20 30\n", ""},
        {"fontsize 12abc\n", "fontsize 12"},                     // only the start of a word is scanned
        {"fontsize 0x10\n", ""},
        {"fontsize 1.5\n", ""},
        {"fontsize 100\n", "fontsize 100"},                      // the canvas clamps, not the reader
        {"default_back_color 300 0 0\n", "default_back_color 44 0 0"},
        // numbers past the range of int stop at its end; colours keep their low 8 bits
        {"size 2147483647 2147483648\n", "size 2147483647 2147483647"},
        {"pos -99999999999 99999999999\n", "pos -2147483648 2147483647"},
        {"stay_on_top 4294967296\n", "stay_on_top 1"},
        {"default_back_color 99999999999 256 511\n", "default_back_color 255 0 255"},
        {"invalid_front_color 1 2 3", "invalid_front_color 1 2 3"},  // no final line feed
        {"stay_on_top 7\n", "stay_on_top 1"},
        {"stay_on_top 0\n", ""},
        {"fontsize 20\nfontsize 24\nfontsize x\n", "fontsize 24"},   // the last valid line wins
        {"fontsize 20\r\nsize 400 300\r\n", "fontsize 20\nsize 400 300"},  // CR LF line ends
        {"\"pos\" 1 2\n", "pos 1 2"},                            // a quoted key is a word like any other
        {"   selected_back_color  1   2  3\n", "selected_back_color 1 2 3"},
        {"selected_front_color 1 2 3\npos 5 6\nfoo\nsize 300 200\n",
         "selected_front_color 1 2 3\npos 5 6\nsize 300 200"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszText);
        SettingsRecord settings;
        ReadSettings(row.pszText, settings);
        EXPECT_EQ(FormatSettings(settings), DefaultsWith(row.pszChanged));
    }
}

// Each key's numbers against the record's fields, both ways, with no two
// values alike: a value written from or read into another field shows.
TEST(Settings, EachKeyHoldsItsOwnFields)
{
    const char* const pszText =
        "pos -11 12\n"
        "size 13 14\n"
        "fontsize 15\n"
        "stay_on_top 1\n"
        "default_front_color 20 21 22\n"
        "default_back_color 23 24 25\n"
        "selected_front_color 26 27 28\n"
        "selected_back_color 29 30 31\n"
        "invalid_front_color 32 33 34\n";
    SettingsRecord record;
    record.m_iPosX = -11;
    record.m_iPosY = 12;
    record.m_iWidth = 13;
    record.m_iHeight = 14;
    record.m_iFontSize = 15;
    record.m_bStayOnTop = true;
    for (int i = 0; i < ColourCount; ++i)
        record.m_Colours[i] = {static_cast<unsigned char>(20 + 3 * i), static_cast<unsigned char>(21 + 3 * i),
                               static_cast<unsigned char>(22 + 3 * i)};
    EXPECT_EQ(FormatSettings(record), pszText);

    SettingsRecord read;
    ReadSettings(pszText, read);
    EXPECT_EQ(read.m_iPosX, record.m_iPosX);
    EXPECT_EQ(read.m_iPosY, record.m_iPosY);
    EXPECT_EQ(read.m_iWidth, record.m_iWidth);
    EXPECT_EQ(read.m_iHeight, record.m_iHeight);
    EXPECT_EQ(read.m_iFontSize, record.m_iFontSize);
    EXPECT_EQ(read.m_bStayOnTop, record.m_bStayOnTop);
    for (int i = 0; i < ColourCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.m_Colours[i].r, record.m_Colours[i].r);
        EXPECT_EQ(read.m_Colours[i].g, record.m_Colours[i].g);
        EXPECT_EQ(read.m_Colours[i].b, record.m_Colours[i].b);
    }
}

// Group Digits adds a tenth line only when it is on, so that a file saved
// with it off is the nine lines as ever; any number but 0 reads as on.
TEST(Settings, GroupDigitsIsALineOfItsOwnOnlyWhenOn)
{
    SettingsRecord record;
    record.m_bGroupDigits = true;
    EXPECT_EQ(FormatSettings(record), std::string(g_pszDefaultLines) + "group_digits 1\n");
    struct Row { const char* pszLine; bool bOn; };
    const Row rows[] = {{"group_digits 1\n", true}, {"group_digits 7\n", true}, {"group_digits 0\n", false},
                        {"group_digits on\n", false}, {"group_digits\n", false}, {"", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszLine);
        SettingsRecord read;
        ReadSettings((std::string(g_pszDefaultLines) + row.pszLine).c_str(), read);
        EXPECT_EQ(read.m_bGroupDigits, row.bOn);
        EXPECT_EQ(FormatSettings(read), std::string(g_pszDefaultLines) + (row.bOn ? "group_digits 1\n" : ""));
    }
}

// One pattern letter per word after the key; the scanners look at a word's start only.
TEST(Settings, CheckArguments)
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
TEST(SettingsDeathTest, UnknownPatternLetterStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CheckArguments({"key", "1"}, "X"), "false");
    EXPECT_DEATH(CheckArguments({"key", "oops", "1"}, "UX"), "false");
}


// The reader's number scanner: no separators, no hex or binary fractions, an
// exponent only after a point.
TEST(Settings, ScanArgumentKinds)
{
    const struct
    {
        const char* sText;
        int iKind;
        int iEnd;
    } rows[] = {
        {"0", 1, 1}, {"09", 1, 2}, {"12abc", 1, 2}, {"1e5", 1, 1}, {"-3", 0, 0},
        {"0x10", 2, 4}, {"0xfG", 2, 3}, {"0x", 0, 2}, {"0b101", 3, 5}, {"0b2", 0, 2},
        {"1.5", 4, 3}, {".5", 4, 2}, {"1.", 4, 2}, {".", 0, 1}, {"1.5f", 4, 4},
        {"1.5e3", 5, 5}, {"1.5fe-3", 5, 7}, {"1.e+7", 5, 5}, {"1.5e", 0, 4}, {"1.5e+", 0, 5},
        {"0.5E2", 5, 5}, {"", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sText);
        int iPos = 0;
        EXPECT_EQ(ScanArgument(row.sText, iPos), row.iKind);
        EXPECT_EQ(iPos, row.iEnd);
    }
}

class SettingsFile : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-settings");
        m_sPath = Path("quorvel.ini");
    }

    // The names in the folder other than the settings file: temporary files left behind.
    int StrayFiles() const
    {
        int n = 0;
        for (const auto& item : std::filesystem::directory_iterator(m_sDir))
            n += item.path().filename() != "quorvel.ini";
        return n;
    }

    std::string m_sPath;
};

TEST_F(SettingsFile, SaveThenLoadKeepsEveryValue)
{
    SettingsRecord saved;
    saved.m_iPosX = -1200;
    saved.m_iWidth = 640;
    saved.m_iFontSize = 28;
    saved.m_bStayOnTop = true;
    saved.m_Colours[ColourDefaultBack] = {0, 0, 200};
    saved.m_Colours[ColourInvalidFront] = {110, 110, 80};
    WriteFile(m_sPath, "an older, longer file that is replaced as a whole\n");

    EXPECT_EQ(WriteSettingsFile(m_sPath.c_str(), saved), "");
    EXPECT_EQ(ReadFile(m_sPath), FormatSettings(saved));
    EXPECT_EQ(StrayFiles(), 0);
    SettingsRecord loaded;
    EXPECT_TRUE(LoadSettings(m_sPath.c_str(), loaded));
    EXPECT_EQ(FormatSettings(loaded), FormatSettings(saved));
}

TEST_F(SettingsFile, SavedFileHasTheUsualMode)
{
    const mode_t iMask = umask(022);
    EXPECT_EQ(WriteSettingsFile(m_sPath.c_str(), SettingsRecord()), "");
    umask(iMask);
    struct stat info;
    ASSERT_EQ(stat(m_sPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A failed save names the file and the system's reason, and leaves no stray file.
TEST_F(SettingsFile, FailuresAreReportedAndLeaveNothingBehind)
{
    const std::string sMissingFolder = m_sDir + "/missing/quorvel.ini";
    std::string sError = WriteSettingsFile(sMissingFolder.c_str(), SettingsRecord());
    EXPECT_NE(sError.find(sMissingFolder), std::string::npos) << sError;
    EXPECT_NE(sError.find(strerror(ENOENT)), std::string::npos) << sError;

    // The name is taken by a folder: the rename fails.
    std::filesystem::create_directory(m_sPath);
    WriteFile(m_sPath + "/inside", "x");
    sError = WriteSettingsFile(m_sPath.c_str(), SettingsRecord());
    EXPECT_NE(sError.find(m_sPath), std::string::npos) << sError;
    EXPECT_TRUE(std::filesystem::is_directory(m_sPath));
    EXPECT_EQ(StrayFiles(), 0);
}

// A write that fails half-way (here: the file size limit) keeps the old file whole.
TEST_F(SettingsFile, FailedWriteKeepsTheOldFile)
{
    const std::string sOld = "fontsize 20\n";
    WriteFile(m_sPath, sOld);
    SettingsRecord settings;

    struct rlimit oldLimit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    void (*pOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit smallLimit = oldLimit;
    smallLimit.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    const std::string sError = WriteSettingsFile(m_sPath.c_str(), settings);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    signal(SIGXFSZ, pOldHandler);

    EXPECT_NE(sError.find(strerror(EFBIG)), std::string::npos) << sError;
    EXPECT_EQ(ReadFile(m_sPath), sOld);
    EXPECT_EQ(StrayFiles(), 0);
}

// Whatever lies at the settings file's name, the program starts with the
// defaults and the keys read so far.
TEST_F(SettingsFile, BadFilesGiveTheDefaultsAndTheKeysReadSoFar)
{
    SettingsRecord settings;
    EXPECT_FALSE(LoadSettings(m_sPath.c_str(), settings));  // missing
    EXPECT_EQ(FormatSettings(settings), g_pszDefaultLines);

    std::filesystem::create_directory(m_sPath);
    EXPECT_FALSE(LoadSettings(m_sPath.c_str(), settings));
    EXPECT_EQ(FormatSettings(settings), g_pszDefaultLines);
    std::filesystem::remove(m_sPath);

    // Binary junk between good lines is ignored; a zero byte ends the text.
    std::string sJunk = "fontsize 20\n";
    for (int i = 0; i < 4096; ++i)
        sJunk += static_cast<char>(1 + (i * 7919) % 255);
    sJunk += "\nsize 300 200\n";
    sJunk += '\0';
    sJunk += "pos 1 2\n";
    WriteFile(m_sPath, sJunk);
    EXPECT_TRUE(LoadSettings(m_sPath.c_str(), settings));
    EXPECT_EQ(FormatSettings(settings), DefaultsWith("fontsize 20\nsize 300 200"));

    // An enormous file is read only up to the loader's cap.
    settings = SettingsRecord();
    std::string sHuge = "pos 1 2\n" + std::string(3 << 20, 'x') + "\nfontsize 30\n";
    WriteFile(m_sPath, sHuge);
    EXPECT_TRUE(LoadSettings(m_sPath.c_str(), settings));
    EXPECT_EQ(FormatSettings(settings), DefaultsWith("pos 1 2"));
}
