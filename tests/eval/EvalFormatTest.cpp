// quorvel-eval --format: each accepted line in LaTeX or MathML, or all of them
// as one web page; messages and exit status as in the text form.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"

namespace
{
// Runs the built evaluator through the shell and compares what it printed, its messages and its
// exit status with exact strings. A test passes Run an argument string and the text for standard
// input; Run leaves three files in the test's folder and hands their contents back as one Outcome.
// Files named in the arguments must be written before Run, and a further call in the same test
// overwrites the three files, so only the returned copies last.
struct Outcome
{
    int iStatus;
    std::string sOut;
    std::string sErr;
};

class EvalFormat : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-eval-format"); }

    Outcome Run(const std::string& sArgs, const std::string& sInput)
    {
        // Written even for empty input, so the program meets the end of its input at once instead
        // of waiting.
        WriteFile(Path("stdin"), sInput);
        // The cd acts in the child shell alone and makes relative file names resolve in the test's
        // folder. sArgs goes in unquoted so that the shell splits it into words; an argument
        // holding blanks would need its own quotes.
        const std::string sCommand = "cd '" + m_sDir + "' && '" QUORVEL_EVAL_PATH "' " + sArgs
                                   + " <stdin >stdout 2>stderr";
        const int iRaw = std::system(sCommand.c_str());
        // The status is the shell's; -1 means that the shell did not exit normally.
        return {WIFEXITED(iRaw) ? WEXITSTATUS(iRaw) : -1, ReadFile(Path("stdout")), ReadFile(Path("stderr"))};
    }
};

// A definition, a line that fails, and a call of the definition.
const char s_szSession[] = "f(y) = y/2\n2 3\nf(0x10)\n";
const char s_szMathml[] = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">";
} // namespace

TEST_F(EvalFormat, OneFormulaPerLine)
{
    const Outcome latex = Run("--format latex", s_szSession);
    // A definition prints its body twice, as entered and as stored. The call has 0x10, which is
    // 16, so 16/2 gives 8.
    EXPECT_EQ(latex.sOut, "f(y) = \\frac{y}{2} = \\frac{y}{2}\n"
                          "f\\left(16\\right) = 8\n");
    EXPECT_EQ(latex.sErr, "quorvel-eval: stdin:2: does not parse: 2 3\n");
    EXPECT_EQ(latex.iStatus, 1);

    // The "=" spelling of the option is used here, the separate word above.
    const Outcome mathml = Run("--format=mathml --mode hexadecimal", s_szSession);
    EXPECT_EQ(mathml.sOut,
              std::string(s_szMathml)
                  + "<mrow><mrow><mi>f</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>y</mi><mo>)</mo></mrow><mo>=</mo>"
                    "<mfrac><mi>y</mi><mn mathvariant=\"monospace\">0x2</mn></mfrac></mrow><mo>=</mo>"
                    "<mfrac><mi>y</mi><mn mathvariant=\"monospace\">0x2</mn></mfrac></mrow></math>\n"
                  + s_szMathml
                  + "<mrow><mrow><mi>f</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mn mathvariant=\"monospace\">0x10</mn>"
                    "<mo>)</mo></mrow></mrow><mo>=</mo><mn mathvariant=\"monospace\">0x8</mn></mrow></math>\n");
    EXPECT_EQ(mathml.iStatus, 1);
}

// The page comes whole at the end, one row per accepted line of every input,
// and an empty run still gives a page.
TEST_F(EvalFormat, HtmlIsOnePageOfAllLines)
{
    WriteFile(Path("one.txt"), "x = 1/4\n");
    // "-" names standard input, so x = 1/4 is known when sqrt(x) is read, and the result is 0.5.
    const Outcome page = Run("--format html one.txt -", "sqrt(x)\n");
    EXPECT_EQ(page.sOut.compare(0, 16, "<!DOCTYPE html>\n"), 0) << page.sOut;
    EXPECT_EQ(page.sOut.substr(page.sOut.size() - 8), "</html>\n");
    const std::size_t iFirst = page.sOut.find("<tr><td class=\"expression\"><math displaystyle=\"true\"><mrow><mi>x</mi>");
    const std::size_t iSecond = page.sOut.find("<tr><td class=\"expression\"><math displaystyle=\"true\"><msqrt>");
    EXPECT_NE(iFirst, std::string::npos);
    EXPECT_NE(iSecond, std::string::npos);
    EXPECT_LT(iFirst, iSecond);
    EXPECT_NE(page.sOut.find("<mo>=</mo><mn>0.5</mn></mrow></math></td></tr>"), std::string::npos);
    EXPECT_EQ(page.iStatus, 0);

    const Outcome empty = Run("--format html", "");
    EXPECT_EQ(empty.sOut.find("<tr>"), std::string::npos);
    EXPECT_NE(empty.sOut.find("</table>\n</body>\n</html>\n"), std::string::npos);
}

// Text stays the default, byte for byte.
TEST_F(EvalFormat, TextIsTheDefault)
{
    const Outcome plain = Run("", s_szSession);
    const Outcome text = Run("--format text", s_szSession);
    EXPECT_EQ(text.sOut, plain.sOut);
    // The literal keeps both runs from changing together unnoticed.
    EXPECT_EQ(text.sOut, "f(y) = y/2 = y/2\nf(16) = 8\n");
    EXPECT_EQ(text.sErr, plain.sErr);
    EXPECT_EQ(text.iStatus, plain.iStatus);
}

TEST_F(EvalFormat, UnknownFormatIsAUsageError)
{
    const struct { const char* pszArgs; const char* pszErrStart; } rows[] = {
        {"--format tex", "quorvel-eval: unknown format 'tex'\nusage: "},
        {"--format=", "quorvel-eval: unknown format ''\nusage: "},
        {"--format", "quorvel-eval: --format needs a value\nusage: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszArgs);
        const Outcome outcome = Run(row.pszArgs, "1\n");
        EXPECT_EQ(outcome.iStatus, 2);
        // "1" would evaluate, so empty output shows that the options are checked before any line
        // is printed.
        EXPECT_EQ(outcome.sOut, "");
        // Only the start is compared, because the usage text follows it.
        EXPECT_EQ(outcome.sErr.compare(0, std::string(row.pszErrStart).size(), row.pszErrStart), 0) << outcome.sErr;
    }
}
