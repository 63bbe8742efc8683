// Notes and headings in everything File > Export and Ctrl+Shift+C write: the
// text file, LaTeX, MathML, the web page and the pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "formats/TexCheck.h"
#include "formats/Documents.h"
#include "formats/LatexWriter.h"
#include "formats/ListExport.h"
#include "formats/MarkupCheck.h"
#include "formats/MathmlWriter.h"
#include "language/LineEvaluation.h"
#include "language/SymbolTable.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"
#include "render/RecordingDraw.h"

namespace
{
// The characters that LaTeX and XML read as markup, and UTF-8.
const char s_szAwkward[] = "a_b & {c} 100% #1 ~x^2 \\ <i>\"it's\"</i> Grüße €";

// Lines 4 to 1: a heading, two lines with notes, and one without being typed.
class NotesExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Enter("# Rent");
        Enter("rent = 1450*12 # a year");
        Enter(std::string("1/4 # ") + s_szAwkward);
        m_List.SetCurrentEntry(Entry("2"));
    }

    CExpressionEntry* Entry(const std::string& sLine)
    {
        EnteredLine line = EnterLine(m_Symbols, sLine);
        EXPECT_TRUE(line.m_iStatus == EntryAccepted || line.m_iStatus == EntryHeading) << sLine;
        return new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release(), line.m_sNote);
    }
    void Enter(const std::string& sLine)
    {
        m_List.SetCurrentEntry(Entry(sLine));
        m_List.PushBlankLine();
    }

    CSymbolTable m_Symbols;
    CFormulaList m_List;
};
} // namespace

TEST_F(NotesExport, TextFileHasTheNoteAfterTheResult)
{
    EXPECT_EQ(ExportDocument(m_List, ExportText),
              std::string("# Rent\nrent = 1450*12 = 17400  # a year\n1/4 = 0.25  # ") + s_szAwkward + "\n2 = 2\n");
}

TEST_F(NotesExport, LatexAndMarkupWriteTheNoteAsText)
{
    EXPECT_EQ(LatexText(s_szAwkward), "a\\_b \\& \\{c\\} 100\\% \\#1 \\textasciitilde{}x\\textasciicircum{}2 "
                                      "\\textbackslash{} <i>\"it's\"</i> Grüße €");
    const std::string sLatex = ExportDocument(m_List, ExportLatex);
    EXPECT_NE(sLatex.find("\\medskip\\noindent Rent\n"), std::string::npos) << sLatex;
    EXPECT_NE(sLatex.find("\\mathit{rent} = 1450 \\cdot 12 = 17400\\qquad\\text{a year}"), std::string::npos) << sLatex;
    EXPECT_NE(sLatex.find("\\text{" + LatexText(s_szAwkward) + "}"), std::string::npos);

    const std::string sPage = ExportDocument(m_List, ExportHtml);
    EXPECT_EQ(MarkupCheck::Problems(sPage), "");
    EXPECT_NE(sPage.find(">Rent</td></tr>"), std::string::npos) << sPage;
    EXPECT_NE(sPage.find(">a year</span>"), std::string::npos) << sPage;
    EXPECT_NE(sPage.find(XmlEscaped(s_szAwkward)), std::string::npos);
    EXPECT_EQ(sPage.find("<i>"), std::string::npos);

    // Ctrl+Shift+C takes a note and a heading along
    struct Row { int iLine; std::string sLatex; std::string sMathmlText; };
    const Row rows[] = {
        {4, "\\text{Rent}", "<mtext>Rent</mtext>"},
        {3, "\\mathit{rent} = 1450 \\cdot 12 = 17400\\qquad\\text{a year}", "<mtext>a year</mtext>"},
        {1, "2 = 2", "<mn>2</mn><mo>=</mo><mn>2</mn></mrow>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iLine);
        m_List.ClearSelection();
        for (int i = 0; i < row.iLine; ++i)
            m_List.SelectOlder();
        const CExpressionEntry* pCopied = LineToCopy(m_List);
        ASSERT_NE(pCopied, nullptr);
        EXPECT_EQ(CopiedLatex(*pCopied), row.sLatex);
        const std::string sHtml = CopiedHtml(*pCopied);
        EXPECT_EQ(MarkupCheck::Problems(sHtml), "");
        EXPECT_NE(sHtml.find(row.sMathmlText), std::string::npos) << sHtml;
    }
}

// The pictures make each line wide enough for its note too.
TEST_F(NotesExport, PicturesDrawTheNotesUncut)
{
    CRecordingDraw draw;
    CListPicture picture(ExportedEntries(m_List));
    const Vector2d vSize = picture.Layout(&draw, 16);
    draw.Clear();
    picture.Draw(&draw, 0.0f, vSize.y);
    EXPECT_TRUE(draw.Calls("Clip").empty()) << draw.Dump();
    EXPECT_EQ(draw.Text("Rent").iFontSize, 12);
    EXPECT_EQ(draw.Text(s_szAwkward).iFontSize, 12);
    // the longest note ends half a font size before " = "
    const float fNoteEnd = draw.Text(s_szAwkward).vArgs[0] + CRecordingDraw::CharRule(s_szAwkward, 12).x;
    EXPECT_LE(fNoteEnd + 8, draw.Text(" = ", 1).vArgs[0]);
}

// A document with notes full of LaTeX's special characters compiles. make
// deps installs pdflatex; the test is skipped only where it could not.
TEST_F(NotesExport, LatexDocumentWithNotesCompiles)
{
    const std::string sMissing = PdflatexMissing();
    if (!sMissing.empty())
        GTEST_SKIP() << sMissing;
    CTempFolder folder;
    folder.CreateFolder("quorvel-notes-pdflatex");
    std::string sLog;
    EXPECT_TRUE(PdflatexCompiles(folder, "notes", ExportDocument(m_List, ExportLatex), sLog)) << sLog;
}

// KaTeX, which keeps to what LaTeX accepts, sets every copied line and
// heading with its note. make deps installs it; skipped only where it could not.
TEST_F(NotesExport, KatexAcceptsNotedLines)
{
    const std::string sMissing = KatexMissing();
    if (!sMissing.empty())
        GTEST_SKIP() << sMissing;
    std::string sLines;
    for (const char* pszLine : {"1+2 # a_b & {c} 100% #1 ~x^2 \\ <i>\"it's\"</i> Grüße", "# Costs & more: $ % ^ ~"}) {
        EnteredLine line = EnterLine(m_Symbols, pszLine);
        CExpressionEntry entry(line.m_pExpression.release(), line.m_pResult.release(), line.m_sNote);
        sLines += CopiedLatex(entry) + "\n";
    }
    CTempFolder folder;
    folder.CreateFolder("quorvel-katex-notes");
    std::string sOutput;
    EXPECT_TRUE(KatexAccepts(folder, sLines, sOutput)) << sOutput;
}
