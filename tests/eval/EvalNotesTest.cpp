// Notes, headings and ans through the built quorvel-eval, in every format.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"

namespace
{
class EvalNotes : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-eval-notes"); }

    // What the program prints for sInput on standard input; its errors go to m_sErr.
    std::string Run(const std::string& sArgs, const std::string& sInput)
    {
        WriteFile(Path("stdin"), sInput);
        const std::string sCommand = "cd '" + m_sDir + "' && '" QUORVEL_EVAL_PATH "' " + sArgs
                                   + " <stdin >stdout 2>stderr";
        const int iRaw = std::system(sCommand.c_str());
        m_iStatus = WIFEXITED(iRaw) ? WEXITSTATUS(iRaw) : -1;
        m_sErr = ReadFile(Path("stderr"));
        return ReadFile(Path("stdout"));
    }

    int m_iStatus = -1;
    std::string m_sErr;
};

// A heading, notes holding "=", "#", commas and UTF-8, a long note, ans
// after an expression, an assignment and a definition, a function that
// captured it, and the user's own ans.
const std::string s_sLong(4000, 'q');
const std::string s_sSession =
    "# Rent\n"
    "rent = 1450*12 # a year, 12 months = 1 year # really\n"
    "ans/12 # Grüße\n"
    "f(t) = t*ans\n"
    "ans # " + s_sLong + "\n"
    "3\n"
    "f(2)\n"
    "1+ # broken\n"
    "ans = 7\n"
    "10\n"
    "ans\n";
} // namespace

TEST_F(EvalNotes, TextPrintsTheNoteAfterTheResult)
{
    EXPECT_EQ(Run("", s_sSession),
              "# Rent\n"
              "rent = 1450*12 = 17400  # a year, 12 months = 1 year # really\n"
              "ans/12 = 1450  # Grüße\n"
              "f(t) = t*ans = t*ans\n"
              "ans = 1450  # " + s_sLong + "\n"
              "3 = 3\n"
              "f(2) = 2900\n"
              "ans = 7 = 7\n"
              "10 = 10\n"
              "ans = 7\n");
    EXPECT_EQ(m_sErr, "quorvel-eval: stdin:8: does not parse: 1+ # broken\n");
    EXPECT_EQ(m_iStatus, 1);
}

TEST_F(EvalNotes, AnsInEveryMode)
{
    const std::string sLines = "0x10\nans+1\nans\n";
    struct Row { const char* pszMode; const char* pszOut; };
    const Row rows[] = {
        {"decimal", "16 = 16\nans+1 = 17\nans = 17\n"},
        {"hexadecimal", "0x10 = 0x10\nans+0x1 = 0x11\nans = 0x11\n"},
        {"binary", "0b10000 = 0b10000\nans+0b1 = 0b10001\nans = 0b10001\n"},
        {"mixed", "0x10 = 0x10\nans+1 = 17\nans = 17\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszMode);
        EXPECT_EQ(Run(std::string("--mode ") + row.pszMode, sLines), row.pszOut);
        EXPECT_EQ(m_iStatus, 0);
    }
}

// LaTeX sets a note as text beside the line, MathML as an mtext after the
// result, and the page as text in the line's row; a heading is text alone.
TEST_F(EvalNotes, FormulaFormatsCarryTheNoteAsText)
{
    const std::string sLines = "# Costs & more\n1/2 # half_way <50%>\n";
    EXPECT_EQ(Run("--format latex", sLines),
              "\\text{Costs \\& more}\n"
              "\\frac{1}{2} = 0.5\\qquad\\text{half\\_way <50\\%>}\n");
    EXPECT_EQ(Run("--format mathml", sLines),
              "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mtext>Costs &amp; more</mtext>"
              "</math>\n"
              "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow><mfrac><mn>1</mn><mn>2</mn>"
              "</mfrac><mo>=</mo><mn>0.5</mn><mspace width=\"2em\"></mspace><mtext>half_way &lt;50%&gt;</mtext>"
              "</mrow></math>\n");
    const std::string sPage = Run("--format html", sLines);
    EXPECT_NE(sPage.find(">Costs &amp; more</td></tr>"), std::string::npos) << sPage;
    EXPECT_NE(sPage.find(">half_way &lt;50%&gt;</span></td>"), std::string::npos) << sPage;
    EXPECT_EQ(m_iStatus, 0);
}
