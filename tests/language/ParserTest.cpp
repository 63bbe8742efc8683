#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "expr/TreeDescribe.h"
#include "expr/TreeLimits.h"
#include "language/Parser.h"
#include "render/RecordingDraw.h"

namespace
{

std::string Repeat(const std::string& sText, int iCount)
{
    std::string s;
    s.reserve(sText.size() * iCount);
    for (int i = 0; i < iCount; ++i)
        s += sText;
    return s;
}

// One run of the calculator: the rows see what earlier lines stored.
class Parser : public ::testing::Test
{
protected:
    std::string Tree(const std::string& sLine)
    {
        CExpr* pTree = ParseLine(m_Symbols, sLine);
        std::string sTree = Describe(pTree);
        delete pTree;
        return sTree;
    }
    void Store(const std::string& sLine) { ASSERT_TRUE(StoreLine(m_Symbols, sLine)) << sLine; }

    CSymbolTable m_Symbols;
};

struct TreeRow
{
    const char* pszLine;
    const char* pszTree;
    double dValue;
};

// Levels from the loosest: or, xor, and, + -, * / // %, ^, unary minus. Every
// binary level groups from the left, "^" included; parentheses leave no node.
TEST_F(Parser, GroupsByLevelFromTheLeft)
{
    const TreeRow rows[] = {
        {"1 + 2 * 3", "(+ 1 (* 2 3))", 7},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)", 9},
        {"1 - 2 - 3", "(- (- 1 2) 3)", -4},
        {"7 // 2 * 2", "(* (// 7 2) 2)", 6},
        {"8 / 2 * 4", "(* (/ 8 2) 4)", 16},
        {"7 % 4 / 2", "(/ (% 7 4) 2)", 1.5},
        {"2 ^ 3 ^ 2", "(^ (^ 2 3) 2)", 64},
        {"-2 ^ 2", "(^ (neg 2) 2)", 4},
        {"2 ^ -2", "(^ 2 (neg 2))", 0.25},
        {"--2", "(neg (neg 2))", 2},
        {"2 * 3 ^ 2", "(* 2 (^ 3 2))", 18},
        {"6 and 3 or 8", "(or (and 6 3) 8)", 10},
        {"1 + 1 and 3", "(and (+ 1 1) 3)", 2},
        {"1 or 6 xor 3 and 5", "(or 1 (xor 6 (and 3 5)))", 7},
        {"12 AND 10 XOR 1", "(xor (and 12 10) 1)", 9},
        {"((((1))))", "1", 1},
        {"sqrt(4) + sin(0)", "(+ (sqrt 4) (sin 0))", 2},
        {"-floor(2.5)*0x10", "(* (neg (floor 2.5)) 16@hex)", -32},
        {"0b1_01 - .5", "(- 5@bin 0.5)", 4.5},
    };
    for (const TreeRow& row : rows) {
        SCOPED_TRACE(row.pszLine);
        EXPECT_EQ(Tree(row.pszLine), row.pszTree);
        EXPECT_EQ(ValueOf(m_Symbols, row.pszLine), (long double)row.dValue);
    }
}

// Every built-in function keyword builds its own class around its argument.
TEST_F(Parser, FunctionKeywordsBuildTheirClasses)
{
    for (const char* pszName : {"sin", "sind", "cos", "cosd", "tan", "tand", "asin", "acos", "atan",
                                "sqrt", "ln", "log", "log2", "log16", "ceil", "floor", "round"}) {
        SCOPED_TRACE(pszName);
        const std::string sLine = std::string(pszName) + "(2)";
        EXPECT_EQ(Tree(sLine), "(" + std::string(pszName) + " 2)");
    }
}

// Statements are told apart by their first tokens only.
TEST_F(Parser, StatementForms)
{
    Store("f(x) = x + 1");
    const TreeRow rows[] = {
        {"x = 3", "(= x 3)", 3},
        {"f(x) = x^2 + 1", "(def f x (+ (^ x 2) 1))", 1},  // the parameter counts as 0
        {"g(t) = f(t*2)", "(def g t (call f (* t 2)))", 1},
        {"y = -2^2 + f(3) * 4 and 1", "(= y (and (+ (^ (neg 2) 2) (* (call f 3) 4)) 1))", 0},
        {"pi = 3", "(= pi 3)", 3},  // parses; the table refuses to store it
    };
    for (const TreeRow& row : rows) {
        SCOPED_TRACE(row.pszLine);
        EXPECT_EQ(Tree(row.pszLine), row.pszTree);
        EXPECT_EQ(ValueOf(m_Symbols, row.pszLine), (long double)row.dValue);
    }
}

// None of these is a statement: each gives no tree (the sanitizer build checks
// that what was built before the failure is destroyed).
TEST_F(Parser, RejectsLinesThatAreNoStatement)
{
    Store("f(x) = x + 1");
    Store("a = 2");
    const char* const lines[] = {
        "",             // no operand
        "   ",
        "( )",
        "(1",
        "1)",
        "1 +",
        "1 + * 2",
        "+1",           // there is no unary plus
        "2 3",          // left-over tokens
        "2x",
        "2(3)",
        "sin(1 2)",     // a number where ")" belongs
        "sin 1",
        "sin()",
        "sin(1",
        "Sin(1)",       // not a keyword, and not defined
        "b + 1",        // b is not defined
        "x(x) = 1",     // the parameter is named like the function
        "q(x) =",
        "q(x) = 1 +",
        "q(x) = y",     // only the parameter is known in the body
        "sin(x) = x",   // sin is a keyword
        "q(sin) = 1",
        "sin = 1",
        "f",            // a user function needs "(" argument ")"
        "f 2",
        "f()",
        "f(2",
        "f(2) = 3",     // a call followed by left-over tokens
        "a(2)",
        "x = {1}",
        "1 : 2",
        "1 , 2",
        "0x",
        "3 = 4",
    };
    for (const char* pszLine : lines) {
        SCOPED_TRACE(pszLine);
        EXPECT_EQ(Tree(pszLine), "<null>");
    }
}

// A name is, in this order: a user function, the parameter, a constant, a variable.
TEST_F(Parser, ResolvesNamesInOrder)
{
    EXPECT_EQ(Tree("x + 1"), "<null>");
    Store("x = 3");
    EXPECT_EQ(Tree("x + 1"), "(+ x=3 1)");

    Store("g = 5");
    Store("g(t) = t * 10");
    EXPECT_EQ(Tree("g(2)"), "(call g 2)");
    EXPECT_EQ(Tree("g"), "<null>");
    EXPECT_EQ(ValueOf(m_Symbols, "g(2)"), 20);

    // the parameter hides a constant or variable of its name
    EXPECT_EQ(Tree("f(pi) = pi * 2"), "(def f pi (* pi 2))");
    EXPECT_EQ(Tree("f(x) = x * 2"), "(def f x (* x 2))");
    Store("f(pi) = pi * 2");
    EXPECT_EQ(ValueOf(m_Symbols, "f(3)"), 6);

    // but a function named like the parameter wins over it, and wants "("
    Store("x(t) = t");
    EXPECT_EQ(Tree("h(x) = x + 1"), "<null>");
    EXPECT_EQ(Tree("h(x) = x(x)"), "<null>");
}

// Names are resolved once, at parse time: the tree holds copies.
TEST_F(Parser, TreesHoldCopiesOfWhatTheyName)
{
    Store("x = 3");
    Store("f(t) = t + x");
    CExpr* pTree = ParseLine(m_Symbols, "f(1) * x");
    ASSERT_NE(pTree, nullptr);
    Store("x = 10");
    Store("f(t) = t");
    EXPECT_EQ(Describe(pTree), "(* (call f 1) x=3)");
    EXPECT_EQ(pTree->Evaluate().GetValue(), 12);
    delete pTree;
}

// Lines that would nest past the depth limit fail as they are read; without
// the limit each of them would exhaust the stack somewhere between parsing and
// drawing.
TEST_F(Parser, RejectsNestingPastTheDepthLimit)
{
    const int n = 100000;
    Store("f(x) = x");
    const std::string lines[] = {
        Repeat("(", n) + "1" + Repeat(")", n),
        Repeat("-", n) + "1",
        "1" + Repeat("+1", n - 1),
        "2" + Repeat("^1", n - 1),
        "1" + Repeat(" and 1", n - 1),
        Repeat("sin(", n) + "1" + Repeat(")", n),
        Repeat("f(", n) + "1" + Repeat(")", n),
        "y = " + Repeat("(-", n) + "1" + Repeat(")", n),
        "q(x) = " + Repeat("x*", n) + "x",
    };
    for (const std::string& sLine : lines) {
        SCOPED_TRACE(sLine.substr(0, 12));
        EXPECT_EQ(ParseLine(m_Symbols, sLine), nullptr);
    }
}

// A line that fails says why: the limits are told apart from the syntax. A
// sum of 2,001 terms nests 2,001 levels deep; the doubling chain and a
// balanced tree of 16,383 nodes stay shallow but pass the node budget.
TEST_F(Parser, TellsWhyALineFailed)
{
    const int L = g_iMaxTreeDepth;
    for (const char* pszLine : {"f(x) = x*x", "g(x) = f(f(x))", "h(x) = g(g(x))", "i(x) = h(h(x))"})
        Store(pszLine);
    std::string sBalanced = "x";
    for (int i = 0; i < 13; ++i)
        sBalanced = "(" + sBalanced + "+" + sBalanced + ")";
    struct FailureRow
    {
        std::string sLine;
        ParseFailure iFailure;
    };
    const FailureRow rows[] = {
        {"1 + 2", ParseNoFailure},
        {"", ParseSyntax},
        {"1 +", ParseSyntax},
        {"b + 1", ParseSyntax},
        {"2 3", ParseSyntax},
        {"2 * \xc3\xa9", ParseSyntax},
        {"1" + Repeat("+1", L - 1), ParseNoFailure},
        {"1" + Repeat("+1", L), ParseTooDeep},
        {Repeat("(", L) + "1" + Repeat(")", L), ParseTooDeep},
        {Repeat("(", 100000) + "1 2", ParseTooDeep},       // the limit comes before the syntax
        {Repeat("-", L) + "1", ParseTooDeep},
        {"q(x) = " + Repeat("-", L - 1) + "x", ParseTooDeep},  // as stored, under its definition node
        {"j(x) = i(i(x))", ParseTooLarge},
        {"q(x) = " + sBalanced, ParseTooLarge},
        {"i(2) + i(3) + i(4) + i(5) + " + Repeat("i(6) + ", 16) + "1", ParseTooLarge},  // the copies count
    };
    CParser parser(&m_Symbols);
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.sLine.substr(0, 40));
        std::unique_ptr<CExpr> pTree(parser.Parse(row.sLine.c_str()));
        EXPECT_EQ(pTree != nullptr, row.iFailure == ParseNoFailure);
        EXPECT_EQ(parser.GetFailure(), row.iFailure);
    }
}

// Every walk over the deepest trees that parse: evaluation, simplification,
// cloning, text form, layout, drawing and destruction. One level more does not
// parse. The sanitizer build, with its larger frames, is the real check here.
TEST_F(Parser, DeepestTreesSurviveEveryWalk)
{
    const int L = g_iMaxTreeDepth;
    Store("f(x) = x");
    struct DeepRow
    {
        std::string sDeepest;
        std::string sTooDeep;
        int iDepth;
    };
    const DeepRow rows[] = {
        {Repeat("-", L - 1) + "1", Repeat("-", L) + "1", L},
        {"1" + Repeat("+1", L - 1), "1" + Repeat("+1", L), L},
        {"2" + Repeat("^1", L - 1), "2" + Repeat("^1", L), L},
        {Repeat("sin(", L - 1) + "1" + Repeat(")", L - 1), Repeat("sin(", L) + "1" + Repeat(")", L), L},
        // no node, but every "(" is a step deeper into the parser
        {Repeat("(", L - 1) + "1" + Repeat(")", L - 1), Repeat("(", L) + "1" + Repeat(")", L), 1},
        // the innermost call is two levels above its copy of the body
        {Repeat("f(", L - 2) + "1" + Repeat(")", L - 2), Repeat("f(", L - 1) + "1" + Repeat(")", L - 1), L},
        {"q(x) = " + Repeat("-", L - 2) + "x", "q(x) = " + Repeat("-", L - 1) + "x", L},
    };
    CRecordingDraw draw;
    draw.SetRecording(false);
    for (const DeepRow& row : rows) {
        SCOPED_TRACE(row.sDeepest.substr(0, 12));
        EXPECT_EQ(ParseLine(m_Symbols, row.sTooDeep), nullptr);
        CExpr* pTree = ParseLine(m_Symbols, row.sDeepest);
        ASSERT_NE(pTree, nullptr);
        EXPECT_EQ(TreeDepth(pTree), row.iDepth);
        const long double ldValue = pTree->Evaluate().GetValue();
        CExpr* pSimple = pTree->Simplify();
        CExpr* pClone = pTree->Clone();
        delete pTree;
        EXPECT_EQ(pClone->Evaluate().GetValue(), ldValue);
        for (CExpr* pShown : {pClone, pSimple}) {
            pShown->ToString();
            pShown->Layout(&draw);
            pShown->Draw(&draw, Vector2d(0, 0));
        }
        delete pClone;
        delete pSimple;
    }
    // the deepest definition can be stored, and its copy walked
    ASSERT_TRUE(StoreLine(m_Symbols, rows[6].sDeepest));
    CFunctionDefinitionExpr* pStored = m_Symbols.FindFunction("q");
    delete pStored->CopySimplified();
}

// A call evaluates its copy of the definition, so the copy's levels count.
TEST_F(Parser, CountsLevelsThroughDefinitionCopies)
{
    const int L = g_iMaxTreeDepth;
    // the body has L - 2 levels, the stored definition L - 1, a call of it L
    Store("f(x) = " + Repeat("-", L - 3) + "x");
    CExpr* pCall = ParseLine(m_Symbols, "f(1)");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(TreeDepth(pCall), L);
    EXPECT_EQ(pCall->Evaluate().GetValue(), (L - 3) % 2 ? -1 : 1);
    delete pCall;
    EXPECT_EQ(Tree("-f(1)"), "<null>");
    EXPECT_EQ(Tree("f(-1)"), "(call f (neg 1))");

    // expanding f(f(x)) nests one body in the other: deeper than either
    Store("h(x) = " + Repeat("-", L / 2) + "x");
    EXPECT_NE(Tree("k(x) = h(x) + 1"), "<null>");
    EXPECT_EQ(Tree("k(x) = h(h(x))"), "<null>");
}

// Each line squares the size of the last body; the fifth would hold 2^16
// leaves and the sixth 2^32. Typed key by key with a live preview (parse and
// simplify on every keystroke), the lines that would pass the node budget never
// parse, so neither the preview nor Enter builds anything large.
TEST_F(Parser, RefusesFunctionsThatWouldGrowPastTheBudget)
{
    struct GrowRow
    {
        const char* pszLine;
        bool bStored;
        int iBodyNodes;
    };
    const GrowRow rows[] = {
        {"f(x) = x*x", true, 3},
        {"g(x) = f(f(x))", true, 7},
        {"h(x) = g(g(x))", true, 31},
        {"i(x) = h(h(x))", true, 511},
        {"j(x) = i(i(x))", false, 0},
        {"k(x) = j(j(x))", false, 0},
    };
    for (const GrowRow& row : rows) {
        SCOPED_TRACE(row.pszLine);
        const std::string sLine = row.pszLine;
        for (size_t i = 1; i <= sLine.size(); ++i) {
            CExpr* pTree = ParseLine(m_Symbols, sLine.substr(0, i));
            if (!pTree)
                continue;
            CExpr* pPreview = pTree->Simplify();
            EXPECT_LE(CountNodes(pTree), g_iMaxTreeNodes);
            EXPECT_LE(CountNodes(pPreview), g_iMaxTreeNodes);
            delete pPreview;
            delete pTree;
        }
        EXPECT_EQ(StoreLine(m_Symbols, sLine), row.bStored);
        const CFunctionDefinitionExpr* pDef = m_Symbols.FindFunction(std::string(1, row.pszLine[0]));
        EXPECT_EQ(pDef != nullptr, row.bStored);
        if (pDef) {
            EXPECT_EQ(CountNodes(pDef->m_pBody), row.iBodyNodes);
        }
    }
    // i(x) is x^(2^8) written as products
    EXPECT_EQ(ValueOf(m_Symbols, "i(2)"), std::ldexp(1.0L, 256));
}

// The node budget counts the definition copy that every call holds.
TEST_F(Parser, CountsDefinitionCopiesAgainstTheNodeBudget)
{
    // a body of 3999 nodes: each call holds 4000 of them and adds two
    const std::string sHalf = "(" + Repeat("x+", 999) + "x)";
    Store("f(x) = " + sHalf + "*" + sHalf);
    EXPECT_NE(Tree("f(1) + f(2)"), "<null>");
    EXPECT_EQ(Tree("f(1) + f(2) + f(3)"), "<null>");
    EXPECT_EQ(ValueOf(m_Symbols, "f(1) + f(2)"), 1000.0L * 1000 + 2000.0L * 2000);
}

// Expanding a call copies its simplified argument into the body; nesting such
// expansions would copy the same large argument again at every level.
TEST_F(Parser, BoundsTheCopyingOfNestedExpansions)
{
    Store("f(x) = x");
    const std::string sArg = Repeat("x+", 999) + "x";
    EXPECT_NE(Tree("g(x) = f(f(" + sArg + "))"), "<null>");
    EXPECT_EQ(Tree("g(x) = " + Repeat("f(", 40) + sArg + Repeat(")", 40)), "<null>");
}

} // namespace
