// Lines written as LaTeX and MathML: what the window shows, in the two math
// languages, checked against hand-written markup and, for LaTeX, by KaTeX.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "formats/TexCheck.h"
#include "expr/FunctionExpr.h"
#include "formats/LatexWriter.h"
#include "formats/MarkupCheck.h"
#include "formats/MathWriter.h"
#include "formats/MathmlWriter.h"
#include "language/BuiltinFunctions.h"
#include "language/LineEvaluation.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"

namespace
{
// A line entered in a display mode, and the whole line in each language; the
// MathML is what stands inside <math><mrow>...</mrow></math>.
struct LineRow
{
    int iMode;
    const char* pszLine;
    const char* pszLatex;
    const char* pszMathml;
};

std::string MathElement(const std::string& sInner)
{
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>" + sInner + "</mrow></math>";
}

// Lines are entered in order on one table, as Enter does, so a row may use
// what the rows before it defined. The display mode is restored after each test.
class MathWriters : public ::testing::Test
{
protected:
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    void ExpectLines(const std::vector<LineRow>& vRows)
    {
        for (const LineRow& row : vRows) {
            SCOPED_TRACE(row.pszLine);
            SetDisplayMode(row.iMode);
            EnteredLine line = EnterLine(m_Symbols, row.pszLine);
            ASSERT_EQ(line.m_iStatus, EntryAccepted);
            EXPECT_EQ(LatexLine(*line.m_pExpression, *line.m_pResult), row.pszLatex);
            const std::string sMathml = MathmlLine(*line.m_pExpression, *line.m_pResult);
            EXPECT_EQ(sMathml, MathElement(row.pszMathml));
            EXPECT_EQ(MarkupCheck::Problems(sMathml), "");
        }
    }

    CSymbolTable m_Symbols;
};

// Fractions stack whatever they hold, fractions included, and are bracketed
// only where the window brackets them: as the right operand of a product.
const std::vector<LineRow>& FractionRows()
{
    static const std::vector<LineRow> s_Rows = {
        {ModeDecimal, "1/2/3",
         "\\frac{\\frac{1}{2}}{3} = 0.1666666667",
         "<mfrac><mfrac><mn>1</mn><mn>2</mn></mfrac><mn>3</mn></mfrac><mo>=</mo><mn>0.1666666667</mn>"},
        {ModeDecimal, "(1+2)/(3/4)",
         "\\frac{1 + 2}{\\frac{3}{4}} = 4",
         "<mfrac><mrow><mn>1</mn><mo>+</mo><mn>2</mn></mrow><mfrac><mn>3</mn><mn>4</mn></mfrac></mfrac><mo>=</mo><mn>4</mn>"},
        {ModeDecimal, "1/2*3",
         "\\frac{1}{2} \\cdot 3 = 1.5",
         "<mrow><mfrac><mn>1</mn><mn>2</mn></mfrac><mo>&#x22C5;</mo><mn>3</mn></mrow><mo>=</mo><mn>1.5</mn>"},
        {ModeDecimal, "3*(1/2)",
         "3 \\cdot \\left(\\frac{1}{2}\\right) = 1.5",
         "<mrow><mn>3</mn><mo>&#x22C5;</mo><mrow><mo>(</mo><mfrac><mn>1</mn><mn>2</mn></mfrac><mo>)</mo></mrow></mrow>"
         "<mo>=</mo><mn>1.5</mn>"},
    };
    return s_Rows;
}

// Powers group from the left: a base that is a power, a negation, a negative
// number or a fraction is bracketed, an exponent that is a power too, and a
// negated exponent is not.
const std::vector<LineRow>& PowerRows()
{
    static const std::vector<LineRow> s_Rows = {
        {ModeDecimal, "2^3^2",
         "\\left(2^{3}\\right)^{2} = 64",
         "<msup><mrow><mo>(</mo><msup><mn>2</mn><mn>3</mn></msup><mo>)</mo></mrow><mn>2</mn></msup><mo>=</mo><mn>64</mn>"},
        {ModeDecimal, "2^(3^2)",
         "2^{\\left(3^{2}\\right)} = 512",
         "<msup><mn>2</mn><mrow><mo>(</mo><msup><mn>3</mn><mn>2</mn></msup><mo>)</mo></mrow></msup><mo>=</mo><mn>512</mn>"},
        {ModeDecimal, "(-2)^2",
         "\\left(-2\\right)^{2} = 4",
         "<msup><mrow><mo>(</mo><mrow><mo>&#x2212;</mo><mn>2</mn></mrow><mo>)</mo></mrow><mn>2</mn></msup><mo>=</mo><mn>4</mn>"},
        {ModeDecimal, "-(2^2)",
         "-\\left(2^{2}\\right) = -4",
         "<mrow><mo>&#x2212;</mo><mrow><mo>(</mo><msup><mn>2</mn><mn>2</mn></msup><mo>)</mo></mrow></mrow>"
         "<mo>=</mo><mrow><mo>&#x2212;</mo><mn>4</mn></mrow>"},
        {ModeDecimal, "2^-1",
         "2^{-1} = 0.5",
         "<msup><mn>2</mn><mrow><mo>&#x2212;</mo><mn>1</mn></mrow></msup><mo>=</mo><mn>0.5</mn>"},
        {ModeDecimal, "(1/2)^2",
         "\\left(\\frac{1}{2}\\right)^{2} = 0.25",
         "<msup><mrow><mo>(</mo><mfrac><mn>1</mn><mn>2</mn></mfrac><mo>)</mo></mrow><mn>2</mn></msup><mo>=</mo><mn>0.25</mn>"},
        // the simplified body holds the number -5 as the base
        {ModeDecimal, "h(x) = (-5)^x",
         "h(x) = \\left(-5\\right)^{x} = \\left(-5\\right)^{x}",
         "<mrow><mi>h</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow><mo>=</mo>"
         "<msup><mrow><mo>(</mo><mrow><mo>&#x2212;</mo><mn>5</mn></mrow><mo>)</mo></mrow><mi>x</mi></msup></mrow>"
         "<mo>=</mo><msup><mrow><mo>(</mo><mrow><mo>&#x2212;</mo><mn>5</mn></mrow><mo>)</mo></mrow><mi>x</mi></msup>"},
        // a base of several characters is one group in LaTeX, so that the
        // exponent stands over all of it
        {ModeDecimal, "12.5^2",
         "{12.5}^{2} = 156.25",
         "<msup><mn>12.5</mn><mn>2</mn></msup><mo>=</mo><mn>156.25</mn>"},
        {ModeDecimal, "sqrt(2)^2",
         "{\\sqrt{2}}^{2} = 2",
         "<msup><msqrt><mn>2</mn></msqrt><mn>2</mn></msup><mo>=</mo><mn>2</mn>"},
    };
    return s_Rows;
}

const std::vector<LineRow>& RadicalRows()
{
    static const std::vector<LineRow> s_Rows = {
        {ModeDecimal, "sqrt(1/4)",
         "\\sqrt{\\frac{1}{4}} = 0.5",
         "<msqrt><mfrac><mn>1</mn><mn>4</mn></mfrac></msqrt><mo>=</mo><mn>0.5</mn>"},
        {ModeDecimal, "sqrt(9+16)",
         "\\sqrt{9 + 16} = 5",
         "<msqrt><mrow><mn>9</mn><mo>+</mo><mn>16</mn></mrow></msqrt><mo>=</mo><mn>5</mn>"},
    };
    return s_Rows;
}

// The window brackets a right operand at its operator's own level, sums and
// products included, where the text form leaves 1+2+3 bare.
const std::vector<LineRow>& OperatorRows()
{
    static const std::vector<LineRow> s_Rows = {
        {ModeDecimal, "(1+2)*3",
         "\\left(1 + 2\\right) \\cdot 3 = 9",
         "<mrow><mrow><mo>(</mo><mrow><mn>1</mn><mo>+</mo><mn>2</mn></mrow><mo>)</mo></mrow><mo>&#x22C5;</mo><mn>3</mn></mrow>"
         "<mo>=</mo><mn>9</mn>"},
        {ModeDecimal, "1+(2+3)",
         "1 + \\left(2 + 3\\right) = 6",
         "<mrow><mn>1</mn><mo>+</mo><mrow><mo>(</mo><mrow><mn>2</mn><mo>+</mo><mn>3</mn></mrow><mo>)</mo></mrow></mrow>"
         "<mo>=</mo><mn>6</mn>"},
        {ModeDecimal, "5-(3-1)",
         "5 - \\left(3 - 1\\right) = 3",
         "<mrow><mn>5</mn><mo>&#x2212;</mo><mrow><mo>(</mo><mrow><mn>3</mn><mo>&#x2212;</mo><mn>1</mn></mrow><mo>)</mo></mrow></mrow>"
         "<mo>=</mo><mn>3</mn>"},
        {ModeDecimal, "7%2 + 7//2",
         "7 \\% 2 + 7 // 2 = 4",
         "<mrow><mrow><mn>7</mn><mo>%</mo><mn>2</mn></mrow><mo>+</mo><mrow><mn>7</mn><mo>//</mo><mn>2</mn></mrow></mrow>"
         "<mo>=</mo><mn>4</mn>"},
        {ModeDecimal, "6 and 3 or 8 xor 1",
         "6 \\mathbin{\\mathrm{and}} 3 \\mathbin{\\mathrm{or}} 8 \\mathbin{\\mathrm{xor}} 1 = 11",
         "<mrow><mrow><mn>6</mn><mo>and</mo><mn>3</mn></mrow><mo>or</mo><mrow><mn>8</mn><mo>xor</mo><mn>1</mn></mrow></mrow>"
         "<mo>=</mo><mn>11</mn>"},
    };
    return s_Rows;
}

// A negative number keeps its sign as FormatValue writes it; a sign after
// another sign is braced in LaTeX, where it would read as a subtraction.
// Special values are words, and exponents stay as FormatValue writes them.
const std::vector<LineRow>& SignedAndSpecialRows()
{
    static const std::vector<LineRow> s_Rows = {
        {ModeDecimal, "-5",
         "-5 = -5",
         "<mrow><mo>&#x2212;</mo><mn>5</mn></mrow><mo>=</mo><mrow><mo>&#x2212;</mo><mn>5</mn></mrow>"},
        {ModeDecimal, "--2",
         "-{-2} = 2",
         "<mrow><mo>&#x2212;</mo><mrow><mo>&#x2212;</mo><mn>2</mn></mrow></mrow><mo>=</mo><mn>2</mn>"},
        {ModeDecimal, "2*-3",
         "2 \\cdot -3 = -6",
         "<mrow><mn>2</mn><mo>&#x22C5;</mo><mrow><mo>&#x2212;</mo><mn>3</mn></mrow></mrow>"
         "<mo>=</mo><mrow><mo>&#x2212;</mo><mn>6</mn></mrow>"},
        {ModeDecimal, "g(x) = x - -5",
         "g(x) = x - -5 = x - -5",
         "<mrow><mi>g</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow><mo>=</mo>"
         "<mrow><mi>x</mi><mo>&#x2212;</mo><mrow><mo>&#x2212;</mo><mn>5</mn></mrow></mrow></mrow>"
         "<mo>=</mo><mrow><mi>x</mi><mo>&#x2212;</mo><mrow><mo>&#x2212;</mo><mn>5</mn></mrow></mrow>"},
        {ModeDecimal, "1/0",
         "\\frac{1}{0} = +\\mathrm{infinity}",
         "<mfrac><mn>1</mn><mn>0</mn></mfrac><mo>=</mo><mrow><mo>+</mo><mn>infinity</mn></mrow>"},
        {ModeDecimal, "0/0",
         "\\frac{0}{0} = \\mathrm{NaN}",
         "<mfrac><mn>0</mn><mn>0</mn></mfrac><mo>=</mo><mn>NaN</mn>"},
        {ModeDecimal, "1e20",
         "1\\mathrm{e}{+}020 = 1\\mathrm{e}{+}020",
         "<mn>1e+020</mn><mo>=</mo><mn>1e+020</mn>"},
        {ModeDecimal, "1.5e-7",
         "1.5\\mathrm{e}{-}007 = 1.5\\mathrm{e}{-}007",
         "<mn>1.5e-007</mn><mo>=</mo><mn>1.5e-007</mn>"},
    };
    return s_Rows;
}

// Hexadecimal and binary numbers are set in a typewriter face, each number in
// the form the display mode gives it.
const std::vector<LineRow>& DisplayModeRows()
{
    static const std::vector<LineRow> s_Rows = {
        {ModeHexadecimal, "255",
         "\\mathtt{0xff} = \\mathtt{0xff}",
         "<mn mathvariant=\"monospace\">0xff</mn><mo>=</mo><mn mathvariant=\"monospace\">0xff</mn>"},
        {ModeHexadecimal, "-3.75",
         "-\\mathtt{0x3.c} = -\\mathtt{0x3.c}",
         "<mrow><mo>&#x2212;</mo><mn mathvariant=\"monospace\">0x3.c</mn></mrow>"
         "<mo>=</mo><mrow><mo>&#x2212;</mo><mn mathvariant=\"monospace\">0x3.c</mn></mrow>"},
        {ModeBinary, "5",
         "\\mathtt{0b101} = \\mathtt{0b101}",
         "<mn mathvariant=\"monospace\">0b101</mn><mo>=</mo><mn mathvariant=\"monospace\">0b101</mn>"},
        {ModeMixed, "0x10 + 0b11 + 1",
         "\\mathtt{0x10} + \\mathtt{0b11} + 1 = 20",
         "<mrow><mrow><mn mathvariant=\"monospace\">0x10</mn><mo>+</mo><mn mathvariant=\"monospace\">0b11</mn></mrow>"
         "<mo>+</mo><mn>1</mn></mrow><mo>=</mo><mn>20</mn>"},
        {ModeMixed, "1/0",
         "\\frac{1}{0} = +\\mathrm{infinity}",
         "<mfrac><mn>1</mn><mn>0</mn></mfrac><mo>=</mo><mrow><mo>+</mo><mn>infinity</mn></mrow>"},
    };
    return s_Rows;
}

// Names are italic, a longer one as one italic word; a definition's line shows
// its simplified body as the result, and a call shows the name, not the body.
const std::vector<LineRow>& NameRows()
{
    static const std::vector<LineRow> s_Rows = {
        {ModeDecimal, "x = 2+3",
         "x = 2 + 3 = 5",
         "<mrow><mi>x</mi><mo>=</mo><mrow><mn>2</mn><mo>+</mo><mn>3</mn></mrow></mrow><mo>=</mo><mn>5</mn>"},
        {ModeDecimal, "my_var = pi",
         "\\mathit{my\\_var} = \\mathit{pi} = 3.141592654",
         "<mrow><mi mathvariant=\"italic\">my_var</mi><mo>=</mo><mi mathvariant=\"italic\">pi</mi></mrow>"
         "<mo>=</mo><mn>3.141592654</mn>"},
        {ModeDecimal, "f(x) = x^2+3*4",
         "f(x) = x^{2} + 3 \\cdot 4 = x^{2} + 12",
         "<mrow><mi>f</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow><mo>=</mo>"
         "<mrow><msup><mi>x</mi><mn>2</mn></msup><mo>+</mo><mrow><mn>3</mn><mo>&#x22C5;</mo><mn>4</mn></mrow></mrow></mrow>"
         "<mo>=</mo><mrow><msup><mi>x</mi><mn>2</mn></msup><mo>+</mo><mn>12</mn></mrow>"},
        {ModeDecimal, "f(3)",
         "f\\left(3\\right) = 21",
         "<mrow><mi>f</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mn>3</mn><mo>)</mo></mrow></mrow><mo>=</mo><mn>21</mn>"},
        {ModeDecimal, "area(r) = pi*r^2",
         "\\mathit{area}(r) = \\mathit{pi} \\cdot r^{2} = \\mathit{pi} \\cdot r^{2}",
         "<mrow><mi mathvariant=\"italic\">area</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>r</mi><mo>)</mo></mrow><mo>=</mo>"
         "<mrow><mi mathvariant=\"italic\">pi</mi><mo>&#x22C5;</mo><msup><mi>r</mi><mn>2</mn></msup></mrow></mrow>"
         "<mo>=</mo><mrow><mi mathvariant=\"italic\">pi</mi><mo>&#x22C5;</mo><msup><mi>r</mi><mn>2</mn></msup></mrow>"},
        // the body shown is the stored one, with the call replaced by what it calls
        {ModeDecimal, "k(t) = f(t)/2",
         "k(t) = \\frac{f\\left(t\\right)}{2} = \\frac{t^{2} + 12}{2}",
         "<mrow><mi>k</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>t</mi><mo>)</mo></mrow><mo>=</mo>"
         "<mfrac><mrow><mi>f</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>t</mi><mo>)</mo></mrow></mrow><mn>2</mn></mfrac></mrow>"
         "<mo>=</mo><mfrac><mrow><msup><mi>t</mi><mn>2</mn></msup><mo>+</mo><mn>12</mn></mrow><mn>2</mn></mfrac>"},
    };
    return s_Rows;
}

// A tree built by hand, for what no typed line reaches, and its markup.
struct TreeRow
{
    const char* pszWhat;
    std::shared_ptr<CExpr> pTree;
    const char* pszLatex;
    std::string sMathml;
};

// A built-in function's name applied to the parameter y, as MathML.
std::string Applied(const std::string& sName)
{
    return "<mrow>" + sName + "<mo>&#x2061;</mo><mrow><mo>(</mo><mi>y</mi><mo>)</mo></mrow></mrow>";
}

std::shared_ptr<CExpr> BuiltinOf(const char* pszName)
{
    const BuiltinFunction* pFunction = FindBuiltinFunction(pszName);
    return std::shared_ptr<CExpr>(pFunction ? pFunction->m_pfnMake(new CVar("y")) : new CVar("missing"));
}

// Names upright where LaTeX has an operator of the name, \operatorname where
// it has none; the degree functions keep their d, log2 and log16 show their base.
const std::vector<TreeRow>& BuiltinRows()
{
    static const std::vector<TreeRow> s_Rows = {
        {"sqrt", BuiltinOf("sqrt"), "\\sqrt{y}", "<msqrt><mi>y</mi></msqrt>"},
        {"sin", BuiltinOf("sin"), "\\sin\\left(y\\right)", Applied("<mi>sin</mi>")},
        {"cos", BuiltinOf("cos"), "\\cos\\left(y\\right)", Applied("<mi>cos</mi>")},
        {"tan", BuiltinOf("tan"), "\\tan\\left(y\\right)", Applied("<mi>tan</mi>")},
        {"sind", BuiltinOf("sind"), "\\operatorname{sind}\\left(y\\right)", Applied("<mi>sind</mi>")},
        {"cosd", BuiltinOf("cosd"), "\\operatorname{cosd}\\left(y\\right)", Applied("<mi>cosd</mi>")},
        {"tand", BuiltinOf("tand"), "\\operatorname{tand}\\left(y\\right)", Applied("<mi>tand</mi>")},
        {"asin", BuiltinOf("asin"), "\\operatorname{asin}\\left(y\\right)", Applied("<mi>asin</mi>")},
        {"acos", BuiltinOf("acos"), "\\operatorname{acos}\\left(y\\right)", Applied("<mi>acos</mi>")},
        {"atan", BuiltinOf("atan"), "\\operatorname{atan}\\left(y\\right)", Applied("<mi>atan</mi>")},
        {"ln", BuiltinOf("ln"), "\\ln\\left(y\\right)", Applied("<mi>ln</mi>")},
        {"log", BuiltinOf("log"), "\\log\\left(y\\right)", Applied("<mi>log</mi>")},
        {"log2", BuiltinOf("log2"), "\\log_{2}\\left(y\\right)", Applied("<msub><mi>log</mi><mn>2</mn></msub>")},
        {"log16", BuiltinOf("log16"), "\\log_{16}\\left(y\\right)", Applied("<msub><mi>log</mi><mn>16</mn></msub>")},
        {"ceil", BuiltinOf("ceil"), "\\operatorname{ceil}\\left(y\\right)", Applied("<mi>ceil</mi>")},
        {"floor", BuiltinOf("floor"), "\\operatorname{floor}\\left(y\\right)", Applied("<mi>floor</mi>")},
        {"round", BuiltinOf("round"), "\\operatorname{round}\\left(y\\right)", Applied("<mi>round</mi>")},
    };
    return s_Rows;
}

// Typed names are letters, digits and "_"; whatever else a name might hold is
// escaped rather than read as markup.
const std::vector<TreeRow>& EscapedNameRows()
{
    static const std::vector<TreeRow> s_Rows = {
        {"underscore", std::make_shared<CVar>("a_1"), "\\mathit{a\\_1}", "<mi mathvariant=\"italic\">a_1</mi>"},
        {"alone", std::make_shared<CVar>("_"), "\\mathit{\\_}", "<mi>_</mi>"},
        {"TeX specials", std::make_shared<CVar>("p%q#r&s$t{u}"), "\\mathit{p\\%q\\#r\\&s\\$t\\{u\\}}",
         "<mi mathvariant=\"italic\">p%q#r&amp;s$t{u}</mi>"},
        {"XML specials", std::make_shared<CVar>("a<b>\"c'"), "\\mathit{a<b>\"c'}",
         "<mi mathvariant=\"italic\">a&lt;b&gt;&quot;c&#39;</mi>"},
    };
    return s_Rows;
}

void ExpectTrees(const std::vector<TreeRow>& vRows)
{
    for (const TreeRow& row : vRows) {
        SCOPED_TRACE(row.pszWhat);
        EXPECT_EQ(LatexOf(*row.pTree), row.pszLatex);
        EXPECT_EQ(MathmlOf(*row.pTree), row.sMathml);
    }
}

} // namespace

TEST_F(MathWriters, FractionsStack) { ExpectLines(FractionRows()); }
TEST_F(MathWriters, PowersAreRaised) { ExpectLines(PowerRows()); }
TEST_F(MathWriters, RadicalsHoldTheirArgumentUnbracketed) { ExpectLines(RadicalRows()); }
TEST_F(MathWriters, OperatorsAndBrackets) { ExpectLines(OperatorRows()); }
TEST_F(MathWriters, NegativeAndSpecialNumbers) { ExpectLines(SignedAndSpecialRows()); }
TEST_F(MathWriters, DisplayModes) { ExpectLines(DisplayModeRows()); }
TEST_F(MathWriters, NamesDefinitionsAndCalls) { ExpectLines(NameRows()); }
TEST(MathWriterTrees, EveryBuiltinFunctionHasItsName)
{
    ExpectTrees(BuiltinRows());
    for (const BuiltinFunction& function : BuiltinFunctions()) {
        bool bListed = false;
        for (const TreeRow& row : BuiltinRows())
            bListed = bListed || std::string(row.pszWhat) == function.m_pszName;
        EXPECT_TRUE(bListed) << function.m_pszName << " has no row here";
    }
}

TEST(MathWriterTrees, NamesAreEscaped)
{
    ExpectTrees(EscapedNameRows());
}

// Every LaTeX line above goes through KaTeX, a real TeX-math parser, in its
// strict mode, which also refuses what LaTeX itself would read otherwise.
// make deps installs it; the test is skipped only where it could not.
TEST_F(MathWriters, KatexAcceptsEveryLine)
{
    const std::string sMissing = KatexMissing();
    if (!sMissing.empty())
        GTEST_SKIP() << sMissing;

    std::string sLines;
    for (const auto* pRows : {&FractionRows(), &PowerRows(), &RadicalRows(), &OperatorRows(),
                              &SignedAndSpecialRows(), &DisplayModeRows(), &NameRows()}) {
        CSymbolTable symbols;
        for (const LineRow& row : *pRows) {
            SetDisplayMode(row.iMode);
            EnteredLine line = EnterLine(symbols, row.pszLine);
            ASSERT_EQ(line.m_iStatus, EntryAccepted) << row.pszLine;
            sLines += LatexLine(*line.m_pExpression, *line.m_pResult) + "\n";
        }
    }
    for (const auto* pRows : {&BuiltinRows(), &EscapedNameRows()})
        for (const TreeRow& row : *pRows)
            sLines += LatexOf(*row.pTree) + "\n";

    CTempFolder folder;
    folder.CreateFolder("quorvel-katex");
    std::string sOutput;
    EXPECT_TRUE(KatexAccepts(folder, sLines, sOutput)) << sOutput;
}

// The deepest lines the parser accepts come out whole: every element closed in
// MathML, every group closed in LaTeX. The markup is written front to back, so
// a line 2,000 levels deep costs no copying of its parts (TypesetBench).
TEST_F(MathWriters, DeepestLinesAreWrittenWhole)
{
    auto Repeated = [](const std::string& sPiece, int iTimes) {
        std::string sText;
        for (int i = 0; i < iTimes; ++i)
            sText += sPiece;
        return sText;
    };
    const std::string lines[] = {
        "1" + Repeated("+1", 1999),
        Repeated("1-(", 1990) + "1" + Repeated(")", 1990),
        Repeated("2^", 1999) + "2",
        Repeated("-", 1999) + "1",
        Repeated("sqrt(", 1999) + "2" + Repeated(")", 1999),
        Repeated("(", 1998) + "1/2" + Repeated(")/3", 1998),
    };
    for (const std::string& sLine : lines) {
        SCOPED_TRACE(sLine.substr(0, 20));
        EnteredLine line = EnterLine(m_Symbols, sLine);
        ASSERT_EQ(line.m_iStatus, EntryAccepted);
        EXPECT_EQ(MarkupCheck::Problems(MathmlLine(*line.m_pExpression, *line.m_pResult)), "");
        const std::string sLatex = LatexLine(*line.m_pExpression, *line.m_pResult);
        int iOpen = 0;
        for (char c : sLatex) {
            iOpen += c == '{' ? 1 : c == '}' ? -1 : 0;
            ASSERT_GE(iOpen, 0);
        }
        EXPECT_EQ(iOpen, 0);
    }
}
