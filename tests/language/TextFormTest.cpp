#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"

namespace
{
// Trees come from the parser on a table that knows a, b, c, x, y and f(x) = x+1.
// The display mode is process-wide and restored after every test.
class TextForm : public ::testing::Test
{
public:
    void SetUp() override
    {
        const char* const names[] = {"a", "b", "c", "x", "y"};
        for (int i = 0; i < 5; ++i)
            m_Symbols.SetVariable(names[i], new CNumberVar(CValue(i + 2), names[i]));
        std::unique_ptr<CExpr> pDef(Parse("f(x) = x+1"));
        m_Symbols.DefineFunction(static_cast<CFunctionDefinitionExpr*>(pDef.release()));
    }
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    CExpr* Parse(const std::string& sLine)
    {
        CParser parser(&m_Symbols);
        return parser.Parse(sLine.c_str());
    }

    // The text form of the parsed line; "<no parse>" when the line fails.
    std::string Text(const std::string& sLine)
    {
        std::unique_ptr<CExpr> pTree(Parse(sLine));
        return pTree ? pTree->ToString() : "<no parse>";
    }

    // The text of the simplified body of a definition with parameter x.
    std::string SimplifiedBody(const std::string& sBody)
    {
        std::unique_ptr<CExpr> pDef(Parse("g(x) = " + sBody));
        if (!pDef)
            return "<no parse>";
        std::unique_ptr<CExpr> pBody(pDef->Simplify());
        return pBody->ToString();
    }

    CSymbolTable m_Symbols;
};

struct TextRow { const char* sLine; const char* sExpected; };

void ExpectTexts(TextForm* pTest, const TextRow* pRows, size_t iCount, std::string (TextForm::*pText)(const std::string&))
{
    for (size_t i = 0; i < iCount; ++i) {
        SCOPED_TRACE(pRows[i].sLine);
        EXPECT_EQ((pTest->*pText)(pRows[i].sLine), pRows[i].sExpected);
    }
}
}

// A child is bracketed when its precedence is below the minimum of its
// position; the right operand of every operator but + and * needs one more.
TEST_F(TextForm, OperandsAreBracketedByPrecedence)
{
    const TextRow rows[] = {
        {"(1 + 2) * 3", "(1+2)*3"},
        {"1 + 2 * 3", "1+2*3"},
        {"a - (b - c)", "a-(b-c)"},
        {"(a - b) - c", "a-b-c"},
        {"a + (b + c)", "a+b+c"},
        {"a + (b - c)", "a+b-c"},
        {"a / (b * c)", "a/(b*c)"},
        {"a * (b / c)", "a*b/c"},
        {"(a / b) / c", "a/b/c"},
        {"a % (b % c)", "a%(b%c)"},
        {"a // (b // c)", "a//(b//c)"},
        {"(a % b) % c", "a%b%c"},
        {"(a * b) % c", "a*b%c"},
        {"2 ^ (3 ^ 2)", "2^(3^2)"},
        {"(2 ^ 3) ^ 2", "(2^3)^2"},
        {"(a + b) ^ (c * x)", "(a+b)^(c*x)"},
        {"6 and 3 or 8", "6 and 3 or 8"},
        {"6 and (3 or 8)", "6 and (3 or 8)"},
        {"a or (b or c)", "a or (b or c)"},
        {"a xor (b xor c)", "a xor (b xor c)"},
        {"(a xor b) and c", "(a xor b) and c"},
        {"1 + 1 and 3", "1+1 and 3"},
    };
    ExpectTexts(this, rows, std::size(rows), &TextForm::Text);
}

// A remainder or floor division right of a product keeps its brackets:
// a*b%c would read back as (a*b)%c.
TEST_F(TextForm, RemainderRightOfProductKeepsBrackets)
{
    const TextRow rows[] = {
        {"a * (b % c)", "a*(b%c)"},
        {"a * (b // c)", "a*(b//c)"},
        {"a * (b / c)", "a*b/c"},
        {"a * (b * c)", "a*b*c"},
        {"a * -(b % c)", "a*-(b%c)"},
    };
    ExpectTexts(this, rows, std::size(rows), &TextForm::Text);
}

// Negation brackets every binary operator; functions never bracket their argument.
TEST_F(TextForm, NegationFunctionsAndStatements)
{
    const TextRow rows[] = {
        {"-(2 + 3)", "-(2+3)"},
        {"-(2 ^ 2)", "-(2^2)"},
        {"(-2) ^ 2", "(-2)^2"},
        {"- - 2", "--2"},
        {"-sin(x)", "-sin(x)"},
        {"-f(x)", "-f(x)"},
        {"sin(x + 1)", "sin(x+1)"},
        {"sqrt((x))", "sqrt(x)"},
        {"f(2 * y)", "f(2*y)"},
        {"log16(-x)", "log16(-x)"},
        {"x = 2 * pi", "x = 2*pi"},
        {"f(x) = x ^ 2 + 1", "f(x) = x^2+1"},
        {"z = a or b", "z = a or b"},
        {"e", "e"},
        {"0xff + 0b11", "255+3"},
        {"2.50", "2.5"},
    };
    ExpectTexts(this, rows, std::size(rows), &TextForm::Text);
}

// Simplified bodies can hold negative numbers; their leading "-" reads back
// as a negation that binds tighter than any operator.
TEST_F(TextForm, SimplifiedBodiesWithNegativeNumbers)
{
    const TextRow rows[] = {
        {"x - -5", "x--5"},
        {"x ^ -1", "x^-1"},
        {"(-5) ^ x", "(-5)^x"},
        {"x * -(2+3)", "x*-5"},
        {"x + 1 + 2", "x+1+2"},
        {"2 * pi * x", "6.283185307*x"},
        {"f(x) * 2", "(x+1)*2"},
    };
    ExpectTexts(this, rows, std::size(rows), &TextForm::SimplifiedBody);
}

// Numbers follow the display mode; names never show their values.
TEST_F(TextForm, NumbersFollowTheDisplayMode)
{
    SetDisplayMode(ModeHexadecimal);
    EXPECT_EQ(Text("16 + 1"), "0x10+0x1");
    EXPECT_EQ(Text("x = a * 0.5"), "x = a*0x0.8");
    SetDisplayMode(ModeMixed);
    EXPECT_EQ(Text("0x10 + 1 - 0b11"), "0x10+1-0b11");
    SetDisplayMode(ModeDecimal);
    EXPECT_EQ(Text("1/3"), "1/3");
    EXPECT_EQ(CNumber(CValue(1.0L / 3)).ToString(), "0.3333333333");
    EXPECT_EQ(CNumber(CValue(1e20L)).ToString(), "1e+020");
    EXPECT_EQ(CNumber(CValue(std::numeric_limits<long double>::quiet_NaN())).ToString(), "NaN");
    EXPECT_EQ(CNumber(CValue(-std::numeric_limits<long double>::infinity())).ToString(), "-infinity");
    EXPECT_EQ(CNumberVar(CValue(7), "pi").ToString(), "pi");
}

// Printing a tree and parsing the text again gives the same value and the
// same text, for trees whose numbers print exactly.
TEST_F(TextForm, TextParsesBackToTheSameValue)
{
    const char* const lines[] = {
        "a*(b%c)", "a*(b//c)", "(a*b)%c", "a-(b-c)", "a/(b/c)", "2^(3^2)", "(2^3)^2",
        "-(2^2)", "(-2)^2", "- -a", "a - -b", "a ^ -b", "-(a-b)*c", "x//(2//y)",
        "6 and (3 or 8) xor 5", "(6 xor 3) and 5", "sqrt(2)*-3", "f(a*(b-c))^2",
        "1e20 + 1.5e-7", "0.25 - 1000000", "0xff // 0b101 % 7", "-0.5 ^ -a",
    };
    for (int iMode : {ModeDecimal, ModeHexadecimal}) {
        SetDisplayMode(iMode);
        for (const char* pszLine : lines) {
            SCOPED_TRACE(std::string(pszLine) + " in mode " + std::to_string(iMode));
            std::unique_ptr<CExpr> pTree(Parse(pszLine));
            ASSERT_TRUE(pTree);
            const std::string sText = pTree->ToString();
            std::unique_ptr<CExpr> pAgain(Parse(sText));
            ASSERT_TRUE(pAgain) << sText;
            EXPECT_EQ(pAgain->Evaluate().GetValue(), pTree->Evaluate().GetValue()) << sText;
            EXPECT_EQ(pAgain->ToString(), sText);
        }
    }
}

// The same holds for simplified bodies, which hold computed negative numbers.
TEST_F(TextForm, SimplifiedBodiesParseBackToTheSameValue)
{
    const char* const bodies[] = {"x - -5", "x ^ -1", "(-5) ^ x", "x * (0 - 2.5) % 3", "-(1+2) // x"};
    for (const char* pszBody : bodies) {
        SCOPED_TRACE(pszBody);
        std::unique_ptr<CExpr> pDef(Parse(std::string("g(x) = ") + pszBody));
        ASSERT_TRUE(pDef);
        std::unique_ptr<CExpr> pBody(pDef->Simplify());
        // x is a variable of value 5 in the table: the printed body read as an expression.
        std::unique_ptr<CExpr> pAgain(Parse(pBody->ToString()));
        ASSERT_TRUE(pAgain) << pBody->ToString();
        EXPECT_EQ(pAgain->Evaluate().GetValue(), pBody->EvaluateWith("x", CValue(5)).GetValue());
    }
}

// A power's base that is a power, a negation or a negative number keeps its
// brackets, so the text never reads as 2^(3^2) or -(2^2); every text reads back
// to the same value.
TEST_F(TextForm, PowerBasesThatWouldMisleadAreBracketed)
{
    m_Symbols.SetVariable("x", new CNumberVar(CValue(3), "x"));
    struct Row { const char* sLine; const char* sText; long double ldValue; };
    const Row rows[] = {
        {"2^3^2", "(2^3)^2", 64},
        {"(2^3)^2", "(2^3)^2", 64},
        {"2^(3^2)", "2^(3^2)", 512},
        {"-2^2", "(-2)^2", 4},
        {"-(2^2)", "-(2^2)", -4},
        {"(-2)^2", "(-2)^2", 4},
        {"x^-2", "x^-2", Pow(3, -2).GetValue()},
        {"-x^2", "(-x)^2", 9},
        {"x^2", "x^2", 9},
        {"sin(0)^2", "sin(0)^2", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sLine);
        std::unique_ptr<CExpr> pTree(Parse(row.sLine));
        ASSERT_TRUE(pTree);
        EXPECT_EQ(pTree->ToString(), row.sText);
        EXPECT_EQ(pTree->Evaluate().GetValue(), row.ldValue);
        std::unique_ptr<CExpr> pBack(Parse(pTree->ToString()));
        ASSERT_TRUE(pBack);
        EXPECT_EQ(pBack->ToString(), row.sText);
        EXPECT_EQ(pBack->Evaluate().GetValue(), row.ldValue);
    }
    // A folded negative base, as in a simplified body, is bracketed as well.
    EXPECT_EQ(SimplifiedBody("(0-5)^x"), "(-5)^x");
}
