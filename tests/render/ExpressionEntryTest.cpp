// One line of the canvas: placement of its three parts, the cut behind "...",
// and the colour roles, on the recording surface at 16 points.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/BinaryExpr.h"
#include "language/NameExpr.h"
#include "render/ExpressionEntry.h"
#include "render/RecordingDraw.h"

namespace {

// The calls that matter for colours, in order: roles by name, texts quoted,
// rectangles and clipping with their numbers.
std::string Ops(const CRecordingDraw& draw)
{
    std::ostringstream os;
    for (const DrawCall& call : draw.m_vCalls) {
        if (call.sOp == "FontSize")
            continue;
        if (os.tellp() > 0)
            os << " ";
        if (call.sOp == "Text") {
            os << '"' << call.sText << '"';
            continue;
        }
        os << call.sOp;
        if (call.sOp == "Rectangle" || call.sOp == "Clip") {
            os << "(";
            for (size_t i = 0; i < call.vArgs.size(); ++i)
                os << (i ? "," : "") << call.vArgs[i];
            os << ")";
        }
    }
    return os.str();
}

// Counts its destructions, to check what the entry frees.
class CCountedVar : public CVar
{
public:
    CCountedVar(const char* pszName, int& iDeleted) : CVar(pszName), m_iDeleted(iDeleted) {}
    ~CCountedVar() override { ++m_iDeleted; }
    int& m_iDeleted;
};

// The worked line: an expression of 50 x 19, a result of 30 x 19, " = " of
// 20 x 19 and "... " of 15 x 19, drawn with its bottom-left at (5, 100).
class ExpressionEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Draw.SetExtent("expr", 16, 50, 19);
        m_Draw.SetExtent("res", 16, 30, 19);
        m_Draw.SetExtent(" = ", 16, 20, 19);
        m_Draw.SetExtent("... ", 16, 15, 19);
        m_pEntry.reset(new CExpressionEntry(new CVar("expr"), new CVar("res")));
    }

    void LayoutAndDraw(float fWidth, bool bExprSelected = false, bool bResultSelected = false,
                       bool bInvalid = false)
    {
        m_pEntry->Layout(&m_Draw, fWidth);
        m_pEntry->SetExpressionSelected(bExprSelected);
        m_pEntry->SetResultSelected(bResultSelected);
        m_pEntry->SetInvalid(bInvalid);
        m_Draw.Clear();
        m_pEntry->Draw(&m_Draw, Vector2d(5, 100));
    }

    void ExpectTextAt(const char* pszText, float fX, float fY)
    {
        SCOPED_TRACE(pszText);
        DrawCall call = m_Draw.Text(pszText);
        EXPECT_FLOAT_EQ(call.vArgs[0], fX);
        EXPECT_FLOAT_EQ(call.vArgs[1], fY);
    }

    CRecordingDraw m_Draw;
    std::unique_ptr<CExpressionEntry> m_pEntry;
};

TEST_F(ExpressionEntryTest, WideLineHasExpressionLeftAndResultRight)
{
    LayoutAndDraw(300);
    EXPECT_FLOAT_EQ(m_pEntry->GetSize().x, 300);
    EXPECT_FLOAT_EQ(m_pEntry->GetSize().y, 19);
    const float y = 100 - 0.5f * 19 - 0.5f * 19;                // 81
    ExpectTextAt("expr", 5, y);
    ExpectTextAt(" = ", 5 + 300 - 30 - 20, y);                  // 255
    ExpectTextAt("res", 5 + 300 - 30, y);                       // 275
    EXPECT_EQ(Ops(m_Draw), "Default \"res\" Default \" = \" Default \"expr\"");
}

TEST_F(ExpressionEntryTest, NarrowLineCutsTheExpressionBehindPoints)
{
    LayoutAndDraw(90);
    const float y = 81;
    ExpectTextAt("...", 5, y);
    ExpectTextAt("res", 5 + 90 - 30, y);                        // 65
    ExpectTextAt(" = ", 5 + 90 - 30 - 20, y);                   // 45
    // Right-aligned against " = ", so its visible part ends where " = " starts.
    ExpectTextAt("expr", 5 + 90 - 30 - 20 - 50, y);             // -5
    EXPECT_EQ(Ops(m_Draw), "Default \"res\" Default \" = \" Default Default \"...\" "
                           "Clip(20,81,70,19) \"expr\" ResetClip");
}

TEST_F(ExpressionEntryTest, ExpressionFitsOnlyWhenTheWidthIsStrictlyGreater)
{
    struct Row { float fWidth; bool bCut; };
    const Row rows[] = {{101, false}, {100, true}, {99.5f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fWidth);
        LayoutAndDraw(row.fWidth);
        EXPECT_EQ(m_Draw.Calls("Clip").size(), row.bCut ? 1u : 0u);
        EXPECT_EQ(m_Draw.Texts().front().sText, "res");
        EXPECT_EQ(m_Draw.Texts().back().sText, "expr");
    }
}

// Selection wins over invalidity; " = " is always in the default colours and
// the expression never in the invalid ones.
TEST_F(ExpressionEntryTest, ColourRolesFollowTheFlags)
{
    struct Row { bool bExpr; bool bResult; bool bInvalid; float fWidth; const char* pszOps; };
    const Row rows[] = {
        {false, false, true, 300, "Invalid \"res\" Default \" = \" Default \"expr\""},
        {false, true, false, 300,
         "SelectionBackground Rectangle(275,81,30,19) Selected \"res\" Default \" = \" Default \"expr\""},
        {false, true, true, 300,
         "SelectionBackground Rectangle(275,81,30,19) Selected \"res\" Default \" = \" Default \"expr\""},
        {true, false, true, 300,
         "Invalid \"res\" Default \" = \" Default SelectionBackground Rectangle(5,81,50,19) Selected \"expr\""},
        {true, false, false, 90,
         "Default \"res\" Default \" = \" Default Default \"...\" Clip(20,81,70,19) "
         "SelectionBackground Rectangle(-5,81,50,19) Selected \"expr\" ResetClip"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszOps);
        LayoutAndDraw(row.fWidth, row.bExpr, row.bResult, row.bInvalid);
        EXPECT_EQ(Ops(m_Draw), row.pszOps);
    }
}

TEST_F(ExpressionEntryTest, PartsAreCentredOnTheLineByTheirBoxes)
{
    // a/(b/c) is 21 x 60.2 with its axis at 19.8, well above its middle 30.1.
    m_pEntry.reset(new CExpressionEntry(new CDivExpr(new CVar("a"), new CDivExpr(new CVar("b"), new CVar("c"))),
                                        new CVar("res")));
    LayoutAndDraw(300);
    const float H = 19 + 0.1f * 16 + (19 + 0.1f * 16 + 19);
    EXPECT_FLOAT_EQ(m_pEntry->GetSize().y, H);
    const float c = 100 - 0.5f * H;
    ExpectTextAt("res", 5 + 300 - 30, c - 0.5f * 19);
    ExpectTextAt(" = ", 5 + 300 - 30 - 20, c - 0.5f * 19);
    ExpectTextAt("a", 5 + 0.5f * (21 + 0.75f * 16) - 0.5f * 9, c - 0.5f * H);
}

TEST_F(ExpressionEntryTest, LineIsAsTallAsTheEqualsSignWhenThatIsTallest)
{
    m_Draw.SetExtent(" = ", 16, 20, 25);
    m_Draw.SetFontSize(16);
    m_pEntry->Layout(&m_Draw, 300);
    EXPECT_FLOAT_EQ(m_pEntry->GetSize().y, 25);
    EXPECT_EQ(m_Draw.GetFontSize(), 16);
}

// Where a click lands, from the line's left edge, on the worked line: the
// parts where Draw puts them, " = " with the result, the "..." with the
// expression it hides, nothing between them or past the right end.
TEST_F(ExpressionEntryTest, PartAtFollowsWhereThePartsAreDrawn)
{
    struct Row { float fWidth; float fX; LinePart part; };
    const Row rows[] = {
        {300, 0, PartExpression},
        {300, 49.5f, PartExpression},
        {300, 50, PartNone},                    // between the expression and " = "
        {300, 300 - 30 - 20 - 0.5f, PartNone},
        {300, 300 - 30 - 20, PartResult},       // " = " starts the result
        {300, 300 - 30 - 1, PartResult},
        {300, 300 - 30, PartResult},
        {300, 299.5f, PartResult},
        {300, 300, PartNone},
        {300, -1, PartNone},
        // cut: "..." and the visible expression reach up to " = "
        {90, 0, PartExpression},
        {90, 90 - 30 - 20 - 0.5f, PartExpression},
        {90, 90 - 30 - 20, PartResult},
        {90, 89.5f, PartResult},
        // a result wider than the line covers it and runs past its left end
        {40, 40 - 30 - 20, PartResult},
        {40, 40 - 30 - 20 - 0.5f, PartNone},
        {40, 0, PartResult},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.fWidth) + " at " + std::to_string(row.fX));
        LayoutAndDraw(row.fWidth);
        EXPECT_EQ(m_pEntry->PartAt(row.fX), row.part);
    }
    CExpressionEntry fresh(new CVar("expr"), new CVar("res"));
    EXPECT_EQ(fresh.PartAt(0), PartNone);     // never laid out: nothing to hit
    EXPECT_EQ(fresh.PartAt(0.5f), PartNone);
}

TEST_F(ExpressionEntryTest, NewEntryIsPlainAndOwnsBothTrees)
{
    int iDeleted = 0;
    CExpr* pExpr = new CCountedVar("expr", iDeleted);
    CExpr* pResult = new CCountedVar("res", iDeleted);
    {
        CExpressionEntry entry(pExpr, pResult);
        EXPECT_EQ(entry.GetExpression(), pExpr);
        EXPECT_EQ(entry.GetResult(), pResult);
        EXPECT_FLOAT_EQ(entry.GetSize().x, 1);
        EXPECT_FLOAT_EQ(entry.GetSize().y, 1);
        entry.Layout(&m_Draw, 300);
        m_Draw.Clear();
        entry.Draw(&m_Draw, Vector2d(5, 100));
        EXPECT_EQ(Ops(m_Draw), "Default \"res\" Default \" = \" Default \"expr\"");
    }
    EXPECT_EQ(iDeleted, 2);
}

} // namespace

// A note is drawn at three quarters of the size (12 points), a font size
// after the expression, in the room up to half a font size before " = ". It
// gives way: cut to the room left, and not drawn when there is none or the
// expression itself is cut. The result and " = " never move.
TEST_F(ExpressionEntryTest, NoteTakesOnlyTheRoomBetweenExpressionAndResult)
{
    m_Draw.SetExtent("note", 12, 40, 14);
    m_pEntry.reset(new CExpressionEntry(new CVar("expr"), new CVar("res"), "note"));
    const float yNote = 100 - 0.5f * 19 - 0.5f * 14;            // 83.5, centred on the line
    const float xNote = 5 + 50 + 16;
    struct Row { float fWidth; const char* pszOps; };
    const Row rows[] = {
        {300, "Default \"res\" Default \" = \" Default \"expr\" Default \"note\""},
        // 130 - 30 - 20 - 50 leaves 30, less the gaps 16 and 8
        {130, "Default \"res\" Default \" = \" Default \"expr\" Clip(71,83.5,6,14) Default \"note\" ResetClip"},
        {124, "Default \"res\" Default \" = \" Default \"expr\""},
        {100, "Default \"res\" Default \" = \" Default Default \"...\" Clip(20,81,80,19) \"expr\" ResetClip"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fWidth);
        LayoutAndDraw(row.fWidth);
        EXPECT_EQ(Ops(m_Draw), row.pszOps);
        ExpectTextAt("res", 5 + row.fWidth - 30, 81);
        ExpectTextAt(" = ", 5 + row.fWidth - 30 - 20, 81);
        EXPECT_FLOAT_EQ(m_pEntry->GetSize().y, 19);
        EXPECT_FLOAT_EQ(m_pEntry->GetUncutWidth(), 50 + 20 + 30 + 16 + 8 + 40);
        if (m_Draw.Text("note").sOp == "Text") {
            ExpectTextAt("note", xNote, yNote);
            EXPECT_EQ(m_Draw.Text("note").iFontSize, 12);
        }
    }
    EXPECT_EQ(m_Draw.GetFontSize(), 16);
    // the note is no part to pick
    LayoutAndDraw(300);
    EXPECT_EQ(m_pEntry->PartAt(30), PartExpression);
    EXPECT_EQ(m_pEntry->PartAt(80), PartNone);
    EXPECT_EQ(m_pEntry->PartAt(260), PartResult);
}

// A heading is only its note, at the note size at the left, in a line as
// tall as one of text; picked, either part highlights it. One longer than
// the line is cut at its right end.
TEST_F(ExpressionEntryTest, HeadingIsItsNoteAlone)
{
    m_Draw.SetExtent("note", 12, 40, 14);
    m_pEntry.reset(new CExpressionEntry(nullptr, nullptr, "note"));
    EXPECT_TRUE(m_pEntry->IsHeading());
    struct Row { float fWidth; bool bSelected; const char* pszOps; };
    const Row rows[] = {
        {300, false, "Default \"note\""},
        {300, true, "SelectionBackground Rectangle(5,83.5,40,14) Selected \"note\""},
        {30, false, "Default Clip(5,83.5,30,14) \"note\" ResetClip"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszOps);
        LayoutAndDraw(row.fWidth, false, row.bSelected);
        EXPECT_EQ(Ops(m_Draw), row.pszOps);
        ExpectTextAt("note", 5, 83.5f);
        EXPECT_EQ(m_Draw.Text("note").iFontSize, 12);
        EXPECT_FLOAT_EQ(m_pEntry->GetSize().x, row.fWidth);
        EXPECT_FLOAT_EQ(m_pEntry->GetSize().y, 19);
    }
    LayoutAndDraw(300);
    EXPECT_EQ(m_pEntry->PartAt(10), PartExpression);
    EXPECT_EQ(m_pEntry->PartAt(50), PartNone);
    EXPECT_EQ(m_pEntry->PartAt(299), PartNone);
}
