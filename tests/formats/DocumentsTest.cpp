// Whole documents of lines: a LaTeX document and a web page, each holding the
// lines oldest first, standing on their own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "formats/TexCheck.h"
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
    const std::string sMissing = PdflatexMissing();
    if (!sMissing.empty())
        GTEST_SKIP() << sMissing;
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
    std::string sLog;
    EXPECT_TRUE(PdflatexCompiles(folder, "lines", LatexDocument(Lines()), sLog)) << sLog;
    EXPECT_EQ(ReadFile(folder.Path("lines.pdf")).compare(0, 5, "%PDF-"), 0);
}

namespace
{
// Measures the rendered boxes of a page and appends what it found to the page,
// where Chromium's dump of the document shows it. It goes into a copy of the
// page made for the test; the page itself has no script.
const char s_szMeasure[] = R"(<script>
(function () {
    const box = (element) => element.getBoundingClientRect();
    const bad = [];
    const maths = document.querySelectorAll("math");
    let notMath = 0;
    for (const math of maths)
        if (!getComputedStyle(math).display.includes("math"))
            notMath += 1;
    // numerator above the bar above the denominator, both inside the fraction
    const fracs = document.querySelectorAll("mfrac");
    for (const frac of fracs) {
        const [num, den] = frac.children;
        if (!(box(num).bottom < box(den).top && box(num).top >= box(frac).top - 0.5))
            bad.push("mfrac " + frac.textContent);
    }
    // the exponent after the base and raised above it
    const sups = document.querySelectorAll("msup");
    for (const sup of sups) {
        const [base, exponent] = sup.children;
        if (!(box(exponent).left >= box(base).right - 0.5 && box(exponent).bottom < box(base).bottom
              && box(exponent).top < box(base).top))
            bad.push("msup " + sup.textContent);
    }
    // the radical sign before the argument and its bar above it
    const roots = document.querySelectorAll("msqrt");
    for (const root of roots) {
        const argument = box(root.firstElementChild);
        if (!(argument.left > box(root).left + 2 && argument.top > box(root).top))
            bad.push("msqrt " + root.textContent);
    }
    const result = document.createElement("pre");
    result.id = "measured";
    result.textContent = "math " + maths.length + " notmath " + notMath + " mfrac " + fracs.length
        + " msup " + sups.length + " msqrt " + roots.length
        + " resources " + performance.getEntriesByType("resource").length + " bad " + bad.length
        + "\n" + bad.join("\n");
    document.body.appendChild(result);
})();
</script>
)";
} // namespace

// The page opened in headless Chromium shows every line as math: fractions
// stacked, exponents raised, radicals drawn, each line in two math cells, and
// nothing requested beyond the page. make deps installs Chromium; the test is
// skipped only where it could not.
TEST_F(Documents, BrowserRendersThePageAsMath)
{
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed";
    for (const char* pszLine : {"(1+2)/(3/4)", "2^3^2 + 2^(1/2)", "sqrt(1/4) * 0x10", "x = -(2^2) / sind(30)",
                                "f(t) = t^2/sqrt(t+1)", "f(x)"})
        Enter(pszLine);
    SetDisplayMode(ModeMixed);
    std::string sPage = HtmlPage(Lines());
    const std::size_t iEnd = sPage.find("</body>");
    ASSERT_NE(iEnd, std::string::npos);
    sPage.insert(iEnd, s_szMeasure);

    CTempFolder folder;
    folder.CreateFolder("quorvel-chromium");
    WriteFile(folder.Path("page.html"), sPage);
    // Chromium refuses to start as root inside its sandbox; a user keeps it
    const std::string sSandbox = geteuid() == 0 ? " --no-sandbox" : "";
    const std::string sCommand = "timeout 120 chromium --headless" + sSandbox + " --disable-gpu --disable-quic"
                                 " --disable-background-networking --disable-component-update --disable-sync"
                                 " --no-first-run --user-data-dir='" + folder.Path("profile") + "' --dump-dom 'file://"
                               + folder.Path("page.html") + "' >'" + folder.Path("dom.html") + "' 2>'"
                               + folder.Path("err.txt") + "' </dev/null";
    ASSERT_EQ(std::system(sCommand.c_str()), 0) << ReadFile(folder.Path("err.txt"));

    const std::string sDom = ReadFile(folder.Path("dom.html"));
    const std::size_t iMeasured = sDom.find("<pre id=\"measured\">");
    ASSERT_NE(iMeasured, std::string::npos) << sDom;
    const std::string sMeasured = sDom.substr(iMeasured + 19, sDom.find("</pre>", iMeasured) - iMeasured - 19);
    // 6 lines in two cells each; 7 fractions, 6 powers and 3 radicals, the
    // definition's body counted on both sides of its line
    EXPECT_EQ(sMeasured, "math 12 notmath 0 mfrac 7 msup 6 msqrt 3 resources 0 bad 0\n");
}
