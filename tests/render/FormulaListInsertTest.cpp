// Taking lines out of the list and putting them back, as undo and the start-up
// replay of kept lines do.
#include "render/FormulaList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingDraw.h"
#include "expr/Number.h"
#include "language/LineEvaluation.h"
#include "language/SymbolTable.h"
#include "render/ExpressionEntry.h"

namespace {

std::unique_ptr<CExpressionEntry> Line(int iValue)
{
    return std::make_unique<CExpressionEntry>(new CNumber(CValue(iValue)), new CNumber(CValue(iValue)));
}

// The values of the lines from the current one up, "_" for a blank line, then
// the selection: "99 4 3 2 1 @3".
std::string StateOf(const CFormulaList& list)
{
    std::string s;
    for (int i = 1; i <= list.GetLineCount(); ++i)
        s += (i > 1 ? " " : "") + (list.GetLine(i) ? list.GetLine(i)->GetResult()->ToString() : std::string("_"));
    return s + " @" + std::to_string(list.GetSelectedLine());
}

// A line whose expression is a fraction: taller than the height of "5" that
// stands in for a line not yet measured, so that a wrong guess shows.
std::unique_ptr<CExpressionEntry> Fraction(CSymbolTable& symbols, int i)
{
    EnteredLine line = EnterLine(symbols, "1/(" + std::to_string(i) + "+1)");
    return std::make_unique<CExpressionEntry>(line.m_pExpression.release(), line.m_pResult.release());
}

// What a paint draws in a view 200 high, the scroll indicator (the last call) left out.
std::string DrawnInView(const CRecordingDraw& draw)
{
    std::string s;
    for (size_t i = 0; i + 1 < draw.m_vCalls.size(); ++i) {
        const DrawCall& call = draw.m_vCalls[i];
        if (call.sOp != "Text" || call.vArgs[1] < -30 || call.vArgs[1] > 200)
            continue;
        s += call.sText + "@" + std::to_string(call.vArgs[0]) + "," + std::to_string(call.vArgs[1]) + " ";
    }
    return s;
}

}  // namespace

// Each row selects a line (0: none), takes one out and puts it back; the selection stays on its line.
TEST(FormulaListInsert, TakeAndPutBack)
{
    struct Row { int iSelected; int iTake; const char* pszTaken; const char* pszAfterTake; int iInsert;
                 bool bSelect; const char* pszAfterInsert; };
    const Row rows[] = {
        {0, 3, "3", "99 4 2 1 @0", 3, false, "99 4 3 2 1 @0"},
        {3, 3, "3", "99 4 2 1 @3", 3, false, "99 4 3 2 1 @4"},   // on it: the next older line
        {5, 5, "1", "99 4 3 2 @4", 5, false, "99 4 3 2 1 @4"},   // the oldest: the new oldest
        {4, 2, "4", "99 3 2 1 @3", 2, false, "99 4 3 2 1 @4"},   // above it: moves down with its line
        {2, 4, "2", "99 4 3 1 @2", 4, true, "99 4 3 2 1 @4"},    // put back selected
        {0, 2, "4", "99 3 2 1 @0", 9, false, "99 3 2 1 4 @0"},   // past the oldest: becomes the oldest
        {0, 2, "4", "99 3 2 1 @0", 0, false, "99 4 3 2 1 @0"},   // before line 2: line 2
        // nothing to take: the current line, beyond the list
        {1, 1, "", "99 4 3 2 1 @1", 0, false, ""},
        {0, 6, "", "99 4 3 2 1 @0", 0, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iSelected) + " take " + std::to_string(row.iTake));
        // lines 1 to 4 entered, 99 being typed
        CFormulaList list;
        for (int i = 1; i <= 4; ++i) {
            list.SetCurrentEntry(Line(i).release());
            list.PushBlankLine();
        }
        list.SetCurrentEntry(Line(99).release());
        while (list.GetSelectedLine() < row.iSelected)
            list.SelectOlder();
        std::unique_ptr<CExpressionEntry> pTaken = list.TakeLine(row.iTake);
        EXPECT_EQ(pTaken ? pTaken->GetResult()->ToString() : "", row.pszTaken);
        EXPECT_EQ(StateOf(list), row.pszAfterTake);
        if (pTaken) {
            list.InsertLine(row.iInsert, std::move(pTaken), row.bSelect);
            EXPECT_EQ(StateOf(list), row.pszAfterInsert);
        }
    }
    // a blank line has no record to take
    CFormulaList list;
    list.PushBlankLine();
    list.PushBlankLine();
    EXPECT_EQ(list.TakeLine(2), nullptr);
}

// Thousands of lines put in at start-up are laid out only as they come into
// view, yet every line in view is drawn where the same lines entered one by
// one are drawn: at the newest line, scrolled up by the wheel, and at a
// selected old line.
TEST(FormulaListDeferred, LinesPutInAreLaidOutOnlyWhenTheyShow)
{
    CSymbolTable symbols;
    CFormulaList entered;
    CFormulaList put;
    const int iCount = 2000;
    for (int i = 1; i <= iCount; ++i) {
        // every third line is a fraction, the others as high as the guess
        entered.SetCurrentEntry(i % 3 ? Line(i).release() : Fraction(symbols, i).release());
        entered.PushBlankLine();
        put.InsertLine(2, i % 3 ? Line(i) : Fraction(symbols, i), false);
    }
    CRecordingDraw drawEntered;
    CRecordingDraw drawPut;
    entered.Paint(&drawEntered, 400, 200);
    put.Paint(&drawPut, 400, 200);
    EXPECT_EQ(DrawnInView(drawPut), DrawnInView(drawEntered));
    EXPECT_LT(drawPut.m_iExtentCalls * 50, drawEntered.m_iExtentCalls);

    for (int iSteps : {1, 5, 30}) {
        SCOPED_TRACE(iSteps);
        for (int i = 0; i < iSteps; ++i) {
            entered.Wheel(120, 120, 200);
            put.Wheel(120, 120, 200);
        }
        drawEntered.Clear();
        drawPut.Clear();
        entered.Paint(&drawEntered, 400, 200);
        put.Paint(&drawPut, 400, 200);
        EXPECT_EQ(DrawnInView(drawPut), DrawnInView(drawEntered));
    }

    for (int i = 0; i < 300; ++i) {
        entered.SelectOlder();
        put.SelectOlder();
    }
    drawEntered.Clear();
    drawPut.Clear();
    entered.Paint(&drawEntered, 400, 200);
    put.Paint(&drawPut, 400, 200);
    EXPECT_EQ(DrawnInView(drawPut), DrawnInView(drawEntered));
}
