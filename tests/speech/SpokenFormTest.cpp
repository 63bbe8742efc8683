#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "expr/Number.h"
#include "expr/TreeDescribe.h"
#include "expr/TreeLimits.h"
#include "language/BuiltinFunctions.h"
#include "language/LineEvaluation.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "speech/SpokenForm.h"

namespace
{
// Lines are parsed on a table that knows a = 2, b = 3, c = 4 and x = 5.
// The display mode is process-wide and restored after every test.
class SpokenForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* pszLine : {"a = 2", "b = 3", "c = 4", "x = 5"})
            ASSERT_TRUE(StoreLine(m_Symbols, pszLine)) << pszLine;
    }
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    // The words of the parsed line; "<no parse>" when it fails.
    std::string Spoken(const std::string& sLine)
    {
        std::unique_ptr<CExpr> pTree(ParseLine(m_Symbols, sLine));
        return pTree ? SpeakTree(*pTree) : "<no parse>";
    }

    // The words of the simplified body of a definition with parameter t,
    // where folding leaves negative numbers inside a tree.
    std::string SpokenBody(const std::string& sBody)
    {
        std::unique_ptr<CExpr> pDefinition(ParseLine(m_Symbols, "g(t) = " + sBody));
        if (!pDefinition)
            return "<no parse>";
        std::unique_ptr<CExpr> pBody(pDefinition->Simplify());
        return SpeakTree(*pBody);
    }

    // The words of the line that Enter adds to the list.
    std::string SpokenEntered(const std::string& sLine)
    {
        EnteredLine line = EnterLine(m_Symbols, sLine);
        if (line.m_iStatus != EntryAccepted)
            return "<refused>";
        return SpeakLine(*line.m_pExpression, *line.m_pResult, false);
    }

    CSymbolTable m_Symbols;
};

struct SpokenRow
{
    const char* pszLine;
    const char* pszWords;
};

std::string Repeat(const std::string& sText, int iCount)
{
    std::string s;
    for (int i = 0; i < iCount; ++i)
        s += sText;
    return s;
}
} // namespace

// A fraction's parts, an exponent, a radicand and an argument are said bare
// when they are one unit and in brackets otherwise; between operators the
// brackets are those the drawing shows, a+(b+c) included. Rows that differ
// only in grouping must never sound the same.
TEST_F(SpokenForm, GroupsWhereTheDrawingDoes)
{
    const SpokenRow rows[] = {
        // fractions, and fractions in fractions
        {"(x^2+1)/2", "open bracket x squared plus 1 close bracket over 2"},
        {"1/x+1", "1 over x plus 1"},
        {"1/(x+1)", "1 over open bracket x plus 1 close bracket"},
        {"1/2/3", "open bracket 1 over 2 close bracket over 3"},
        {"1/(2/3)", "1 over open bracket 2 over 3 close bracket"},
        {"(a/(b+c))/x", "open bracket a over open bracket b plus c close bracket close bracket over x"},
        {"a/((b+c)/x)", "a over open bracket open bracket b plus c close bracket over x close bracket"},
        {"a*b/c", "open bracket a times b close bracket over c"},
        {"a*(b/c)", "a times open bracket b over c close bracket"},
        {"-x/2", "negative x over 2"},
        // powers, and powers of powers
        {"x^2", "x squared"},
        {"x^3", "x cubed"},
        {"x^4", "x to the power 4"},
        {"x^a", "x to the power a"},
        {"x^2^3", "open bracket x squared close bracket cubed"},
        {"x^(2^3)", "x to the power open bracket 2 cubed close bracket"},
        {"x^a^b", "open bracket x to the power a close bracket to the power b"},
        {"2^x+1", "2 to the power x plus 1"},
        {"2^(x+1)", "2 to the power open bracket x plus 1 close bracket"},
        {"2^-x", "2 to the power negative x"},
        {"x^(1/2)", "x to the power open bracket 1 over 2 close bracket"},
        {"(a+b)^2", "open bracket a plus b close bracket squared"},
        {"-x^2", "open bracket negative x close bracket squared"},
        {"-(x^2)", "negative open bracket x squared close bracket"},
        // radicals and arguments
        {"sqrt(2)", "square root of 2"},
        {"sqrt(x)+1", "square root of x plus 1"},
        {"sqrt(x+1)", "square root of open bracket x plus 1 close bracket"},
        {"sqrt(a^2+b^2)", "square root of open bracket a squared plus b squared close bracket"},
        {"sqrt(sqrt(x))", "square root of square root of x"},
        {"sin(x)^2", "sine of x squared"},
        {"sin(x^2)", "sine of open bracket x squared close bracket"},
        {"sin(-x)", "sine of negative x"},
        // brackets between operators
        {"a-(b-c)", "a minus open bracket b minus c close bracket"},
        {"(a-b)-c", "a minus b minus c"},
        {"a+(b+c)", "a plus open bracket b plus c close bracket"},
        {"(a+b)*c", "open bracket a plus b close bracket times c"},
        {"a+b*c", "a plus b times c"},
    };
    for (const SpokenRow& row : rows) {
        SCOPED_TRACE(row.pszLine);
        EXPECT_EQ(Spoken(row.pszLine), row.pszWords);
    }
}

// A negation is "negative", a subtraction "minus"; a negative number that
// folding leaves in a tree is "negative" too, and as a base it is bracketed,
// as drawn. Every operator drawn between its operands has words of its own.
TEST_F(SpokenForm, SaysSignsAndOperatorsInWords)
{
    const SpokenRow rows[] = {
        {"a-b", "a minus b"},
        {"-a", "negative a"},
        {"--2", "negative negative 2"},
        {"-(a+b)", "negative open bracket a plus b close bracket"},
        {"a*b", "a times b"},
        {"2*pi", "2 times pi"},
        {"7//2", "7 floor divided by 2"},
        {"7%2", "7 modulo 2"},
        {"6 xor 3", "6 bitwise exclusive or 3"},
        {"6 and 3 or 8", "6 bitwise and 3 bitwise or 8"},
        {"6 and (3 or 8)", "6 bitwise and open bracket 3 bitwise or 8 close bracket"},
    };
    for (const SpokenRow& row : rows) {
        SCOPED_TRACE(row.pszLine);
        EXPECT_EQ(Spoken(row.pszLine), row.pszWords);
    }

    const SpokenRow bodies[] = {
        {"t - -5", "t minus negative 5"},
        {"t*(2-7)", "t times negative 5"},
        {"t^-1", "t to the power negative 1"},
        {"(-5)^t", "open bracket negative 5 close bracket to the power t"},
    };
    for (const SpokenRow& row : bodies) {
        SCOPED_TRACE(row.pszLine);
        EXPECT_EQ(SpokenBody(row.pszLine), row.pszWords);
    }
}

// Every built-in function by its spoken name. A function added to the
// language without words here fails this test rather than being read out
// by its typed name.
TEST_F(SpokenForm, SaysEveryBuiltinFunction)
{
    const SpokenRow words[] = {
        {"sqrt", "square root of"},
        {"sin", "sine of"},
        {"cos", "cosine of"},
        {"tan", "tangent of"},
        {"sind", "sine in degrees of"},
        {"cosd", "cosine in degrees of"},
        {"tand", "tangent in degrees of"},
        {"asin", "arc sine of"},
        {"acos", "arc cosine of"},
        {"atan", "arc tangent of"},
        {"ln", "natural log of"},
        {"log", "log base 10 of"},
        {"log2", "log base 2 of"},
        {"log16", "log base 16 of"},
        {"ceil", "ceiling of"},
        {"floor", "floor of"},
        {"round", "round of"},
    };
    for (const BuiltinFunction& function : BuiltinFunctions()) {
        const std::string sName = function.m_pszName;
        SCOPED_TRACE(sName);
        const SpokenRow* pRow = nullptr;
        for (const SpokenRow& row : words)
            if (sName == row.pszLine)
                pRow = &row;
        if (!pRow) {
            ADD_FAILURE() << "no spoken words for " << sName;
            continue;
        }
        EXPECT_EQ(Spoken(sName + "(x)"), std::string(pRow->pszWords) + " x");
    }
}

// Numbers as FormatValue writes them in each display mode: hexadecimal and
// binary digits spelt in groups of four from the point, exponents and
// special values in words.
TEST_F(SpokenForm, SaysNumbersAsTheWindowWritesThem)
{
    const long double ldInf = std::numeric_limits<long double>::infinity();
    struct NumberRow
    {
        long double ldValue;
        int iNotation;
        int iMode;
        const char* pszWords;
    };
    const NumberRow rows[] = {
        {255, Decimal, ModeDecimal, "255"},
        {-255, Decimal, ModeDecimal, "negative 255"},
        {1.0L / 3, Decimal, ModeDecimal, "0.3333333333"},
        {1e20L, Decimal, ModeDecimal, "1 times 10 to the power 20"},
        {1.5e-7L, Decimal, ModeDecimal, "1.5 times 10 to the power negative 7"},
        {-1234567890123.0L, Decimal, ModeDecimal, "negative 1.23456789 times 10 to the power 12"},
        {255, Decimal, ModeHexadecimal, "hex F F"},
        {-255, Decimal, ModeHexadecimal, "negative hex F F"},
        {3.75L, Decimal, ModeHexadecimal, "hex 3 point C"},
        {0x12345, Decimal, ModeHexadecimal, "hex 1, 2 3 4 5"},
        {0.1L, Decimal, ModeHexadecimal, "hex 0 point 1 9 9 9, 9 9 9 9, 9 9 9 9, 9 A"},
        {0, Decimal, ModeHexadecimal, "hex 0"},
        {11, Decimal, ModeBinary, "binary 1 0 1 1"},
        {255, Decimal, ModeBinary, "binary 1 1 1 1, 1 1 1 1"},
        {100.25L, Decimal, ModeBinary, "binary 1 1 0, 0 1 0 0 point 0 1"},
        {-0.5L, Decimal, ModeBinary, "negative binary 0 point 1"},
        // mixed: each number in the notation it was typed in
        {255, Hexadecimal, ModeMixed, "hex F F"},
        {255, Binary, ModeMixed, "binary 1 1 1 1, 1 1 1 1"},
        {255, Decimal, ModeMixed, "255"},
        // special values read the same in every mode
        {ldInf, Decimal, ModeDecimal, "positive infinity"},
        {-ldInf, Hexadecimal, ModeHexadecimal, "negative infinity"},
        {std::numeric_limits<long double>::quiet_NaN(), Binary, ModeBinary, "not a number"},
        {1e-310L, Decimal, ModeMixed, "positive denormal"},
        {-1e-310L, Decimal, ModeDecimal, "negative denormal"},
    };
    for (const NumberRow& row : rows) {
        SCOPED_TRACE(row.pszWords);
        SetDisplayMode(row.iMode);
        EXPECT_EQ(SpeakTree(CNumber(CValue(row.ldValue, row.iNotation))), row.pszWords);
    }
}

// A line is its expression, "equals" and its result, as the list shows it:
// an assignment and a definition with their words, a later call of the
// function, and a literal in the notation it was typed in.
TEST_F(SpokenForm, SaysWholeLines)
{
    const SpokenRow rows[] = {
        {"z = 2+3", "z is 2 plus 3, equals 5"},
        {"f(t) = t^2+1", "f of t is defined as t squared plus 1, equals t squared plus 1"},
        {"f(3)", "f of 3, equals 10"},
        {"f(a+1)/2", "f of open bracket a plus 1 close bracket over 2, equals 5"},
        {"(x^2+1)/2", "open bracket x squared plus 1 close bracket over 2, equals 13"},
        {"sqrt(2)", "square root of 2, equals 1.414213562"},
        {"1/0", "1 over 0, equals positive infinity"},
    };
    for (const SpokenRow& row : rows) {
        SCOPED_TRACE(row.pszLine);
        EXPECT_EQ(SpokenEntered(row.pszLine), row.pszWords);
    }

    SetDisplayMode(ModeMixed);
    EXPECT_EQ(SpokenEntered("0xff + 1"), "hex F F plus 1, equals 256");

    // the preview of a line that no longer parses keeps the last good trees
    SetDisplayMode(ModeDecimal);
    LineTrees preview = PreviewLine(m_Symbols, "x+1");
    EXPECT_EQ(SpeakLine(*preview.m_pExpression, *preview.m_pResult, true),
              "x plus 1, equals 6, line does not parse");
}

// The deepest lines that parse are spoken whole; the sanitizer build, with
// its larger frames, is the real check on the stack.
TEST_F(SpokenForm, SpeaksTheDeepestTrees)
{
    const int L = g_iMaxTreeDepth;
    struct DeepRow
    {
        std::string sLine;
        std::string sWords;
    };
    const DeepRow deep[] = {
        {Repeat("-", L - 1) + "1", Repeat("negative ", L - 1) + "1"},
        {"1" + Repeat("+1", L - 1), "1" + Repeat(" plus 1", L - 1)},
        {Repeat("sin(", L - 1) + "1" + Repeat(")", L - 1), Repeat("sine of ", L - 1) + "1"},
        {"2" + Repeat("^1", L - 1),
         Repeat("open bracket ", L - 2) + "2" + Repeat(" to the power 1 close bracket", L - 2) + " to the power 1"},
    };
    for (const DeepRow& row : deep) {
        SCOPED_TRACE(row.sLine.substr(0, 12));
        EXPECT_EQ(Spoken(row.sLine), row.sWords);
    }
}
