// Runs the built quorvel-eval as a process and checks what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace
{
struct Outcome
{
    int iStatus;
    std::string sOut;
    std::string sErr;
};

// Each test works in a directory of its own, removed afterwards.
class EvalProgram : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-eval-test"); }

    // Runs the program with the arguments (paths relative to the test's
    // directory) and sInput on standard input.
    Outcome Run(const std::string& sArgs, const std::string& sInput = "")
    {
        WriteFile(Path("stdin"), sInput);
        const std::string sCommand = "cd '" + m_sDir + "' && '" QUORVEL_EVAL_PATH "' " + sArgs
                                   + " <stdin >stdout 2>stderr";
        const int iRaw = std::system(sCommand.c_str());
        Outcome outcome;
        outcome.iStatus = WIFEXITED(iRaw) ? WEXITSTATUS(iRaw) : -1;
        outcome.sOut = ReadFile(Path("stdout"));
        outcome.sErr = ReadFile(Path("stderr"));
        return outcome;
    }
};

// An assignment, a definition, a blank line, a call, a line that does not
// parse, a refused constant, a comma and a CRLF line ending.
const char s_szSession[] =
    "x = 2+3\n"
    "f(y) = y*2+3*4\n"
    " \t\n"
    "f(x)\n"
    "2 3\n"
    "pi = 3\n"
    "x*1,5\r\n"
    "\r\n";
}

TEST_F(EvalProgram, SessionPrintsAcceptedLinesAndReportsFailures)
{
    const Outcome outcome = Run("", s_szSession);
    EXPECT_EQ(outcome.sOut,
              "x = 2+3 = 5\n"
              "f(y) = y*2+3*4 = y*2+12\n"
              "f(x) = 22\n"
              "x*1.5 = 7.5\n");
    EXPECT_EQ(outcome.sErr,
              "quorvel-eval: stdin:5: does not parse: 2 3\n"
              "quorvel-eval: stdin:6: pi is a constant and cannot be assigned\n");
    EXPECT_EQ(outcome.iStatus, 1);
}

TEST_F(EvalProgram, ModeChangesHowNumbersAreWritten)
{
    const Outcome hex = Run("--mode hexadecimal", s_szSession);
    EXPECT_EQ(hex.sOut,
              "x = 0x2+0x3 = 0x5\n"
              "f(y) = y*0x2+0x3*0x4 = y*0x2+0xc\n"
              "f(x) = 0x16\n"
              "x*0x1.8 = 0x7.8\n");
    EXPECT_EQ(hex.iStatus, 1);

    const Outcome mixed = Run("--mode=mixed", "0x10\n0b101 + 1\n1/3\n");
    EXPECT_EQ(mixed.sOut, "0x10 = 0x10\n0b101+1 = 6\n1/3 = 0.3333333333\n");
    EXPECT_EQ(mixed.iStatus, 0);

    EXPECT_EQ(Run("--mode binary", "5\n").sOut, "0b101 = 0b101\n");
    EXPECT_EQ(Run("--mode decimal", "1e20\n").sOut, "1e+020 = 1e+020\n");
}

// Names carry over from one file to the next; messages name the file.
TEST_F(EvalProgram, FilesAreReadInOrder)
{
    WriteFile(Path("one.txt"), "a = 7\ng(t) = t - a\n");
    WriteFile(Path("two.txt"), "g(a)\ne(x) = x\nsin(\n");
    const Outcome outcome = Run("one.txt two.txt", "ignored\n");
    EXPECT_EQ(outcome.sOut, "a = 7 = 7\ng(t) = t-a = t-a\ng(a) = 0\n");
    EXPECT_EQ(outcome.sErr,
              "quorvel-eval: two.txt:2: e is a constant and cannot be defined as a function\n"
              "quorvel-eval: two.txt:3: does not parse: sin(\n");
    EXPECT_EQ(outcome.iStatus, 1);

    EXPECT_EQ(Run("one.txt -", "a*2\n").sOut, "a = 7 = 7\ng(t) = t-a = t-a\na*2 = 14\n");
}

// Bytes the language has no use for fail their line; the line is read whole,
// and a message shows no more than the first 60 bytes of it.
TEST_F(EvalProgram, OddBytesFailTheirLineOnly)
{
    const std::string sInput = "2*\xc3\xa9\n" + std::string(100000, ' ') + "7*6\n" + "1+" + std::string(70, '(') + "\n";
    const Outcome outcome = Run("", sInput);
    EXPECT_EQ(outcome.sOut, "7*6 = 42\n");
    EXPECT_EQ(outcome.sErr,
              "quorvel-eval: stdin:1: does not parse: 2*\\xc3\\xa9\n"
              "quorvel-eval: stdin:3: does not parse: 1+" + std::string(58, '(') + "...\n");
    EXPECT_EQ(outcome.iStatus, 1);
}

// A NUL byte marks binary data: the lines before it count, the rest of that
// input is skipped with one message, and the next file is read as usual.
TEST_F(EvalProgram, BinaryDataStopsItsInput)
{
    WriteFile(Path("junk.bin"), std::string("1+1\n2+\0\n3+3\n", 13));
    WriteFile(Path("good.txt"), "4+4\n");
    const Outcome outcome = Run("junk.bin good.txt");
    EXPECT_EQ(outcome.sOut, "1+1 = 2\n4+4 = 8\n");
    EXPECT_EQ(outcome.sErr, "quorvel-eval: junk.bin:2: binary data (a NUL byte); the rest is skipped\n");
    EXPECT_EQ(outcome.iStatus, 1);
}

TEST_F(EvalProgram, CleanRunExitsWithZero)
{
    const Outcome outcome = Run("", "1+2\n\n");
    EXPECT_EQ(outcome.sOut, "1+2 = 3\n");
    EXPECT_EQ(outcome.sErr, "");
    EXPECT_EQ(outcome.iStatus, 0);
    EXPECT_EQ(Run("", "").iStatus, 0);
}

// Usage errors and unreadable files exit with 2; --help prints the usage.
TEST_F(EvalProgram, UsageAndReadErrors)
{
    const struct { const char* sArgs; int iStatus; const char* sErrStart; } rows[] = {
        {"--mode octal", 2, "quorvel-eval: unknown mode 'octal'\nusage: "},
        {"--mode", 2, "quorvel-eval: --mode needs a value\nusage: "},
        {"--verbose", 2, "quorvel-eval: unknown option '--verbose'\nusage: "},
        {"missing.txt", 2, "quorvel-eval: cannot read missing.txt: "},
        {".", 2, "quorvel-eval: cannot read .: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sArgs);
        const Outcome outcome = Run(row.sArgs, "1\n");
        EXPECT_EQ(outcome.iStatus, row.iStatus);
        EXPECT_EQ(outcome.sErr.compare(0, std::string(row.sErrStart).size(), row.sErrStart), 0) << outcome.sErr;
    }

    const Outcome help = Run("--help");
    EXPECT_EQ(help.iStatus, 0);
    EXPECT_EQ(help.sOut.compare(0, 7, "usage: "), 0);
    EXPECT_EQ(help.sErr, "");

    // A missing file does not stop the others.
    WriteFile(Path("good.txt"), "2+2\n");
    const Outcome partial = Run("missing.txt good.txt");
    EXPECT_EQ(partial.sOut, "2+2 = 4\n");
    EXPECT_EQ(partial.iStatus, 2);
}

namespace
{
// The first line where two texts differ, as "line N: got ... expected ...",
// or empty when they are the same to the byte.
std::string FirstDifference(const std::string& sGot, const std::string& sExpected)
{
    std::size_t iStart = 0;
    for (long iLine = 1;; ++iLine) {
        const std::size_t iGotEnd = sGot.find('\n', iStart);
        const std::size_t iExpectedEnd = sExpected.find('\n', iStart);
        const std::string sGotLine = sGot.substr(iStart, iGotEnd - iStart);
        const std::string sExpectedLine = sExpected.substr(iStart, iExpectedEnd - iStart);
        if (sGotLine != sExpectedLine || iGotEnd != iExpectedEnd)
            return "line " + std::to_string(iLine) + ": got '" + sGotLine + "' expected '" + sExpectedLine + "'";
        if (iGotEnd == std::string::npos)
            return "";
        iStart = iGotEnd + 1;
    }
}
}

// Thousands of lines of the benchmark's mix and of numbers whose ten digits
// are easy to get wrong, against the output stored before the engine was made
// faster (tests/eval/mixed/generate.sh tells how they were made).
TEST_F(EvalProgram, MixedLinesPrintAsStored)
{
    const std::string sDir = QUORVEL_SOURCE_DIR "/tests/eval/mixed/";
    for (const char* pszMode : {"decimal", "hexadecimal"}) {
        SCOPED_TRACE(pszMode);
        const std::string sExpected = ReadFile(sDir + pszMode + ".expected");
        ASSERT_FALSE(sExpected.empty());
        const Outcome outcome = Run(std::string("--mode ") + pszMode + " '" + sDir + "input.txt'");
        EXPECT_EQ(FirstDifference(outcome.sOut, sExpected), "");
        EXPECT_EQ(outcome.sErr, "");
        EXPECT_EQ(outcome.iStatus, 0);
    }
}
