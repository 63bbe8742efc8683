// Layout and drawing of every node kind, checked call by call on the recording
// surface. Sizes at 16 points: "a", "b", "2", "+" are 9 x 19, other one-character
// texts too unless RecordingDraw says otherwise; "()" is 11 wide, "(" 6, "." 4.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "render/RecordingDraw.h"

namespace {

// The pointer is handed raw to the node built around it, and the tests delete just the root, so
// each operand has to be owned by its parent.
CExpr* Var(const char* pszName) { return new CVar(pszName); }
// The value goes in with its sign, so Num(-2) is a single negative number, drawn as "-2".
// CNegateExpr around Num(2) is a separate tree that draws "-" and "2" as two texts.
CExpr* Num(long double ld) { return new CNumber(CValue(ld)); }

// The sizes of a node and of every node below it, each named by its path of child indices from the root.
void CollectSizes(const CExpr* pExpr, const std::string& sPath, std::vector<std::string>& vOut)
{
    // The node comes before its children, so the list order follows the shape of the tree.
    // std::to_string writes six decimals, which makes two lists comparable as plain strings with
    // the path showing which node differs.
    Vector2d s = pExpr->GetSize();
    const float fAxis = pExpr->GetAxis();
    vOut.push_back(sPath + " " + std::to_string(s.x) + "x" + std::to_string(s.y) + " axis " + std::to_string(fAxis));
    // "root.1.0" is the first child of the root's second child. A node without children ends the
    // recursion because the loop below has nothing to visit.
    const std::vector<const CExpr*> children = ChildrenOf(pExpr);
    for (size_t i = 0; i < children.size(); ++i)
        CollectSizes(children[i], sPath + "." + std::to_string(i), vOut);
}

// EXPECT_FLOAT_EQ allows a few units in the last place, which is needed because the expected sums,
// such as 9 + 0.2f * 16 + 9, may be added in another order than the layout adds them.
void ExpectVec(const Vector2d& v, float fX, float fY)
{
    EXPECT_FLOAT_EQ(v.x, fX);
    EXPECT_FLOAT_EQ(v.y, fY);
}

// A text call at (fX, fY) drawn at iSize points.
void ExpectText(const DrawCall& call, float fX, float fY, int iSize = 16)
{
    // The trace names the text, since a failure is reported at a line in this helper and not at
    // the call in the test.
    SCOPED_TRACE("text \"" + call.sText + "\"");
    // ASSERT leaves just this helper, which keeps the two index accesses below in range; the
    // calling test carries on.
    ASSERT_EQ(call.vArgs.size(), 2u);
    EXPECT_FLOAT_EQ(call.vArgs[0], fX);
    EXPECT_FLOAT_EQ(call.vArgs[1], fY);
    EXPECT_EQ(call.iFontSize, iSize);
}

// Compares all arguments of a shape in call order: x, y, width, height for a rectangle; x1, y1,
// x2, y2, stroke width for a line; centre and radius for a circle.
void ExpectArgs(const DrawCall& call, const std::vector<float>& vExpected)
{
    SCOPED_TRACE(call.sOp);
    // The counts have to match before the loop, which indexes the call by the size of the expected
    // list.
    ASSERT_EQ(call.vArgs.size(), vExpected.size());
    for (size_t i = 0; i < vExpected.size(); ++i)
        EXPECT_FLOAT_EQ(call.vArgs[i], vExpected[i]) << "argument " << i;
}

class ExprLayoutTest : public ::testing::Test
{
protected:
    // The display mode is global and decides how a number is written. It is set before each test
    // and put back afterwards, so that a test that ends in hexadecimal, or stops early on an
    // ASSERT, does not change the next one.
    void SetUp() override { SetDisplayMode(ModeDecimal); }
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    // Lays out and draws the tree at the origin, at iSize points, keeping only the
    // calls of the drawing; the tree is deleted by the caller's unique owner.
    void LayoutAndDraw(CExpr* pExpr, int iSize = 16)
    {
        // Layout receives nothing but the surface, so the size has to be set there first. Layout
        // must also run before Draw, which places the parts by the sizes Layout found.
        m_Draw.SetFontSize(iSize);
        pExpr->Layout(&m_Draw);
        // Drops the calls made while measuring, so that the checks see the drawing alone.
        m_Draw.Clear();
        pExpr->Draw(&m_Draw, m_vOrigin);
        // Font changes are removed so that counts and sequences cover visible output. Nothing is
        // lost by it, as each text call carries the size it was drawn at in iFontSize. remove_if
        // keeps the remaining calls in order.
        m_Draw.m_vCalls.erase(std::remove_if(m_Draw.m_vCalls.begin(), m_Draw.m_vCalls.end(),
                                             [](const DrawCall& c) { return c.sOp == "FontSize"; }),
                              m_Draw.m_vCalls.end());
    }

    // Shared by all rows of a test: the font size last set stays in force until LayoutAndDraw sets
    // another.
    CRecordingDraw m_Draw;
    // Not at zero, so that a part drawn relative to the wrong corner shows.
    const Vector2d m_vOrigin{100.0f, 50.0f};
    // X0 and Y0 repeat m_vOrigin and have to change with it. Coordinates in the remarks beside the
    // checks are relative to this corner: 10.6 there means 110.6 on the surface.
    const float X0 = 100.0f;
    const float Y0 = 50.0f;
};

// ---- The worked examples at 16 points (lw = 2) -------------------------------------

TEST_F(ExprLayoutTest, SumPutsAGapOfATenthOfTheSizeEachSideOfPlus)
{
    CAddExpr expr(Var("a"), Var("b"));
    LayoutAndDraw(&expr);
    const float fOpWidth = 9 + 0.2f * 16;                                  // 12.2
    ExpectVec(expr.GetSize(), 9 + fOpWidth + 9, 19);                       // 30.2 x 19
    EXPECT_FLOAT_EQ(expr.GetAxis(), 0.5f * 19);
    // This is drawing order, not reading order: both operands come first and the sign last.
    EXPECT_EQ(m_Draw.TextSequence(), "a|b|+");
    ExpectText(m_Draw.Text("a"), X0, Y0);
    ExpectText(m_Draw.Text("+"), X0 + 9 + 0.1f * 16, Y0);                 // 10.6
    ExpectText(m_Draw.Text("b"), X0 + 9 + fOpWidth, Y0);                   // 21.2
}

TEST_F(ExprLayoutTest, FractionStacksCentredPartsOverAFullWidthBar)
{
    CDivExpr expr(Var("a"), Var("b"));
    LayoutAndDraw(&expr);
    // The bar overhangs the wider part by 0.375 of the size on each side: 6 + 9 + 6 = 21.
    const float fWidth = 9 + 0.75f * 16;                                    // 21
    ExpectVec(expr.GetSize(), fWidth, 19 + 0.1f * 16 + 19);                 // 39.6
    // The axis runs through the middle of the 1.6 gap between the parts: 19 + 0.8 = 19.8.
    EXPECT_FLOAT_EQ(expr.GetAxis(), 19 + 0.05f * 16);                     // 19.8
    ExpectText(m_Draw.Text("a"), X0 + 0.5f * fWidth - 0.5f * 9, Y0);        // x = 6
    ExpectText(m_Draw.Text("b"), X0 + 0.5f * fWidth - 0.5f * 9, Y0 + 19 + 0.1f * 16);   // y = 20.6
    std::vector<DrawCall> bars = m_Draw.Calls("Rectangle");
    ASSERT_EQ(bars.size(), 1u);
    // The bar is centred on the axis, so it covers 18.8 to 20.8. At 2 thick it is a little more
    // than the gap of 1.6 and reaches 0.2 into the box of each part.
    ExpectArgs(bars[0], {X0, Y0 + 19 + 0.05f * 16 - 0.5f * 2, fWidth, 2}); // (0, 18.8, 21, 2)
}

TEST_F(ExprLayoutTest, PowerRaisesASmallerExponentByHalfItsHeight)
{
    CPowerExpr expr(Num(2), Num(3));
    LayoutAndDraw(&expr);
    // "3" at the exponent size 12 is 7 x 14.
    ExpectVec(expr.GetSize(), 9 + 7 + 0.05f * 16, 19 + 0.5f * 14);        // 16.8 x 26
    // A power takes over the axis of its base, so that "2" stays in line with its neighbours in a
    // sum: the base starts at 7 and its middle is 9.5 further down, at 16.5.
    EXPECT_FLOAT_EQ(expr.GetAxis(), 26 - (19 - 0.5f * 19));               // 16.5
    // The exponent is drawn before the base.
    EXPECT_EQ(m_Draw.TextSequence(), "3|2");
    ExpectText(m_Draw.Text("3"), X0 + 9 + 0.05f * 16, Y0, 12);              // (9.8, 0)
    ExpectText(m_Draw.Text("2"), X0, Y0 + 26 - 19);                        // (0, 7)
}

TEST_F(ExprLayoutTest, SquareRootDrawsItsRadicalThroughFivePoints)
{
    CSqrtExpr expr(Num(2));
    LayoutAndDraw(&expr);
    const float W = 9 + 16.0f;                                              // 25
    // The operand starts at 6, the bar's height of 4 plus the stroke of 2, and ends at 25, which
    // leaves 2 free below it in the box of 27.
    const float H = 19 + 0.5f * 16;                                         // 27
    const float a = 0.25f * 16;                                             // 4
    ExpectVec(expr.GetSize(), W, H);
    // The axis is the middle of the whole box, 13.5, and not the middle of the operand, which lies
    // at 6 + 9.5 = 15.5.
    EXPECT_FLOAT_EQ(expr.GetAxis(), 0.5f * H);
    EXPECT_EQ(m_Draw.TextSequence(), "2");
    ExpectText(m_Draw.Text("2"), X0 + 16, Y0 + a + 2);                      // (16, 6)
    // The five points form one stroke from right to left: along the bar, straight down, up to the
    // left, then down into the short hook. Each line has to start where the one before it ended.
    const float P0[] = {X0 + W, Y0 + a};                                    // (25, 4)
    const float P1[] = {X0 + 0.625f * 16, Y0 + a};                          // (10, 4)
    const float P2[] = {X0 + 0.625f * 16, Y0 + H - a};                      // (10, 23)
    const float P3[] = {X0 + 0.125f * 16, Y0 + H - 16 - a};                 // (2, 7)
    const float P4[] = {X0, Y0 + H - 16};                                   // (0, 11)
    // The bar over the operand is the one line with flat ends. The other three are plain lines,
    // indexed below in the order they were drawn.
    std::vector<DrawCall> flat = m_Draw.Calls("LineFlat");
    std::vector<DrawCall> round = m_Draw.Calls("Line");
    ASSERT_EQ(flat.size(), 1u);
    ASSERT_EQ(round.size(), 3u);
    ExpectArgs(flat[0], {P0[0], P0[1], P1[0], P1[1], 2});
    ExpectArgs(round[0], {P1[0], P1[1], P2[0], P2[1], 2});
    ExpectArgs(round[1], {P2[0], P2[1], P3[0], P3[1], 2});
    ExpectArgs(round[2], {P3[0], P3[1], P4[0], P4[1], 2});
}

// ---- Operator signs ----------------------------------------------------------------

// a OP b at 16 points: the sign's box, and where its text lands (text signs only).
TEST_F(ExprLayoutTest, TextSignsGetTheirGapOnTheWidthOnly)
{
    // fGap is the whole gap as a fraction of the font size, half of it on each side of the sign.
    // For "+" it is 0.2 * 16 = 3.2, so the sign moves 1.6 to the right and "b" 3.2. With 0 the
    // three texts touch.
    struct Row { const char* pszSign; std::function<CExpr*(CExpr*, CExpr*)> make; float fGap; };
    const Row rows[] = {
        {"+", [](CExpr* l, CExpr* r) { return new CAddExpr(l, r); }, 0.2f},
        {" and ", [](CExpr* l, CExpr* r) { return new CAndExpr(l, r); }, 0.2f},
        {" or ", [](CExpr* l, CExpr* r) { return new COrExpr(l, r); }, 0.2f},
        {" xor ", [](CExpr* l, CExpr* r) { return new CXorExpr(l, r); }, 0.2f},
        {"%", [](CExpr* l, CExpr* r) { return new CModExpr(l, r); }, 0.0f},
        {"//", [](CExpr* l, CExpr* r) { return new CDivFloorExpr(l, r); }, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszSign);
        m_Draw.Clear();
        std::unique_ptr<CExpr> expr(row.make(Var("a"), Var("b")));
        LayoutAndDraw(expr.get());
        // The expected sign width comes from the rule the surface measures by, so the test checks
        // the arithmetic around the sign and not the width of the letters.
        Vector2d vSign = CRecordingDraw::CharRule(row.pszSign, 16);
        ExpectVec(expr->GetSize(), 9 + vSign.x + row.fGap * 16 + 9, 19);
        ExpectText(m_Draw.Text(row.pszSign), X0 + 9 + 0.5f * row.fGap * 16, Y0);
        ExpectText(m_Draw.Text("b"), X0 + 9 + vSign.x + row.fGap * 16, Y0);
    }
}

TEST_F(ExprLayoutTest, ProductDrawsADotCentredOnTheAxis)
{
    CMulExpr expr(Var("a"), Var("b"));
    LayoutAndDraw(&expr);
    ExpectVec(expr.GetSize(), 9 + 0.5f * 16 + 9, 19);
    // The sign leaves no text, so the dot has to be looked for among the shapes.
    EXPECT_EQ(m_Draw.TextSequence(), "a|b");
    std::vector<DrawCall> dots = m_Draw.Calls("Circle");
    ASSERT_EQ(dots.size(), 1u);
    // The 8 x 8 box sits at axis - 4; the dot at its middle, radius 2.08.
    ExpectArgs(dots[0], {X0 + 9 + 0.5f * 8, Y0 + (9.5f - 0.5f * 8) + 0.5f * 8, 0.13f * 16});
    EXPECT_TRUE(m_Draw.Calls("Rectangle").empty());
}

TEST_F(ExprLayoutTest, DifferenceDrawsABarNotAMinusText)
{
    CSubExpr expr(Var("a"), Var("b"));
    LayoutAndDraw(&expr);
    // The box of the sign is as wide as the font size and gets no extra gap. The bar fills 9.6 of
    // the 16, and the 3.2 left free at each end serves as the gap.
    ExpectVec(expr.GetSize(), 9 + 16 + 9, 19);
    EXPECT_EQ(m_Draw.TextSequence(), "a|b");
    ExpectText(m_Draw.Text("b"), X0 + 9 + 16, Y0);
    std::vector<DrawCall> bars = m_Draw.Calls("Rectangle");
    ASSERT_EQ(bars.size(), 1u);
    // The 16 x 16 box sits at axis - 8; the bar covers its middle 60 %, lw thick.
    const float fBoxTop = 9.5f - 0.5f * 16;
    // The box starts 1.5 below the top, so the bar lies at y = 1.5 + 8 - 1 = 8.5 with its middle
    // on the axis at 9.5.
    ExpectArgs(bars[0], {X0 + 9 + 0.2f * 16, Y0 + fBoxTop + 0.5f * 16 - 0.5f * 2, 0.6f * 16, 2});
}

// ---- Parentheses ---------------------------------------------------------------

// What is drawn, in drawing order (parentheses come before what they enclose).
TEST_F(ExprLayoutTest, ParenthesesFollowThePrecedences)
{
    // pszShape is just a label for failures; the tree that make builds is what counts. Minus bars,
    // dots, fraction bars and radicals are no texts and so do not appear in pszTexts.
    struct Row { const char* pszShape; std::function<CExpr*()> make; const char* pszTexts; };
    // Equal precedence needs parentheses on the right of a difference but not on the left, while a
    // power brackets a power on either side. Parts of a fraction and the operand of a root get
    // none, as the bar already encloses them. A negative number is bracketed as a base but not as
    // an exponent, whether it is one number or a negation.
    const Row rows[] = {
        {"a - (b - c)", [] { return new CSubExpr(Var("a"), new CSubExpr(Var("b"), Var("c"))); }, "a|(|)|b|c"},
        {"(a - b) - c", [] { return new CSubExpr(new CSubExpr(Var("a"), Var("b")), Var("c")); }, "a|b|c"},
        {"a + b*c", [] { return new CAddExpr(Var("a"), new CMulExpr(Var("b"), Var("c"))); }, "a|b|c|+"},
        {"(a + b)*c", [] { return new CMulExpr(new CAddExpr(Var("a"), Var("b")), Var("c")); }, "(|)|a|b|+|c"},
        {"a and (b or c)", [] { return new CAndExpr(Var("a"), new COrExpr(Var("b"), Var("c"))); },
         "a|(|)|b|c| or | and "},
        {"a / (b + c)", [] { return new CDivExpr(Var("a"), new CAddExpr(Var("b"), Var("c"))); }, "a|b|c|+"},
        {"(a + b)^2", [] { return new CPowerExpr(new CAddExpr(Var("a"), Var("b")), Num(2)); }, "2|(|)|a|b|+"},
        {"2^(3^4)", [] { return new CPowerExpr(Num(2), new CPowerExpr(Num(3), Num(4))); }, "(|)|4|3|2"},
        {"(2^3)^4", [] { return new CPowerExpr(new CPowerExpr(Num(2), Num(3)), Num(4)); }, "4|(|)|3|2"},
        {"2^(a*b)", [] { return new CPowerExpr(Num(2), new CMulExpr(Var("a"), Var("b"))); }, "(|)|a|b|2"},
        {"-2^2", [] { return new CPowerExpr(new CNegateExpr(Num(2)), Num(2)); }, "2|(|)|-|2"},
        {"(-2)^2 folded", [] { return new CPowerExpr(Num(-2), Num(2)); }, "2|(|)|-2"},
        {"x^-2", [] { return new CPowerExpr(Var("x"), new CNegateExpr(Num(2))); }, "-|2|x"},
        {"2^-2 folded", [] { return new CPowerExpr(Num(2), Num(-2)); }, "-2|2"},
        {"-(2^2)", [] { return new CNegateExpr(new CPowerExpr(Num(2), Num(2))); }, "-|(|)|2|2"},
        {"-(a + b)", [] { return new CNegateExpr(new CAddExpr(Var("a"), Var("b"))); }, "-|(|)|a|b|+"},
        {"--a", [] { return new CNegateExpr(new CNegateExpr(Var("a"))); }, "-|-|a"},
        {"sin(2)", [] { return new CSinExpr(Num(2)); }, "sin|(|)|2"},
        {"sqrt(2)", [] { return new CSqrtExpr(Num(2)); }, "2"},
        {"sqrt(a + b)", [] { return new CSqrtExpr(new CAddExpr(Var("a"), Var("b"))); }, "a|b|+"},
        {"x = a or b", [] { return new CAssignExpr(new COrExpr(Var("a"), Var("b")), "x"); }, "a|b| or |x = "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszShape);
        std::unique_ptr<CExpr> expr(row.make());
        LayoutAndDraw(expr.get());
        // The whole sequence is compared, so a superfluous pair of parentheses fails just as a
        // missing one does.
        EXPECT_EQ(m_Draw.TextSequence(), row.pszTexts);
    }
}

TEST_F(ExprLayoutTest, ParenthesesWidenTheBoxAndCentreOnIt)
{
    // a - (b - c): the inner difference is 34 x 19 and gains the width of "()".
    CSubExpr expr(Var("a"), new CSubExpr(Var("b"), Var("c")));
    LayoutAndDraw(&expr);
    const float fInner = 9 + 16 + 9;
    // The inner box grows from 34 to 45, which makes 9 + 16 + 45 = 70.
    ExpectVec(expr.GetSize(), 9 + 16 + (11 + fInner), 19);
    const float fRightX = X0 + 9 + 16;
    // The two halves cancel here because the content is one line high. They spell out the rule
    // that a parenthesis is centred on its content; around a fraction 39.6 high it moves down by
    // 10.3.
    ExpectText(m_Draw.Text("("), fRightX, Y0 + 0.5f * 19 - 0.5f * 19);
    // "()" is measured as one text of 11. "(" takes 6 of it before the content, and the remaining
    // 5 follow the content.
    ExpectText(m_Draw.Text(")"), fRightX + 6 + fInner, Y0);
    ExpectText(m_Draw.Text("b"), fRightX + 6, Y0);
}

TEST_F(ExprLayoutTest, ParenthesisedBaseIsMeasuredAtTheBaseSize)
{
    // (a + b)^2: the base with "()" is 30.2 + 11 wide at 16; the exponent "2" at 12 is 7 x 14.
    CPowerExpr expr(new CAddExpr(Var("a"), Var("b")), Num(2));
    LayoutAndDraw(&expr);
    // The base is 30.2 + 11 = 41.2 wide and the power 41.2 + 7 + 0.8 = 49. The parentheses have to
    // be measured with the font back at 16, as at the exponent's size of 12 they would come out
    // narrower.
    const float fBase = 9 + (9 + 0.2f * 16) + 9 + 11;
    ExpectVec(expr.GetSize(), fBase + 7 + 0.05f * 16, 19 + 0.5f * 14);
    ExpectText(m_Draw.Text("2"), X0 + fBase + 0.05f * 16, Y0, 12);
    const float fBaseTop = Y0 + (19 + 0.5f * 14) - 19;
    ExpectText(m_Draw.Text("("), X0, fBaseTop, 16);
    ExpectText(m_Draw.Text(")"), X0 + 6 + (fBase - 11), fBaseTop, 16);
    ExpectText(m_Draw.Text("a"), X0 + 6, fBaseTop, 16);
}

TEST_F(ExprLayoutTest, NestedExponentShrinksTwiceInsideParentheses)
{
    // 2^(3^4): "3" and its parentheses at 12, "4" at 9.
    CPowerExpr expr(Num(2), new CPowerExpr(Num(3), Num(4)));
    LayoutAndDraw(&expr);
    // Each exponent takes three quarters of the size around it: 16 gives 12, and 12 gives 9.
    // Parentheses belong to the expression they enclose and so have its size.
    EXPECT_EQ(m_Draw.Text("(").iFontSize, 12);
    EXPECT_EQ(m_Draw.Text("3").iFontSize, 12);
    EXPECT_EQ(m_Draw.Text("4").iFontSize, 9);
    EXPECT_EQ(m_Draw.Text("2").iFontSize, 16);
    // The inner power 3^4 at 12: "3" is 7 x 14; "4" at 9 is 5 x 11 by the rule.
    const float fInner = 7 + 5 + 0.05f * 12;
    const float fInnerHeight = 14 + 0.5f * 11;
    const float fExp = fInner + CRecordingDraw::CharRule("()", 12).x;
    // Here the exponent, 19.5 high, is taller than its base, so half the base is added to the
    // exponent: 19.5 + 9.5 = 29. With a lower exponent it is the other way round, as in 19 + 7 =
    // 26 for 2^3. The parts overlap by half the lower one.
    ExpectVec(expr.GetSize(), 9 + fExp + 0.05f * 16, fInnerHeight + 0.5f * 19);
}

// ---- Exponent size and stroke width ---------------------------------------------------

TEST_F(ExprLayoutTest, ExponentIsThreeQuartersOfTheSizeWhenThatIsAboveSeven)
{
    struct Row { int iSize; int iExponent; };
    // The three quarters are cut to a whole number before the comparison with 7. Size 11 gives
    // 8.25, cut to 8, which is used; size 10 gives 7.5, cut to 7, which is not above 7, so the
    // exponent stays at 10.
    const Row rows[] = {{16, 12}, {12, 9}, {11, 8}, {10, 10}, {8, 8}, {4, 4}, {48, 36}};
    for (const Row& row : rows) {
        SCOPED_TRACE("size " + std::to_string(row.iSize));
        m_Draw.Clear();
        CPowerExpr expr(Num(2), Num(3));
        LayoutAndDraw(&expr, row.iSize);
        EXPECT_EQ(m_Draw.Text("3").iFontSize, row.iExponent);
        EXPECT_EQ(m_Draw.Text("2").iFontSize, row.iSize);
        Vector2d vBase = CRecordingDraw::CharRule("2", row.iSize);
        Vector2d vExp = CRecordingDraw::CharRule("3", row.iExponent);
        // The gap between base and exponent follows the size of the base: 0.05 * 48 = 2.4 at 48
        // points, although the exponent is drawn at 36.
        EXPECT_FLOAT_EQ(expr.GetSize().x, vBase.x + vExp.x + 0.05f * row.iSize);
    }
}

TEST_F(ExprLayoutTest, StrokeWidthGrowsInStepsWithTheSize)
{
    struct Row { int iSize; int iWidth; };
    // The rows sit on both sides of each step: the stroke gets wider at 15, 23, 31 and 43 points.
    const Row rows[] = {{4, 1}, {14, 1}, {15, 2}, {22, 2}, {23, 3}, {30, 3}, {31, 4}, {42, 4}, {43, 5}, {48, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE("size " + std::to_string(row.iSize));
        m_Draw.Clear();
        CDivExpr div(Var("a"), Var("b"));
        LayoutAndDraw(&div, row.iSize);
        ASSERT_EQ(m_Draw.Calls("Rectangle").size(), 1u);
        // Argument 3 is the height of the bar, which is the stroke width.
        EXPECT_FLOAT_EQ(m_Draw.Calls("Rectangle")[0].vArgs[3], float(row.iWidth));
        m_Draw.Clear();
        CSqrtExpr root(Var("a"));
        LayoutAndDraw(&root, row.iSize);
        // The radical uses two kinds of line, and both carry the stroke width as their fifth
        // argument. How many lines there are is checked in the square root test.
        for (const DrawCall& call : m_Draw.m_vCalls) {
            if (call.sOp == "Line" || call.sOp == "LineFlat") {
                EXPECT_FLOAT_EQ(call.vArgs[4], float(row.iWidth));
            }
        }
    }
}

// ---- Alignment on the axis ----------------------------------------------------------

TEST_F(ExprLayoutTest, FractionInASumLinesItsBarUpWithThePlus)
{
    // a + b/c: the fraction's axis 19.8 becomes the sum's axis.
    CAddExpr expr(Var("a"), new CDivExpr(Var("b"), Var("c")));
    LayoutAndDraw(&expr);
    const float A = 19 + 0.05f * 16;
    const float fFraction = 19 + 0.1f * 16 + 19;
    // The height is the largest part above the axis plus the largest part below it. The fraction
    // supplies both, 19.8 + 19.8 = 39.6, against 9.5 each for "a" and "+".
    ExpectVec(expr.GetSize(), 9 + (9 + 0.2f * 16) + (9 + 0.75f * 16), A + (fFraction - A));
    EXPECT_FLOAT_EQ(expr.GetAxis(), A);
    // One-line parts move down until their middle is on the axis: 19.8 - 9.5 = 10.3 below the top.
    ExpectText(m_Draw.Text("+"), X0 + 9 + 0.1f * 16, Y0 + A - 0.5f * 19);
    ExpectText(m_Draw.Text("a"), X0, Y0 + A - 0.5f * 19);
    const DrawCall bar = m_Draw.Calls("Rectangle").at(0);
    // The bar's middle and the "+" box's middle are both on the axis.
    EXPECT_FLOAT_EQ(bar.vArgs[1] + 0.5f * bar.vArgs[3], Y0 + A);
    // The fraction starts at 21.2, and its numerator is set in by 6 from there.
    ExpectText(m_Draw.Text("b"), X0 + 9 + 12.2f + 0.375f * 16, Y0);
}

TEST_F(ExprLayoutTest, AssignmentCentresItsLabelOnTheValuesAxis)
{
    // x = a/b: "x = " is 36 x 19; the fraction 21 x 39.6 with axis 19.8.
    CAssignExpr expr(new CDivExpr(Var("a"), Var("b")), "x");
    LayoutAndDraw(&expr);
    const float A = 19 + 0.05f * 16;
    // The width is 36 + 21 = 57. The label counts as a part with its axis at half its height, so
    // the taller fraction decides the height.
    ExpectVec(expr.GetSize(), 36 + (9 + 0.75f * 16), A + (39.6f - A));
    EXPECT_FLOAT_EQ(expr.GetAxis(), A);
    ExpectText(m_Draw.Text("x = "), X0, Y0 + A - 0.5f * 19);
    ExpectText(m_Draw.Text("a"), X0 + 36 + 6, Y0);
}

TEST_F(ExprLayoutTest, DefinitionLabelCarriesNameAndParameter)
{
    // f(x) = x + 1: the label is 7 characters, 63 x 19; the body 30.2 x 19.
    CFunctionDefinitionExpr expr(new CAddExpr(Var("x"), Num(1)), "f", "x");
    LayoutAndDraw(&expr);
    ExpectVec(expr.GetSize(), 63 + (9 + 12.2f + 9), 19);
    EXPECT_FLOAT_EQ(expr.GetAxis(), 9.5f);
    // The body is drawn first and the label last, although the label stands on the left.
    EXPECT_EQ(m_Draw.TextSequence(), "x|1|+|f(x) = ");
    ExpectText(m_Draw.Text("f(x) = "), X0, Y0);
    ExpectText(m_Draw.Text("x"), X0 + 63, Y0);
}

TEST_F(ExprLayoutTest, NegationCentresItsMinusOnTheOperandsAxis)
{
    // -(a/b): the fraction is bracketed; "-" sits on the bar's height.
    CNegateExpr expr(new CDivExpr(Var("a"), Var("b")));
    LayoutAndDraw(&expr);
    const float A = 19 + 0.05f * 16;
    // The fraction grows by the 11 of "()" to 32, and the sign before it adds 9, which makes 41.
    // Unlike the bar of a difference, this minus is a text.
    ExpectVec(expr.GetSize(), 9 + (21 + 11), 39.6f);
    EXPECT_FLOAT_EQ(expr.GetAxis(), A);
    ExpectText(m_Draw.Text("-"), X0, Y0 + A - 0.5f * 19);
    // The parenthesis is centred on the height of the fraction and the minus on its axis. Both
    // give 10.3 here, because numerator and denominator are equally tall.
    ExpectText(m_Draw.Text("("), X0 + 9, Y0 + 0.5f * 39.6f - 0.5f * 19);
    ExpectText(m_Draw.Text("a"), X0 + 9 + 6 + 6, Y0);
}

TEST_F(ExprLayoutTest, NegationAndANegatedBaseAreBothBracketed)
{
    // 2^2 is 9 + 7 + 0.8 wide at 16; -(2^2) and (-2)^2 both add "-" and "()".
    const float fPower = 9 + 7 + 0.05f * 16;
    CNegateExpr negatedPower(new CPowerExpr(Num(2), Num(2)));
    LayoutAndDraw(&negatedPower);
    // Both shapes come to 9 + 11 + 16.8 = 36.8. In -(2^2) the parentheses enclose the power, in
    // (-2)^2 just the negated base.
    EXPECT_FLOAT_EQ(negatedPower.GetSize().x, 9 + 11 + fPower);
    CPowerExpr powerOfNegated(new CNegateExpr(Num(2)), Num(2));
    LayoutAndDraw(&powerOfNegated);
    EXPECT_FLOAT_EQ(powerOfNegated.GetSize().x, 11 + 9 + fPower);
}

TEST_F(ExprLayoutTest, FunctionNameSitsOnTheMiddleOfItsArgument)
{
    // sin(a/b): "sin" 27 x 19 beside the bracketed fraction, 32 x 39.6; axis at half height.
    CSinExpr expr(new CDivExpr(Var("a"), Var("b")));
    LayoutAndDraw(&expr);
    ExpectVec(expr.GetSize(), 27 + (21 + 11), 39.6f);
    // A function has its axis at half its height, 19.8. For this fraction of two equal parts that
    // is also the argument's own axis.
    EXPECT_FLOAT_EQ(expr.GetAxis(), 0.5f * 39.6f);
    const float fMiddle = Y0 + 0.5f * 39.6f;
    ExpectText(m_Draw.Text("sin"), X0, fMiddle - 0.5f * 19);
    ExpectText(m_Draw.Text("("), X0 + 27, fMiddle - 0.5f * 19);
    ExpectText(m_Draw.Text("a"), X0 + 27 + 6 + 6, Y0);
}

TEST_F(ExprLayoutTest, NamedNumberShowsItsNameNotItsValue)
{
    CNumberVar expr(CValue(3.14159L), "pi");
    LayoutAndDraw(&expr);
    ExpectVec(expr.GetSize(), 18, 19);
    // The value would have been split into "3" and ".14159"; the name is drawn as one piece, 2 * 9
    // = 18 wide.
    EXPECT_EQ(m_Draw.TextSequence(), "pi");
}

// ---- Grouped numbers -------------------------------------------------------------

// Long decimal integer parts are drawn in groups of three with a gap of 0.67 of
// the width of "." (4 at 16 points) between them; each piece lies where the
// previous one ended, and the box is the sum of all advances.
TEST_F(ExprLayoutTest, LongIntegerPartsAreDrawnInGroupsOfThree)
{
    const float g = 0.67f * 4;
    struct Piece { const char* pszText; float fX; };
    // fX counts from the left edge of the number, while fWidth is the whole box, gaps included.
    struct Row { int iMode; long double ldValue; std::vector<Piece> vPieces; float fWidth; };
    // Four digits stay together and five are split. The part from the point on follows the integer
    // part without a gap, so 12345.678 is 18 + 2.68 + 27 + 36 = 83.68 wide. An exponent is also a
    // piece of its own without a gap. The negative and the hexadecimal number stay whole.
    const Row rows[] = {
        {ModeDecimal, 1234, {{"1234", 0}}, 36},
        {ModeDecimal, 12.5L, {{"12", 0}, {".5", 18}}, 36},
        {ModeDecimal, 12345, {{"12", 0}, {"345", 18 + g}}, 18 + g + 27},
        {ModeDecimal, 1234567890,
         {{"1", 0}, {"234", 9 + g}, {"567", 9 + g + 27 + g}, {"890", 9 + g + 27 + g + 27 + g}},
         9 + g + 27 + g + 27 + g + 27},
        {ModeDecimal, 12345.678L, {{"12", 0}, {"345", 18 + g}, {".678", 18 + g + 27}}, 18 + g + 27 + 36},
        {ModeDecimal, -12345, {{"-12345", 0}}, 54},
        {ModeDecimal, 1e20L, {{"1", 0}, {"e+020", 9}}, 54},
        {ModeHexadecimal, 74565, {{"0x12345", 0}}, 63},
    };
    for (const Row& row : rows) {
        // The mode has to be set before the layout, since it decides the text that is split into
        // pieces.
        SetDisplayMode(row.iMode);
        CNumber number{CValue(row.ldValue)};
        SCOPED_TRACE(FormatValue(CValue(row.ldValue)));
        m_Draw.Clear();
        LayoutAndDraw(&number);
        std::vector<DrawCall> texts = m_Draw.Texts();
        // The counts must agree before the loop uses one index for both lists; on a mismatch the
        // dump shows what was drawn.
        ASSERT_EQ(texts.size(), row.vPieces.size()) << m_Draw.Dump();
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].sText, row.vPieces[i].pszText);
            ExpectText(texts[i], X0 + row.vPieces[i].fX, Y0);
        }
        ExpectVec(number.GetSize(), row.fWidth, 19);
        EXPECT_FLOAT_EQ(number.GetAxis(), 9.5f);
    }
}

TEST_F(ExprLayoutTest, GroupedNumberIsAsTallAsItsTallestPiece)
{
    // A tall "." raises the box even though no "." is drawn.
    m_Draw.SetExtent(".", 16, 4, 23);
    // The number is drawn as "12" and "345". "." is measured for the width of the gap, and its
    // height counts towards the box as well: 23 instead of 19, with the axis at half of that,
    // 11.5.
    CNumber number{CValue(12345.0L)};
    LayoutAndDraw(&number);
    EXPECT_FLOAT_EQ(number.GetSize().y, 23);
    EXPECT_FLOAT_EQ(number.GetAxis(), 11.5f);
}

// ---- Invariants ------------------------------------------------------------------

TEST_F(ExprLayoutTest, LayoutIsRepeatableAndLeavesFontAndColoursAlone)
{
    // The entries are functions and not finished trees, so each size starts with a newly built
    // tree that has no sizes from an earlier run.
    std::vector<std::pair<const char*, std::function<CExpr*()>>> trees = {
        {"(a + b)^2 / sqrt(c - d)", [] {
             return new CDivExpr(new CPowerExpr(new CAddExpr(Var("a"), Var("b")), Num(2)),
                                 new CSqrtExpr(new CSubExpr(Var("c"), Var("d"))));
         }},
        {"2^(3^4) * -x", [] {
             return new CMulExpr(new CPowerExpr(Num(2), new CPowerExpr(Num(3), Num(4))),
                                 new CNegateExpr(Var("x")));
         }},
        {"y = sin(12345.5) % 7 // 2", [] {
             return new CAssignExpr(new CDivFloorExpr(new CModExpr(new CSinExpr(Num(12345.5L)), Num(7)), Num(2)),
                                    "y");
         }},
        {"f(x) = x and (x or x xor 1)", [] {
             return new CFunctionDefinitionExpr(
                 new CAndExpr(Var("x"), new COrExpr(Var("x"), new CXorExpr(Var("x"), Num(1)))), "f", "x");
         }},
    };
    // At 11 points the exponent is 8 and a nested one stays at 8, because three quarters of 8 is
    // 6. The other two sizes shrink at both levels.
    for (int iSize : {16, 11, 33}) {
        for (auto& tree : trees) {
            SCOPED_TRACE(std::string(tree.first) + " at " + std::to_string(iSize));
            std::unique_ptr<CExpr> expr(tree.second());
            m_Draw.SetFontSize(iSize);
            expr->Layout(&m_Draw);
            // Exponents are measured at a smaller size, which has to be undone before Layout
            // returns. Otherwise the second Layout below, which does not set the size again, would
            // start from the wrong one.
            EXPECT_EQ(m_Draw.GetFontSize(), iSize) << "after Layout";
            std::vector<std::string> vFirst;
            CollectSizes(expr.get(), "root", vFirst);
            // The second run works on nodes that already hold sizes. It has to replace them: if
            // the 11 of a pair of parentheses were added to the old width, the box would grow with
            // each run.
            expr->Layout(&m_Draw);
            std::vector<std::string> vSecond;
            CollectSizes(expr.get(), "root", vSecond);
            EXPECT_EQ(vFirst, vSecond);
            // From here on the recording holds just the drawing, which is what the colour check
            // below looks at.
            m_Draw.Clear();
            expr->Draw(&m_Draw, m_vOrigin);
            EXPECT_EQ(m_Draw.GetFontSize(), iSize) << "after Draw";
            // These are the names under which the surface records a change of colours. The nodes
            // make none, so the colours in force when Draw is called apply to the whole tree.
            for (const char* pszRole : {"Default", "Selected", "SelectionBackground", "Invalid"})
                EXPECT_TRUE(m_Draw.Calls(pszRole).empty()) << pszRole;
        }
    }
}

} // namespace
