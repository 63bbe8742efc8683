#include "Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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
