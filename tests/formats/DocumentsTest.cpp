// Whole documents of lines: a LaTeX document and a web page, each holding the
// lines oldest first, standing on their own.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "formats/Documents.h"
#include "formats/MarkupCheck.h"
#include "formats/MathmlWriter.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"

namespace
{
// Lines entered in order on one table, kept as the window keeps its entries.
class Documents : public ::testing::Test
{
protected:
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    void Enter(const std::string& sLine)
    {
        EnteredLine line = EnterLine(m_Symbols, sLine);
        ASSERT_EQ(line.m_iStatus, EntryAccepted) << sLine;
        m_vLines.push_back(std::move(line));
    }

    std::vector<TypesetLine> Lines() const
    {
        std::vector<TypesetLine> vLines;
        for (const EnteredLine& line : m_vLines)
            vLines.push_back({line.m_pExpression.get(), line.m_pResult.get()});
        return vLines;
    }

    CSymbolTable m_Symbols;
    std::vector<EnteredLine> m_vLines;
};
} // namespace

TEST_F(Documents, LatexDocumentSetsEachLineInItsOwnDisplay)
{
    Enter("1+2");
    Enter("x = 1/2");
    EXPECT_EQ(LatexDocument(Lines()),
              "\\documentclass{article}\n"
              "\\usepackage{amsmath}\n"
              "\\begin{document}\n"
              "\\[\n"
              "1 + 2 = 3\n"
              "\\]\n"
              "\\[\n"
              "x = \\frac{1}{2} = 0.5\n"
              "\\]\n"
              "\\end{document}\n");
}

// One row per line, oldest first: the expression in the left cell, "=" and
// the result in the right one, as the window places them.
TEST_F(Documents, PageHasARowPerLine)
{
    Enter("f(x) = x^2/2");
    Enter("f(3)");
    const std::string sPage = HtmlPage(Lines());
    EXPECT_EQ(MarkupCheck::Problems(sPage), "");
    EXPECT_EQ(sPage.compare(0, 16, "<!DOCTYPE html>\n"), 0);

    std::size_t iAt = 0;
    for (const EnteredLine& line : m_vLines) {
        const std::string sRow = "<tr><td class=\"expression\"><math displaystyle=\"true\">"
                               + MathmlOf(*line.m_pExpression)
                               + "</math></td><td class=\"result\"><math displaystyle=\"true\"><mrow><mo>=</mo>"
                               + MathmlOf(*line.m_pResult) + "</mrow></math></td></tr>\n";
        iAt = sPage.find(sRow, iAt);
        ASSERT_NE(iAt, std::string::npos) << sRow;
    }
    std::size_t iRows = 0;
    for (std::size_t i = sPage.find("<tr>"); i != std::string::npos; i = sPage.find("<tr>", i + 1))
        ++iRows;
    EXPECT_EQ(iRows, m_vLines.size());
}

// The page is whole by itself: no script, nothing fetched, even with no lines.
TEST_F(Documents, PageLoadsNothing)
{
    for (const char* pszLine : {"", "sqrt(2)*0x10"}) {
        SCOPED_TRACE(pszLine);
        if (*pszLine)
            Enter(pszLine);
        const std::string sPage = HtmlPage(Lines());
        EXPECT_EQ(MarkupCheck::Problems(sPage), "");
        for (const char* pszLoads : {"<script", "<link", "<img", "<iframe", "src=", "href=", "url(", "@import", "//"})
            EXPECT_EQ(sPage.find(pszLoads), std::string::npos) << pszLoads;
    }
}

// A long list with every kind of line, in mixed mode so that typewriter and
// decimal numbers both occur, compiles with pdflatex as it is written. make
// deps installs pdflatex; the test is skipped only where it could not.
TEST_F(Documents, LatexDocumentCompiles)
{
    if (std::system("command -v pdflatex >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex is not installed";
    const char* const templates[] = {
        "%d/(%d+1)^2 + sqrt(%d)/7",       "(-%d)^2 - %d*(1/%d)",          "sin(%d)^2 + cosd(%d) - log2(%d)",
        "my_var%d = %d.5e-7",             "g%d(t) = t^%d/(t+%d) - -1",    "0x%x and 0b101 or %d // 3 %% 2",
        "-(%d^2)^2 + tand(%d) * ln(%d)",  "1/0 + %d",                     "0/0 * %d + %d - round(floor(%d))",
    };
    char szLine[200];
    for (int i = 1; i <= 300; ++i) {
        std::snprintf(szLine, sizeof szLine, templates[i % 9], i, i, i);
        Enter(szLine);
    }
    SetDisplayMode(ModeMixed);

    CTempFolder folder;
    folder.CreateFolder("quorvel-pdflatex");
    WriteFile(folder.Path("lines.tex"), LatexDocument(Lines()));
    const std::string sCommand = "cd '" + folder.m_sDir + "' && pdflatex -interaction=nonstopmode -halt-on-error"
                                 " -no-shell-escape lines.tex >out.txt 2>&1 </dev/null";
    EXPECT_EQ(std::system(sCommand.c_str()), 0) << ReadFile(folder.Path("out.txt"));
    EXPECT_EQ(ReadFile(folder.Path("lines.pdf")).compare(0, 5, "%PDF-"), 0);
}
