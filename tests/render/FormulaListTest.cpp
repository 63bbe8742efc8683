#include "render/FormulaList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RecordingDraw.h"
#include "expr/BinaryExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "render/ExpressionEntry.h"

namespace {

// A line "n = n": at font size 16 every part of it is 19 high in the recording surface.
CExpressionEntry* Line(int iValue)
{
    return new CExpressionEntry(new CNumber(CValue(iValue)), new CNumber(CValue(iValue)));
}

// Enters lines 1..iCount in order, then leaves the current line blank or a preview of 99.
void Enter(CFormulaList& list, int iCount, bool bPreview)
{
    for (int i = 1; i <= iCount; ++i) {
        list.SetCurrentEntry(Line(i));
        list.PushBlankLine();
    }
    if (bPreview)
        list.SetCurrentEntry(Line(99));
}

// The selected line's number, value and part, "3:2/result", or "none".
std::string SelectionOf(const CFormulaList& list)
{
    if (!list.HasSelection())
        return "none";
    CExpr* pSelected = list.GetSelected();
    return std::to_string(list.GetSelectedLine()) + ":" + (pSelected ? pSelected->ToString() : "blank") +
           (list.GetSelectedPart() == 0 ? "/expression" : "/result");
}

class FormulaList : public ::testing::Test
{
protected:
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    void Enter(int iCount, bool bPreview) { ::Enter(m_List, iCount, bPreview); }
    std::string Selection() const { return SelectionOf(m_List); }

    // Entered lines "expr = res" with the parts of the worked line: the
    // expression 50 wide, " = " 20 and the result 30, all 19 high.
    void EnterWorkedLines(int iCount)
    {
        m_Draw.SetExtent("expr", 16, 50, 19);
        m_Draw.SetExtent("res", 16, 30, 19);
        m_Draw.SetExtent(" = ", 16, 20, 19);
        for (int i = 0; i < iCount; ++i) {
            m_List.SetCurrentEntry(new CExpressionEntry(new CVar("expr"), new CVar("res")));
            m_List.PushBlankLine();
        }
    }

    // The line and part under a window point, "2/result", or "none".
    std::string HitAt(float fX, float fY) const
    {
        const CFormulaList::Hit hit = m_List.HitTest(fX, fY);
        if (hit.m_iLine == 0)
            return "none";
        return std::to_string(hit.m_iLine) + (hit.m_iPart == PartExpression ? "/expression" : "/result");
    }

    void Paint(float fWidth = 400, float fHeight = 200)
    {
        m_Draw.Clear();
        m_List.Paint(&m_Draw, fWidth, fHeight);
    }

    // The value of the line drawn with its " = " at window y, one per line drawn, bottom-up.
    std::vector<float> EqualsSignsY() const
    {
        std::vector<float> v;
        for (const DrawCall& call : m_Draw.Texts())
            if (call.sText == " = ")
                v.push_back(call.vArgs[1]);
        return v;
    }

    CFormulaList m_List;
    CRecordingDraw m_Draw;
};

}  // namespace

// Client 400 x 200, twenty lines of 19 (slots of 29), no blank line.
TEST_F(FormulaList, WorkedExample)
{
    Enter(19, true);
    Paint();
    EXPECT_EQ(m_List.GetContentHeight(), 20 * (19 + 10));
    EXPECT_EQ(m_List.GetScroll(), 580 - 200);
    // the newest line's bottom at 200, the next at 171; " = " is centred on each
    const std::vector<float> vEquals = EqualsSignsY();
    ASSERT_GE(vEquals.size(), 2u);
    EXPECT_EQ(vEquals[0], 200 - 19);
    EXPECT_EQ(vEquals[1], 171 - 19);
    const std::vector<DrawCall> vIndicator = m_Draw.Calls("LineRound");
    ASSERT_EQ(vIndicator.size(), 1u);
    EXPECT_FLOAT_EQ(vIndicator[0].vArgs[0], 400 - 5 - 2.5f);
    EXPECT_FLOAT_EQ(vIndicator[0].vArgs[1], 380.0f / 580.0f * 200.0f);
    EXPECT_FLOAT_EQ(vIndicator[0].vArgs[3], 200 - 5);
    EXPECT_EQ(vIndicator[0].vArgs[4], 5);

    // Line 10: bottom 580 - 9 * 29 = 319, its slot's top 290 becomes the view's top.
    for (int i = 0; i < 10; ++i)
        m_List.SelectOlder();
    Paint();
    EXPECT_EQ(m_List.GetScroll(), 290);
    // Selecting the newest line again scrolls down until its bottom is the view's.
    for (int i = 0; i < 9; ++i)
        m_List.SelectNewer();
    Paint();
    EXPECT_EQ(m_List.GetScroll(), 380);
}

TEST_F(FormulaList, FewLinesSitAtTheBottom)
{
    Enter(2, false);
    Paint(400, 500);
    const float fContent = 2 * 29 + (19 + 10);  // two lines and the blank current line
    EXPECT_EQ(m_List.GetContentHeight(), fContent);
    EXPECT_EQ(m_List.GetScroll(), fContent - 500);
    // the blank current line takes the bottom slot; the newest entered line sits on it
    EXPECT_EQ(EqualsSignsY(), (std::vector<float>{500 - 29 - 19, 500 - 2 * 29 - 19}));
    EXPECT_TRUE(m_Draw.Calls("LineRound").empty());

    const float fScroll = m_List.GetScroll();
    m_List.Wheel(120, 120, 500);
    m_List.Drag(true, 100, 500);
    m_List.Drag(true, 300, 500);
    EXPECT_EQ(m_List.GetScroll(), fScroll);
}

// One event moves one step of the height of "5" plus the gap, towards older
// lines when turned up; less than a notch does nothing.
TEST_F(FormulaList, WheelStepsAndStopsAtTheEnds)
{
    Enter(19, true);
    Paint();
    const float fStep = 19 + 10;
    struct Row { int iRotation; int iDelta; bool bRedraw; float fScroll; };
    const Row rows[] = {
        {120, 120, true, 380 - fStep},
        {360, 120, true, 380 - 2 * fStep},   // several notches, still one step
        {60, 120, false, 380 - 2 * fStep},
        {120, 0, false, 380 - 2 * fStep},
        {-120, 120, true, 380 - fStep},
        {-120, 120, true, 380},
        {-120, 120, true, 380},               // already at the newest line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iRotation);
        EXPECT_EQ(m_List.Wheel(row.iRotation, row.iDelta, 200), row.bRedraw);
        EXPECT_EQ(m_List.GetScroll(), row.fScroll);
    }
    for (int i = 0; i < 20; ++i)
        m_List.Wheel(120, 120, 200);
    EXPECT_EQ(m_List.GetScroll(), 0);
}

TEST_F(FormulaList, DragMovesTheContentWithTheMouse)
{
    Enter(19, true);
    Paint();
    EXPECT_TRUE(m_List.Drag(true, 100, 200));     // starts the drag
    EXPECT_EQ(m_List.GetScroll(), 380);
    EXPECT_TRUE(m_List.Drag(true, 130, 200));     // down by 30: older lines come into view
    EXPECT_EQ(m_List.GetScroll(), 350);
    EXPECT_TRUE(m_List.Drag(true, 60, 200));      // the end of the content stops it
    EXPECT_EQ(m_List.GetScroll(), 380);
    EXPECT_FALSE(m_List.Drag(false, 60, 200));
    EXPECT_TRUE(m_List.Drag(true, 0, 200));       // a new drag starts where the view is
    EXPECT_EQ(m_List.GetScroll(), 380);
    EXPECT_TRUE(m_List.Drag(true, 1000, 200));
    EXPECT_EQ(m_List.GetScroll(), 0);

    // A new preview snaps back to the newest line; a line that stops parsing does not.
    m_List.SetCurrentInvalid(true);
    Paint();
    EXPECT_EQ(m_List.GetScroll(), 0);
    m_List.SetCurrentEntry(Line(7));
    Paint();
    EXPECT_EQ(m_List.GetScroll(), 380);
}

// Three entered lines (1, 2, 3 from the oldest); the current line is blank or a preview of 99.
TEST_F(FormulaList, SelectionWalk)
{
    struct Row { bool bPreview; const char* pszKeys; const char* pszSelection; };
    const Row rows[] = {
        {false, "", "none"},
        {false, "U", "2:3/result"},                 // the blank current line is passed over
        {false, "UL", "2:3/expression"},
        {false, "ULU", "3:2/expression"},           // Up keeps the chosen part
        {false, "ULUR", "3:2/result"},
        {false, "UUUUUU", "4:1/result"},            // stops at the oldest line
        {false, "UD", "1:blank/result"},            // down to the blank current line
        {false, "UDD", "none"},
        {false, "UUD", "2:3/result"},
        {false, "UUE", "none"},
        {true, "U", "1:99/result"},                 // with text, the line being typed first
        {true, "UL", "1:99/expression"},
        {true, "ULU", "2:3/expression"},
        {true, "ULUD", "1:99/expression"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.bPreview ? "preview " : "blank ") + row.pszKeys);
        CFormulaList list;
        ::Enter(list, 3, row.bPreview);
        for (const char* p = row.pszKeys; *p; ++p) {
            switch (*p) {
            case 'U': list.SelectOlder(); break;
            case 'D': list.SelectNewer(); break;
            case 'L': list.SelectExpressionPart(); break;
            case 'R': list.SelectResultPart(); break;
            case 'E': list.ClearSelection(); break;
            }
        }
        EXPECT_EQ(SelectionOf(list), row.pszSelection);
    }
}

TEST_F(FormulaList, OnlyTheBlankCurrentLineCanBeSelectedButGivesNothing)
{
    m_List.SelectOlder();
    EXPECT_TRUE(m_List.HasSelection());
    EXPECT_EQ(m_List.GetSelected(), nullptr);
    EXPECT_FALSE(m_List.DeleteSelected());
    EXPECT_FALSE(m_List.HasSelection());
    EXPECT_EQ(m_List.GetLineCount(), 1);
}

TEST_F(FormulaList, DeleteSelected)
{
    Enter(4, true);  // lines: 99 (current), 4, 3, 2, 1
    auto values = [this] {
        std::string s;
        for (int i = 1; i <= m_List.GetLineCount(); ++i)
            s += m_List.GetLine(i) ? m_List.GetLine(i)->GetResult()->ToString() : "_";
        return s;
    };

    // the oldest line: the new oldest is selected
    for (int i = 0; i < 5; ++i)
        m_List.SelectOlder();
    EXPECT_TRUE(m_List.DeleteSelected());
    EXPECT_EQ(values(), "99432");
    EXPECT_EQ(Selection(), "4:2/result");

    // a middle line: the same number now names the next older line
    m_List.SelectNewer();
    m_List.SelectNewer();
    EXPECT_EQ(Selection(), "2:4/result");
    EXPECT_TRUE(m_List.DeleteSelected());
    EXPECT_EQ(values(), "9932");
    EXPECT_EQ(Selection(), "2:3/result");

    // the current line is never deleted
    m_List.SelectNewer();
    EXPECT_FALSE(m_List.DeleteSelected());
    EXPECT_EQ(values(), "9932");
    EXPECT_EQ(Selection(), "none");
    EXPECT_FALSE(m_List.DeleteSelected());
}

TEST_F(FormulaList, FontSizeIsClamped)
{
    const int rows[][2] = {{100, 48}, {49, 48}, {48, 48}, {16, 16}, {4, 4}, {3, 4}, {-7, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        m_List.SetFontSize(row[0]);
        EXPECT_EQ(m_List.GetFontSize(), row[1]);
    }
}

// The cached line heights rest on this: a line is as high as its tallest part, whatever the width.
TEST_F(FormulaList, LineHeightDoesNotDependOnTheWidth)
{
    CExpressionEntry* pEntry = Line(12345);
    pEntry->Layout(&m_Draw, 1000);
    const float fWide = pEntry->GetSize().y;
    pEntry->Layout(&m_Draw, 20);
    EXPECT_EQ(pEntry->GetSize().y, fWide);
    delete pEntry;
}

// What reaches a view 200 high: each drawing call that touches it, with the
// colour role and font size in force, in order.
static std::string CallsInView(const CRecordingDraw& draw)
{
    std::string s;
    std::string sRole = "none";
    for (const DrawCall& call : draw.m_vCalls) {
        const std::vector<float>& a = call.vArgs;
        float fTop = 0, fBottom = 0;
        if (call.sOp == "Text") {
            fTop = a[1];
            fBottom = a[1] + CRecordingDraw::CharRule(call.sText.c_str(), call.iFontSize).y;
        } else if (call.sOp == "Rectangle") {
            fTop = a[1];
            fBottom = a[1] + a[3];
        } else if (call.sOp == "Line" || call.sOp == "LineFlat" || call.sOp == "LineRound") {
            fTop = std::min(a[1], a[3]);
            fBottom = std::max(a[1], a[3]);
        } else if (call.sOp == "Circle") {
            fTop = a[1] - a[2];
            fBottom = a[1] + a[2];
        } else {
            if (call.sOp == "Default" || call.sOp == "Selected" || call.sOp == "SelectionBackground" ||
                call.sOp == "Invalid")
                sRole = call.sOp;
            continue;
        }
        if (fBottom < 0 || fTop > 200)
            continue;
        s += sRole + "@" + std::to_string(call.iFontSize) + " " + call.sOp + " \"" + call.sText + "\"";
        for (float f : a)
            s += " " + std::to_string(f);
        s += "\n";
    }
    return s;
}

// Lines outside the view are neither laid out again nor drawn, yet every
// call that reaches the view is the one of laying out and drawing everything.
TEST_F(FormulaList, PaintingOnlyTheViewDrawsWhatPaintingEverythingDraws)
{
    Enter(999, true);
    m_List.SelectOlder();
    m_List.SelectOlder();
    // at the newest line, after scrolling into the middle, and at the top
    for (int iWheelSteps : {0, 300, 2000}) {
        SCOPED_TRACE(iWheelSteps);
        for (int i = 0; i < iWheelSteps; ++i)
            m_List.Wheel(120, 120, 200);
        m_List.SetDrawEverything(true);
        Paint();
        const std::string sEverything = CallsInView(m_Draw);
        const float fScroll = m_List.GetScroll();
        m_List.SetDrawEverything(false);
        Paint();
        EXPECT_EQ(m_List.GetScroll(), fScroll);
        EXPECT_LT(EqualsSignsY().size(), 12u);
        EXPECT_EQ(CallsInView(m_Draw), sEverything);
    }
}

// Over a paint the surface still shows, a repaint draws again only the rows
// where lines came, went, moved or changed their look, a blank slot (19 + 10)
// wider on each side for what a line draws past its box, and there every line
// that can reach them. Twenty lines of 19 in a view 200 high: line 1 at rows
// 181..200, line 2 at 152..171, line 3 at 123..142.
TEST_F(FormulaList, ARepaintOverAKeptPaintDrawsOnlyTheChangedRows)
{
    struct Row
    {
        const char* pszChange;
        std::function<void(CFormulaList&)> change;
        int iTop, iBottom;            // the band; 0, 0: nothing to draw
        std::vector<float> vEquals;   // the " = " of each line drawn, bottom-up
    };
    const Row rows[] = {
        {"nothing", [](CFormulaList&) {}, 0, 0, {}},
        {"a new preview", [](CFormulaList& list) { list.SetCurrentEntry(Line(98)); }, 181 - 29, 200,
         {181, 152, 123}},
        {"the preview drawn invalid", [](CFormulaList& list) { list.SetCurrentInvalid(true); }, 181 - 29, 200,
         {181, 152, 123}},
        {"the selection from line 1 to line 2",
         [](CFormulaList& list) {
             list.SelectOlder();
             list.SelectOlder();
         },
         152 - 29, 200, {181, 152, 123, 94}},
        {"a larger text", [](CFormulaList& list) { list.SetFontSize(20); }, 0, 200, {}},
        {"hexadecimal numbers", [](CFormulaList&) { SetDisplayMode(ModeHexadecimal); }, 0, 200, {}},
        {"the layouts forgotten", [](CFormulaList& list) { list.ForgetLayouts(); }, 0, 200, {}},
        {"a line entered", [](CFormulaList& list) { list.PushBlankLine(); }, 0, 200, {}},
    };
    Enter(19, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszChange);
        m_List.ClearSelection();
        Paint();
        row.change(m_List);
        m_Draw.Clear();
        const CFormulaList::Band band = m_List.PreparePaint(&m_Draw, 400, 200, true);
        EXPECT_EQ(band.m_iTop, row.iTop);
        EXPECT_EQ(band.m_iBottom, row.iBottom);
        m_Draw.Clear();
        m_List.FinishPaint(&m_Draw, band);
        const std::vector<float> vDrawn = EqualsSignsY();
        if (row.iBottom - row.iTop == 200) {
            Paint();   // the whole view, as a plain paint draws it
            EXPECT_EQ(vDrawn, EqualsSignsY());
        } else {
            EXPECT_EQ(vDrawn, row.vEquals);
        }
    }
}

// The content's height is kept from paint to paint while only the current
// line changes, and added up again after any other change: it is always the
// height that measuring every line afresh gives. Lines of 19 and fractions of
// two of them, in a few heights that no float adds up exactly.
TEST_F(FormulaList, TheContentHeightFollowsEveryChangeOfTheLines)
{
    auto fraction = [](int iValue) {
        return new CExpressionEntry(new CDivExpr(new CNumber(CValue(iValue)), new CNumber(CValue(3))),
                                    new CNumber(CValue(iValue)));
    };
    struct Row
    {
        const char* pszChange;
        std::function<void(CFormulaList&)> change;
    };
    const Row rows[] = {
        {"a preview", [](CFormulaList& list) { list.SetCurrentEntry(Line(5)); }},
        {"a taller one", [&](CFormulaList& list) { list.SetCurrentEntry(fraction(5)); }},
        {"a line entered", [](CFormulaList& list) { list.PushBlankLine(); }},
        {"a short preview again", [](CFormulaList& list) { list.SetCurrentEntry(Line(6)); }},
        {"an older line deleted",
         [](CFormulaList& list) {
             for (int i = 0; i < 3; ++i)
                 list.SelectOlder();
             list.DeleteSelected();
             list.ClearSelection();
         }},
        {"the newest older line taken", [](CFormulaList& list) { list.TakeLine(2); }},
        {"no selection", [](CFormulaList& list) { list.ClearSelection(); }},
        {"a larger text", [](CFormulaList& list) { list.SetFontSize(20); }},
        {"hexadecimal numbers", [](CFormulaList&) { SetDisplayMode(ModeHexadecimal); }},
    };
    for (int i = 1; i <= 60; ++i) {
        m_List.SetCurrentEntry(i % 3 ? Line(i) : fraction(i));
        m_List.PushBlankLine();
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszChange);
        Paint();
        row.change(m_List);
        Paint();
        const float fKept = m_List.GetContentHeight();
        m_List.SetDrawEverything(true);
        Paint();
        m_List.SetDrawEverything(false);
        EXPECT_EQ(fKept, m_List.GetContentHeight());
    }
}

// A repaint with nothing changed measures only the lines in view; a new font
// size or display mode measures every line again.
TEST_F(FormulaList, LineHeightsAreKeptUntilSizeOrModeChange)
{
    Enter(1000, false);
    Paint();
    const int iFirst = m_Draw.m_iExtentCalls;
    Paint();
    const int iAgain = m_Draw.m_iExtentCalls;
    EXPECT_LT(iAgain * 20, iFirst);

    m_List.SetFontSize(32);
    Paint();
    EXPECT_GT(m_Draw.m_iExtentCalls, 20 * iAgain);
    EXPECT_EQ(m_List.GetContentHeight(), 1000 * (38 + 10) + (38 + 10));

    SetDisplayMode(ModeHexadecimal);
    Paint();
    EXPECT_GT(m_Draw.m_iExtentCalls, 20 * iAgain);
}

// One "expression = result" line per record, oldest first, the line being
// typed last even while it is drawn invalid; blank lines and deleted lines give nothing.
TEST_F(FormulaList, ExportText)
{
    EXPECT_EQ(m_List.ExportText(), "");

    CSymbolTable symbols;
    for (const char* pszLine : {"255+1", "x = 2+3", "f(x) = x*2+3*4", "10 and 12", "f(x)"}) {
        EnteredLine line = EnterLine(symbols, pszLine);
        ASSERT_EQ(line.m_iStatus, EntryAccepted) << pszLine;
        m_List.SetCurrentEntry(new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release()));
        m_List.PushBlankLine();
    }
    m_List.SelectOlder();   // f(x), the newest line
    ASSERT_TRUE(m_List.DeleteSelected());
    const std::string sLines = "255+1 = 256\nx = 2+3 = 5\nf(x) = x*2+3*4 = x*2+12\n10 and 12 = 8\n";
    EXPECT_EQ(m_List.ExportText(), sLines);

    LineTrees preview = PreviewLine(symbols, "2*x");
    m_List.SetCurrentEntry(new CExpressionEntry(preview.m_pExpression.release(), preview.m_pResult.release()));
    m_List.SetCurrentInvalid(true);
    EXPECT_EQ(m_List.ExportText(), sLines + "2*x = 10\n");

    // only the numbers follow the display mode
    SetDisplayMode(ModeHexadecimal);
    EXPECT_EQ(m_List.ExportText(), "0xff+0x1 = 0x100\nx = 0x2+0x3 = 0x5\nf(x) = x*0x2+0x3*0x4 = x*0x2+0xc\n"
                                   "0xa and 0xc = 0x8\n0x2*x = 0xa\n");
}

// Three worked lines over the blank current line in a view of 400 x 200: their
// bottoms at 171, 142 and 113, the expression at x 5..55, " = " at 335..355 and
// the result at 355..385 (the line is 400 - 20 wide from x = 5).
TEST_F(FormulaList, HitTestFindsThePartUnderThePoint)
{
    EnterWorkedLines(3);
    Paint();
    struct Row { float fX; float fY; const char* pszHit; };
    const Row rows[] = {
        {6, 160, "2/expression"},
        {54.5f, 171 - 19, "2/expression"},     // the top edge belongs to the line
        {55, 160, "none"},                     // between the parts
        {5 + 380 - 30 - 20, 160, "2/result"},  // " = " counts as the result
        {5 + 380 - 30, 160, "2/result"},
        {384.5f, 170.5f, "2/result"},
        {385, 160, "none"},                    // the margin of the scroll indicator
        {4.5f, 160, "none"},
        {6, 171, "none"},                      // the gap above the next line's slot
        {6, 150, "none"},
        {6, 130, "3/expression"},
        {360, 100, "4/result"},
        {6, 190, "none"},                      // the blank current line
        {6, 50, "none"},                       // above every line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.fX) + ", " + std::to_string(row.fY));
        EXPECT_EQ(HitAt(row.fX, row.fY), row.pszHit);
    }

    // A changed list hits nothing until it is painted again: then the preview
    // on the current line pushes the older lines up by one slot.
    m_List.SetCurrentEntry(new CExpressionEntry(new CVar("expr"), new CVar("res")));
    EXPECT_EQ(HitAt(6, 160), "none");
    Paint();
    EXPECT_EQ(HitAt(6, 190), "1/expression");
    EXPECT_EQ(HitAt(6, 160), "2/expression");
    EXPECT_EQ(HitAt(6, 130), "3/expression");
    m_List.SelectOlder();
    m_List.SelectOlder();
    ASSERT_TRUE(m_List.DeleteSelected());
    EXPECT_EQ(HitAt(6, 160), "none");

    // A view too narrow for the expression: "..." and what shows of it, up to " = ".
    Paint(100, 200);
    EXPECT_EQ(HitAt(6, 190), "1/expression");
    EXPECT_EQ(HitAt(5 + 80 - 30 - 20 - 0.5f, 190), "1/expression");
    EXPECT_EQ(HitAt(5 + 80 - 30 - 20, 190), "1/result");
}

// Scrolling since the paint moves the lines under the point; a line that the
// paint did not reach is not found until the next paint lays it out.
TEST_F(FormulaList, HitTestFollowsTheScroll)
{
    EnterWorkedLines(19);
    m_List.SetCurrentEntry(new CExpressionEntry(new CVar("expr"), new CVar("res")));
    Paint();
    ASSERT_EQ(m_List.GetScroll(), 580 - 200);
    // window 160 is content 540, in line 2 (551 - 19 .. 551)
    EXPECT_EQ(HitAt(6, 160), "2/expression");
    m_List.Wheel(120, 120, 200);
    // content 160 + 351 = 511, in line 3 (522 - 19 .. 522)
    EXPECT_EQ(HitAt(6, 160), "3/expression");
    for (int i = 0; i < 9; ++i)
        m_List.Wheel(120, 120, 200);
    // content 160 + 90 = 250, in line 12 (580 - 11 * 29 - 19 .. 261)
    EXPECT_EQ(HitAt(6, 160), "none");
    Paint();
    EXPECT_EQ(HitAt(6, 160), "12/expression");
}

// A press and a release within 3 pixels of it on each axis select the part
// under the point, over nothing they clear the selection; a press that moved
// further is a drag and selects nothing. A double click selects as a click
// does and tells whether there is a part to use; its release is no click.
TEST_F(FormulaList, ClicksSelectAndDragsDoNot)
{
    EnterWorkedLines(3);
    Paint();
    struct Row { char cOp; float fX; float fY; bool bResult; const char* pszSelection; };
    // D press, M move, U release, W double click; bResult is what U and W return
    const Row rows[] = {
        {'D', 6, 160, false, "none"},
        {'U', 6, 160, true, "2:expr/expression"},
        {'D', 360, 130, false, "2:expr/expression"},
        {'M', 362, 127, false, "2:expr/expression"},
        {'U', 363, 133, true, "3:res/result"},
        {'D', 6, 100, false, "3:res/result"},
        {'M', 6, 104, false, "3:res/result"},       // away: from now on a drag
        {'M', 6, 100, false, "3:res/result"},
        {'U', 6, 100, false, "3:res/result"},
        {'D', 6, 100, false, "3:res/result"},
        {'U', 10, 100, false, "3:res/result"},      // released 4 pixels away
        {'D', 6, 50, false, "3:res/result"},
        {'U', 6, 50, true, "none"},                 // the blank area above the lines
        {'D', 360, 160, false, "none"},
        {'U', 360, 160, true, "2:res/result"},
        {'D', 200, 160, false, "2:res/result"},
        {'U', 200, 160, true, "none"},              // between a line's parts
        {'D', 6, 130, false, "none"},
        {'W', 6, 130, true, "3:expr/expression"},   // in place of the second press
        {'U', 6, 130, false, "3:expr/expression"},
        {'W', 6, 190, false, "none"},               // the blank current line
        {'U', 6, 190, false, "none"},
        {'U', 6, 160, false, "none"},               // a release without a press
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.cOp) + " " + std::to_string(row.fX) + ", " + std::to_string(row.fY));
        switch (row.cOp) {
        case 'D': m_List.LeftDown(row.fX, row.fY); break;
        case 'M': m_List.MouseMove(row.fX, row.fY); break;
        case 'U': EXPECT_EQ(m_List.LeftUp(row.fX, row.fY), row.bResult); break;
        case 'W': EXPECT_EQ(m_List.DoubleClick(row.fX, row.fY), row.bResult); break;
        }
        EXPECT_EQ(Selection(), row.pszSelection);
    }
}

// The user put the view where it is: a click changes the selection, not the view.
TEST_F(FormulaList, ClicksKeepTheView)
{
    EnterWorkedLines(19);
    Paint();
    m_List.Drag(true, 100, 200);
    m_List.Drag(true, 160, 200);
    m_List.Drag(false, 160, 200);
    Paint();
    const float fScroll = m_List.GetScroll();
    ASSERT_EQ(fScroll, 580 - 200 - 60);
    // content 485 is in line 4 (493 - 19 .. 493); content 470 in the gap above it
    struct Row { float fY; const char* pszSelection; };
    for (const Row& row : {Row{165, "4:expr/expression"}, Row{150, "none"}}) {
        SCOPED_TRACE(row.fY);
        m_List.LeftDown(6, row.fY);
        m_List.LeftUp(6, row.fY);
        Paint();
        EXPECT_EQ(Selection(), row.pszSelection);
        EXPECT_EQ(m_List.GetScroll(), fScroll);
    }
}

// Twenty lines of 19 (slots of 29) in views 200 high, which hold six slots.
// Without a selection a page scrolls by the view's height; with one, the
// selection moves by six lines (at least one, within the list) and keeps its
// part, and the view then shows it.
TEST_F(FormulaList, PageScrollsAViewAndMovesTheSelection)
{
    Enter(19, true);   // line 1 the preview 99, line k the value 21 - k
    Paint();
    struct Row { char cKey; const char* pszSelection; float fScroll; };
    // u PageUp, d PageDown, U Up, L Left; the scroll after the next paint
    const Row rows[] = {
        {'u', "none", 380 - 200},
        {'u', "none", 0},
        {'d', "none", 200},
        {'d', "none", 380},
        {'d', "none", 380},
        {'U', "1:99/result", 380},
        {'L', "1:99/expression", 380},
        {'u', "7:14/expression", 580 - 6 * 29 - 200},    // line 7's bottom at the view's
        {'u', "13:8/expression", 580 - 12 * 29 - 200},
        {'u', "19:2/expression", 0},
        {'u', "20:1/expression", 0},                      // stops at the oldest line
        {'u', "20:1/expression", 0},
        {'d', "14:7/expression", 580 - 13 * 29 - 29},     // line 14's slot at the view's top
        {'d', "8:13/expression", 580 - 7 * 29 - 29},
        {'d', "2:19/expression", 380},
        {'d', "1:99/expression", 380},
        {'d', "1:99/expression", 380},                    // stops at the current line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.cKey) + " to " + row.pszSelection);
        switch (row.cKey) {
        case 'u': m_List.Page(-1, 200); break;
        case 'd': m_List.Page(1, 200); break;
        case 'U': m_List.SelectOlder(); break;
        case 'L': m_List.SelectExpressionPart(); break;
        }
        Paint();
        EXPECT_EQ(Selection(), row.pszSelection);
        EXPECT_EQ(m_List.GetScroll(), row.fScroll);
    }

    // a view lower than one line still moves the selection one line
    m_List.Page(-1, 20);
    EXPECT_EQ(Selection(), "2:19/expression");

    // content that fits the view does not scroll; the selection still moves
    CFormulaList list;
    ::Enter(list, 3, false);
    list.Paint(&m_Draw, 400, 500);
    const float fScroll = list.GetScroll();
    list.SelectOlder();
    list.Page(-1, 500);
    list.Paint(&m_Draw, 400, 500);
    EXPECT_EQ(SelectionOf(list), "4:1/result");
    EXPECT_EQ(list.GetScroll(), fScroll);
}
