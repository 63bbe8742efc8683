// What File > Export and Ctrl+Shift+C take from the list: the format a file
// name asks for, the line a copy takes, and the list drawn as one picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/Documents.h"
#include "formats/LatexWriter.h"
#include "formats/ListExport.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"
#include "render/RecordingDraw.h"
#include "style/Sizes.h"

namespace
{
CExpressionEntry* Entry(CSymbolTable& symbols, const std::string& sLine)
{
    EnteredLine line = EnterLine(symbols, sLine);
    EXPECT_EQ(line.m_iStatus, EntryAccepted) << sLine;
    return new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release());
}

// Lines 4 to 1: "1+2", a blank line, "5*2", and "7" being typed.
class ListExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_List.SetCurrentEntry(Entry(m_Symbols, "1+2"));
        m_List.PushBlankLine();
        m_List.PushBlankLine();
        m_List.SetCurrentEntry(Entry(m_Symbols, "5*2"));
        m_List.PushBlankLine();
        m_List.SetCurrentEntry(Entry(m_Symbols, "7"));
    }
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    CSymbolTable m_Symbols;
    CFormulaList m_List;
};

}  // namespace

TEST(ExportFormat, TheNameEndDecides)
{
    struct Row { const char* pszPath; ExportFormat format; };
    const Row rows[] = {
        {"/home/u/list.tex", ExportLatex},
        {"LIST.TEX", ExportLatex},
        {"page.html", ExportHtml},
        {"page.Htm", ExportHtml},
        {"list.svg", ExportSvg},
        {"list.png", ExportPng},
        // everything else is the text export
        {"list.txt", ExportText},
        {"list", ExportText},
        {"list.tex.txt", ExportText},
        {"list.svgz", ExportText},
        {"/home/u/.png", ExportText},          // a hidden file's whole name
        {"/home/u/shots.png/list", ExportText}, // a folder's name says nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszPath);
        EXPECT_EQ(ExportFormatOf(row.pszPath), row.format);
    }
}

TEST_F(ListExport, CopyTakesThePickedLineElseTheTypedOne)
{
    struct Row { int iUps; bool bTypedInvalid; const char* pszCopied; };
    const Row rows[] = {
        {0, false, "7"},
        {1, false, "7"},
        {2, false, "5*2"},
        {4, false, "1+2"},
        {3, false, nullptr},      // the blank line
        {0, true, nullptr},       // the typed line does not parse: its last good form is no formula of it
        {2, true, "5*2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iUps) + (row.bTypedInvalid ? " invalid" : ""));
        m_List.ClearSelection();
        for (int i = 0; i < row.iUps; ++i)
            m_List.SelectOlder();
        m_List.SetCurrentInvalid(row.bTypedInvalid);
        const CExpressionEntry* pCopied = LineToCopy(m_List);
        if (!row.pszCopied) {
            EXPECT_EQ(pCopied, nullptr);
            continue;
        }
        ASSERT_NE(pCopied, nullptr);
        EXPECT_EQ(pCopied->GetExpression()->ToString(), row.pszCopied);
        EXPECT_EQ(CopiedLatex(*pCopied), LatexLine(*pCopied->GetExpression(), *pCopied->GetResult()));
        EXPECT_NE(CopiedHtml(*pCopied).find("<math"), std::string::npos);
    }
}

TEST_F(ListExport, DocumentsHoldTheLinesOldestFirst)
{
    EXPECT_EQ(ExportDocument(m_List, ExportText), m_List.ExportText());
    EXPECT_EQ(ExportDocument(m_List, ExportText), "1+2 = 3\n5*2 = 10\n7 = 7\n");
    for (ExportFormat format : {ExportLatex, ExportHtml}) {
        const std::string sDocument = ExportDocument(m_List, format);
        std::vector<TypesetLine> vLines;
        for (const CExpressionEntry* pEntry : ExportedEntries(m_List))
            vLines.push_back({pEntry->GetExpression(), pEntry->GetResult()});
        ASSERT_EQ(vLines.size(), 3u);
        EXPECT_EQ(vLines[0].m_pExpression->ToString(), "1+2");
        EXPECT_EQ(sDocument, format == ExportLatex ? LatexDocument(vLines) : HtmlPage(vLines));
    }
}

// Extents follow the recording surface's rule: 9 pixels a character, 19 high, at 16 points.
TEST(ListPicture, LinesStackUncutAndUnmarked)
{
    CSymbolTable symbols;
    std::unique_ptr<CExpressionEntry> pShort(Entry(symbols, "2"));
    std::unique_ptr<CExpressionEntry> pWide(Entry(symbols, "777"));
    // left over from the canvas: a cut layout and a selection
    CRecordingDraw draw;
    pWide->Layout(&draw, 30.0f);
    pWide->SetResultSelected(true);
    pShort->SetInvalid(true);

    CListPicture picture({pShort.get(), pWide.get()});
    const Vector2d vSize = picture.Layout(&draw, 16);
    draw.Clear();
    picture.Draw(&draw, 0.0f, vSize.y);

    EXPECT_EQ(draw.TextSequence(), "2| = |2|777| = |777") << draw.Dump();
    EXPECT_TRUE(draw.Calls("Rectangle").empty()) << "no selection is drawn";
    // the wide line needs its parts and one pixel more: its expression ends a pixel before " = "
    const float fEquals = draw.Text(" = ", 1).vArgs[0];
    EXPECT_EQ(fEquals, g_fLeftMargin + 3 * 9 + 1);
    EXPECT_EQ(vSize.x, fEquals + 3 * 9 + 3 * 9 + g_fLeftMargin);
    // the results, drawn first in each line, end together at the right
    EXPECT_EQ(draw.Text("2", 0).vArgs[0] + 9, draw.Text("777", 0).vArgs[0] + 3 * 9);
    EXPECT_EQ(draw.Text("2", 0).vArgs[0] + 9, vSize.x - g_fLeftMargin);
    EXPECT_EQ(vSize.y, g_fLeftMargin + 19 + g_fLineGap + 19 + g_fLeftMargin);

    // a band draws the lines that reach into it
    draw.Clear();
    picture.Draw(&draw, 0.0f, g_fLeftMargin + 19);
    EXPECT_EQ(draw.TextSequence(), "2| = |2");
    draw.Clear();
    picture.Draw(&draw, g_fLeftMargin + 19 + g_fLineGap + 1, vSize.y);
    EXPECT_EQ(draw.TextSequence(), "777| = |777");
}
