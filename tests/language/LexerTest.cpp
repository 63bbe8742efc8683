#include "language/Lexer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "language/BuiltinFunctions.h"
#include "language/Value.h"

namespace
{
// "kind@start+length" for each token, so that a failing row reads at once.
std::string ToText(const std::vector<Token>& tokens)
{
    std::string sText;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0)
            sText += ' ';
        sText += std::to_string(tokens[i].m_iKind) + '@' + std::to_string(tokens[i].m_iStart) + '+' +
                 std::to_string(tokens[i].m_iLength);
    }
    return sText;
}

// Goes through the public accessors, and the expected rows pass through the same ToText, so both
// sides of a comparison have one format.
std::string TokensOf(const CLexer& lexer)
{
    std::vector<Token> tokens;
    for (int i = 0; i < lexer.GetTokenCount(); ++i)
        tokens.push_back(lexer.GetToken(i));
    return ToText(tokens);
}

struct LexRow
{
    const char* sLine;
    // What Tokenize must return: true when the line was read to its end, false when it stopped at
    // a TokError, which is then the last expected token.
    bool bWhole;
    std::vector<Token> vExpected;
};

void CheckLexRows(const std::vector<LexRow>& rows)
{
    for (const LexRow& row : rows) {
        SCOPED_TRACE(row.sLine);
        // A new lexer for each row, so no row depends on the one before; reuse of one lexer is
        // tested in TokenizeStartsAfresh.
        CLexer lexer;
        EXPECT_EQ(lexer.Tokenize(row.sLine), row.bWhole);
        EXPECT_EQ(TokensOf(lexer), ToText(row.vExpected));
    }
}
}

TEST(Lexer, WorkedExamples)
{
    CheckLexRows({
        {"f(x) = x^2 + 0b101", true,
         {{TokIdentifier, 0, 1}, {TokLParen, 1, 1}, {TokIdentifier, 2, 1}, {TokRParen, 3, 1},
          {TokAssign, 5, 1}, {TokIdentifier, 7, 1}, {TokCaret, 8, 1}, {TokInteger, 9, 1},
          {TokPlus, 11, 1}, {TokInteger, 13, 5}}},
        {"sin(2.5e-3)//4 AND 0xff", true,
         {{TokFunction, 0, 3}, {TokLParen, 3, 1}, {TokReal, 4, 6}, {TokRParen, 10, 1},
          {TokDoubleSlash, 11, 2}, {TokInteger, 13, 1}, {TokAnd, 15, 3}, {TokInteger, 19, 4}}},
    });
}

// Blanks are spaces and tabs only; every single-character operator has its kind.
TEST(Lexer, BlanksAndOperators)
{
    // Two slashes are taken together wherever they touch, so "///" is a double slash and then a
    // single one, while the blank in "/ /" keeps two single slashes.
    CheckLexRows({
        {"", true, {}},
        {" \t ", true, {}},
        {"1 + 2  ", true, {{TokInteger, 0, 1}, {TokPlus, 2, 1}, {TokInteger, 4, 1}}},
        {"=(){}+-/%*^:", true,
         {{TokAssign, 0, 1}, {TokLParen, 1, 1}, {TokRParen, 2, 1}, {TokLBrace, 3, 1},
          {TokRBrace, 4, 1}, {TokPlus, 5, 1}, {TokMinus, 6, 1}, {TokSlash, 7, 1},
          {TokPercent, 8, 1}, {TokStar, 9, 1}, {TokCaret, 10, 1}, {TokColon, 11, 1}}},
        {"x//2", true, {{TokIdentifier, 0, 1}, {TokDoubleSlash, 1, 2}, {TokInteger, 3, 1}}},
        {"x/ /2", true,
         {{TokIdentifier, 0, 1}, {TokSlash, 1, 1}, {TokSlash, 3, 1}, {TokInteger, 4, 1}}},
        {"///", true, {{TokDoubleSlash, 0, 2}, {TokSlash, 2, 1}}},
        {"x = {1}", true,
         {{TokIdentifier, 0, 1}, {TokAssign, 2, 1}, {TokLBrace, 4, 1}, {TokInteger, 5, 1},
          {TokRBrace, 6, 1}}},
    });
}

// Keywords match case-sensitively; the word operators also in all upper case.
// A function's name gives the function's token, which carries its row.
TEST(Lexer, KeywordsAndIdentifiers)
{
    const struct
    {
        const char* sWord;
        int iKind;
    } rows[] = {
        {"and", TokAnd}, {"AND", TokAnd}, {"or", TokOr}, {"OR", TokOr}, {"xor", TokXor},
        {"XOR", TokXor}, {"sin", TokFunction}, {"sind", TokFunction}, {"cos", TokFunction},
        {"cosd", TokFunction}, {"tan", TokFunction}, {"tand", TokFunction}, {"acos", TokFunction},
        {"asin", TokFunction}, {"atan", TokFunction}, {"sqrt", TokFunction}, {"ln", TokFunction},
        {"log", TokFunction}, {"log2", TokFunction}, {"log16", TokFunction}, {"ceil", TokFunction},
        {"floor", TokFunction}, {"round", TokFunction},
        {"And", TokIdentifier}, {"Sin", TokIdentifier}, {"SIN", TokIdentifier},
        {"log10", TokIdentifier}, {"sine", TokIdentifier}, {"_x9", TokIdentifier},
        {"_000", TokIdentifier}, {"a", TokIdentifier}, {"l", TokIdentifier}, {"lo", TokIdentifier},
        {"x", TokIdentifier}, {"xo", TokIdentifier}, {"xorx", TokIdentifier}, {"o", TokIdentifier},
        {"roundround", TokIdentifier}, {"Z", TokIdentifier}, {"_", TokIdentifier},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sWord);
        CLexer lexer;
        ASSERT_TRUE(lexer.Tokenize(row.sWord));
        ASSERT_EQ(lexer.GetTokenCount(), 1);
        EXPECT_EQ(lexer.GetToken(0).m_iKind, row.iKind);
        EXPECT_EQ(lexer.GetTokenText(0), row.sWord);
        const BuiltinFunction* pFunction = lexer.GetFunction(0);
        EXPECT_STREQ(pFunction ? pFunction->m_pszName : "", row.iKind == TokFunction ? row.sWord : "");
    }
}

// Each function token gives its own row, and no other token gives one, also
// when a line is tokenized again.
TEST(Lexer, FunctionTokensGiveTheirRows)
{
    CLexer lexer;
    ASSERT_TRUE(lexer.Tokenize("sqrt(1) + ln(2)"));
    ASSERT_TRUE(lexer.Tokenize("sin(cos(x)) * floor + sine(2)"));
    std::string sRows;
    for (int i = 0; i < lexer.GetTokenCount(); ++i) {
        const BuiltinFunction* pFunction = lexer.GetFunction(i);
        sRows += std::string(pFunction ? pFunction->m_pszName : "-") + " ";
    }
    EXPECT_EQ(sRows, "sin - cos - - - - - floor - - - - - ");
    EXPECT_EQ(lexer.GetFunction(lexer.GetTokenCount()), nullptr);
}

// Numbers are tried first, so no token starts inside one; a number the scanner
// rejects part-way fails the line at its first character.
TEST(Lexer, NumbersBeforeIdentifiers)
{
    // A literal ends at the first character it cannot use, and the rest starts a new token:
    // "0b102" is 0b10 and then 2, "1.5.3" is 1.5 and then .3. Underscores join digits only after a
    // prefix, so "1_000" is 1 and the identifier _000. An "e" without exponent digits is not given
    // back as an identifier: "2e" is one error of length 1.
    CheckLexRows({
        {"2x", true, {{TokInteger, 0, 1}, {TokIdentifier, 1, 1}}},
        {"0x1g", true, {{TokInteger, 0, 3}, {TokIdentifier, 3, 1}}},
        {"1.5.3", true, {{TokReal, 0, 3}, {TokReal, 3, 2}}},
        {"0b102", true, {{TokInteger, 0, 4}, {TokInteger, 4, 1}}},
        {"1_000", true, {{TokInteger, 0, 1}, {TokIdentifier, 1, 4}}},
        {"1e5 1E+5 1e-5", true, {{TokReal, 0, 3}, {TokReal, 4, 4}, {TokReal, 9, 4}}},
        {".5 5.", true, {{TokReal, 0, 2}, {TokReal, 3, 2}}},
        {"0x_ff_", true, {{TokInteger, 0, 6}}},
        {"2e", false, {{TokError, 0, 1}}},
        {"1+2e+", false, {{TokInteger, 0, 1}, {TokPlus, 1, 1}, {TokError, 2, 1}}},
        {"0x", false, {{TokError, 0, 1}}},
        {"0b2", false, {{TokError, 0, 1}}},
        {".", false, {{TokError, 0, 1}}},
        {"x.y", false, {{TokIdentifier, 0, 1}, {TokError, 1, 1}}},
    });
}

// Anything else is one TokError token, and the line stops there.
TEST(Lexer, UnrecognisedCharactersFailTheLine)
{
    // The error covers a single byte. A letter such as \xC3\xA9 in UTF-8 fails at its first byte,
    // so the "t" after it is never reached. A newline or carriage return is an error as well, not
    // a blank.
    CheckLexRows({
        {"a,b", false, {{TokIdentifier, 0, 1}, {TokError, 1, 1}}},
        {"1\n", false, {{TokInteger, 0, 1}, {TokError, 1, 1}}},
        {"\r", false, {{TokError, 0, 1}}},
        {"~", false, {{TokError, 0, 1}}},
        {"x=\xE9", false, {{TokIdentifier, 0, 1}, {TokAssign, 1, 1}, {TokError, 2, 1}}},
        {"\xC3\xA9t\xC3\xA9", false, {{TokError, 0, 1}}},
        {"2 $ 3", false, {{TokInteger, 0, 1}, {TokError, 2, 1}}},
    });
}

TEST(Lexer, TokenizeStartsAfresh)
{
    CLexer lexer;
    // Leaves an identifier and an error behind; the next call has to drop both, so that its own
    // tokens count from index 0 again.
    EXPECT_FALSE(lexer.Tokenize("a , b"));
    EXPECT_TRUE(lexer.Tokenize("pi*2"));
    EXPECT_EQ(TokensOf(lexer), ToText({{TokIdentifier, 0, 2}, {TokStar, 2, 1}, {TokInteger, 3, 1}}));
    EXPECT_EQ(lexer.GetTokenText(0), "pi");
    EXPECT_EQ(lexer.GetTokenText(2), "2");
}

namespace
{
struct ConvertRow
{
    const char* sText;
    int iResult;     // 0 integer, 1 real, 2 none
    // In rows with result 2 this and the notation are mere fillers, which the checker does not
    // compare.
    double dValue;   // expected when a number was read
    int iNotation;
    // The position can move although no number was read: "0x_" ends at 3 and "2e+" at 3, while "x"
    // stays at 0.
    int iEnd;        // position after the scan
};

void CheckConvertRows(const std::vector<ConvertRow>& rows)
{
    for (const ConvertRow& row : rows) {
        SCOPED_TRACE(row.sText);
        int iPos = 0;
        // Start values that no row expects, so any write by a failed conversion is noticed.
        double dValue = -99;
        int iNotation = -1;
        EXPECT_EQ(ConvertNumber(row.sText, iPos, dValue, iNotation), row.iResult);
        EXPECT_EQ(iPos, row.iEnd);
        if (row.iResult == 2) {
            EXPECT_EQ(dValue, -99);  // untouched
            EXPECT_EQ(iNotation, -1);
        } else {
            // Compared exactly, without a tolerance: a literal has to give the very double that
            // the row names.
            EXPECT_EQ(dValue, row.dValue);
            EXPECT_EQ(iNotation, row.iNotation);
        }
    }
}
}

// Hexadecimal and binary literals, with '_' separators anywhere after the prefix.
TEST(Lexer, ConvertHexAndBinary)
{
    // After the point each digit weighs one base less, so "0x.8" is 8/16 = 0.5 and "0b.01" is 1/4.
    // Sixteen F digits are 2^64 - 1, which needs 64 bits; a double has 53, so the value rounds up
    // to 2^64, yet the result still says integer. A prefix without any digit, even with a
    // separator or a point after it, gives no number.
    CheckConvertRows({
        {"0xFF", 0, 255, Hexadecimal, 4},
        {"0xff", 0, 255, Hexadecimal, 4},
        {"0x_ff_", 0, 255, Hexadecimal, 6},
        {"0XfF", 0, 255, Hexadecimal, 4},
        {"0xE", 0, 14, Hexadecimal, 3},  // no exponent in hexadecimal
        {"0x1.8", 1, 1.5, Hexadecimal, 5},
        {"0x.8", 1, 0.5, Hexadecimal, 4},
        {"0x._8_", 1, 0.5, Hexadecimal, 6},
        {"0xFFFFFFFFFFFFFFFF", 0, 18446744073709551616.0, Hexadecimal, 18},
        {"0b1010", 0, 10, Binary, 6},
        {"0b_1010", 0, 10, Binary, 7},
        {"0B10_10", 0, 10, Binary, 7},
        {"0b1.1", 1, 1.5, Binary, 5},
        {"0b.01", 1, 0.25, Binary, 5},
        {"0b102", 0, 2, Binary, 4},
        {"0x", 2, 0, 0, 2},
        {"0x_", 2, 0, 0, 3},
        {"0x.", 2, 0, 0, 3},
        {"0b", 2, 0, 0, 2},
        {"0b.", 2, 0, 0, 3},
        {"0b2", 2, 0, 0, 2},
    });
}

// Decimal literals read as atof does in the C locale: correctly rounded, with
// overflow to infinity and underflow to zero.
TEST(Lexer, ConvertDecimal)
{
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one, ...992.
    // Leading zeros change nothing, so "007" is 7 and not octal. A sign is no part of a literal:
    // "-1" reads nothing and leaves the position at 0. An exponent makes the result real even
    // where the value is whole, as in 1e5.
    CheckConvertRows({
        {"007", 0, 7, Decimal, 3},
        {"0", 0, 0, Decimal, 1},
        {"12", 0, 12, Decimal, 2},
        {"1.5", 1, 1.5, Decimal, 3},
        {".5", 1, 0.5, Decimal, 2},
        {"5.", 1, 5, Decimal, 2},
        {"0.1", 1, 0.1, Decimal, 3},
        {"1e5", 1, 1e5, Decimal, 3},
        {"1E+5", 1, 1e5, Decimal, 4},
        {"2.5e-3", 1, 2.5e-3, Decimal, 6},
        {"0e0", 1, 0, Decimal, 3},
        {"123456789012345678901234567890", 0, 1.2345678901234568e29, Decimal, 30},
        {"999999999999999", 0, 999999999999999.0, Decimal, 15},
        {"000000000000000000000000000042", 0, 42, Decimal, 30},
        {"9007199254740993", 0, 9007199254740992.0, Decimal, 16},
        {"2.2250738585072011e-308", 1, 2.2250738585072011e-308, Decimal, 23},
        {"4.9e-324", 1, 4.9e-324, Decimal, 8},
        {"1e400", 1, std::numeric_limits<double>::infinity(), Decimal, 5},
        {"1e-400", 1, 0, Decimal, 6},
        {"2e", 2, 0, 0, 2},
        {"2e+", 2, 0, 0, 3},
        {".", 2, 0, 0, 1},
        {".e5", 2, 0, 0, 1},
        {"x", 2, 0, 0, 0},
        {"-1", 2, 0, 0, 0},
    });
    int iPos = 0;
    double dValue = 0;
    // The notation may be left out by a caller that wants just the value.
    EXPECT_EQ(ConvertNumber("0x10", iPos, dValue), 0);
    EXPECT_EQ(dValue, 16);
}

// Short decimals are read without strtod (digits times or over an exact power
// of ten); strtod is the judge of every value, at the edges of that shortcut
// (15 and 16 digits, 10^22 and 10^23) and well past them.
TEST(Lexer, ConvertDecimalIsStrtodToTheBit)
{
    std::mt19937 random(31122026);
    int iWrong = 0;
    for (int i = 0; i < 200000; ++i) {
        const int iDigits = 1 + static_cast<int>(random() % 18);
        std::string sText;
        for (int j = 0; j < iDigits; ++j)
            sText += static_cast<char>('0' + random() % 10);
        const int iPoint = static_cast<int>(random() % (iDigits + 2)) - 1;  // -1: no point
        if (iPoint >= 0)
            sText.insert(static_cast<std::size_t>(iPoint), 1, '.');
        if (random() % 2)
            sText += (random() % 2 ? "e-" : "e") + std::to_string(random() % 30);
        if (sText == ".")
            continue;
        int iPos = 0;
        double dValue = -1;
        ConvertNumber(sText.c_str(), iPos, dValue);
        const double dExpected = std::strtod(sText.c_str(), nullptr);
        if (dValue != dExpected && ++iWrong <= 10)
            ADD_FAILURE() << sText << ": got " << dValue << ", strtod gives " << dExpected;
    }
    EXPECT_EQ(iWrong, 0);
}

// Whole hexadecimal and binary numbers of up to 64 bits are read without
// gathering their digits; the digits summed as DigitsToValue sums them judge
// every value, up to and past 64 bits, with separators anywhere.
TEST(Lexer, ConvertRadixIntegerIsTheDigitSum)
{
    std::mt19937 random(1231);
    const char s_szHex[] = "0123456789abcdefABCDEF_";
    int iWrong = 0;
    for (int i = 0; i < 100000; ++i) {
        const bool bHex = random() % 2 != 0;
        std::string sText = bHex ? (random() % 2 ? "0x" : "0X") : (random() % 2 ? "0b" : "0B");
        const int iDigits = 1 + static_cast<int>(random() % (bHex ? 20 : 70));
        for (int j = 0; j < iDigits; ++j)
            sText += bHex ? s_szHex[random() % 23] : "01_"[random() % 3];
        int iPos = 0;
        double dValue = -1;
        int iNotation = -1;
        const int iResult = ConvertNumber(sText.c_str(), iPos, dValue, iNotation);
        int iExpectedPos = 0;
        NumberParts parts;
        const int iKind = ScanNumber(sText.c_str(), iExpectedPos, parts);
        const bool bNumber = iKind == HexInteger || iKind == BinInteger;
        const double dExpected = bNumber ? static_cast<double>(DigitsToValue(parts, bHex ? 16 : 2)) : -1;
        if ((iResult == LiteralInteger) != bNumber || dValue != dExpected || iPos != iExpectedPos) {
            if (++iWrong <= 10)
                ADD_FAILURE() << sText << ": got " << dValue << " to " << iPos << ", expected " << dExpected
                              << " to " << iExpectedPos;
        }
    }
    EXPECT_EQ(iWrong, 0);
}

// A zero digit adds nothing: past ~4096 hexadecimal digits the weight is
// infinite, and adding 0 * infinity would make the literal NaN.
TEST(Lexer, LongHexLiteralsStayNumbers)
{
    // The strings are named because the rows keep bare c_str() pointers, which must stay valid
    // until the checker returns. The end positions count the prefix: 2 + 5000 + 1 = 5003. A 1
    // followed by 5000 zeros is 16^5000 = 2^20000, far above the range of a double, and the long
    // fraction is as far below it.
    const double dInfinity = std::numeric_limits<double>::infinity();
    const std::string sLeadingZeros = "0x" + std::string(5000, '0') + "1";
    const std::string sTrailingZeros = "0x1" + std::string(5000, '0');
    const std::string sLongFraction = "0x0." + std::string(5000, '0') + "1";
    const std::string sLongBinary = "0b1" + std::string(20000, '0') + "1";
    CheckConvertRows({
        {sLeadingZeros.c_str(), 0, 1, Hexadecimal, 5003},
        {sTrailingZeros.c_str(), 0, dInfinity, Hexadecimal, 5003},
        {sLongFraction.c_str(), 1, 0, Hexadecimal, 5005},
        {sLongBinary.c_str(), 0, dInfinity, Binary, 20004},
    });
}

// The digits are summed in extended precision, only the literal is rounded to
// double; zero digits add nothing, however far out they stand.
TEST(Lexer, DigitsToValueSumsInExtended)
{
    // Extended precision keeps 64 significant bits. 2^64 + 1 would need 65, so it comes out as
    // 2^64, while 2^53 + 1 fits. The binary row adds up to 4 + 1 + 0.5 + 0.25 = 5.75.
    const struct
    {
        std::string sInteger;
        const char* sFraction;
        int iBase;
        long double ldValue;
    } rows[] = {
        {"10000000000000001", "", 16, 0x1p64L},  // 2^64 + 1 in hexadecimal
        {"20000000000001", "", 16, 0x1p53L + 1},  // 2^53 + 1: exact in extended, not in double
        {"0101", "11", 2, 5.75L},
        {std::string(5000, '0') + "A", "8", 16, 10.5L},
    };
    for (const auto& row : rows) {
        // Cut to 20 characters so that a failure in the row with 5000 zeros stays readable.
        SCOPED_TRACE(row.sInteger.substr(0, 20));
        NumberParts parts;
        parts.m_sInteger = row.sInteger;
        parts.m_sFraction = row.sFraction;
        EXPECT_EQ(DigitsToValue(parts, row.iBase), row.ldValue);
    }
}

namespace
{
// DigitsToValue as it was before it learnt to stop early: every digit added.
long double AddEveryDigit(const NumberParts& parts, int iBase)
{
    // Expects upper-case digits, as the rows here supply them: "A" gives 10 and "F" gives 15. The
    // comparison works because digits come before letters in ASCII.
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    long double ldValue = 0.0L;
    long double ldWeight = 1.0L;
    // Runs from the last digit to the first, so the weight starts at 1 and grows by the base. Each
    // addition rounds, which makes this order part of the expected result.
    for (auto it = parts.m_sInteger.rbegin(); it != parts.m_sInteger.rend(); ++it) {
        // The weight becomes infinite in long literals, and 0 * infinity is NaN, so zero digits
        // have to be skipped and not multiplied.
        if (*it != '0')
            ldValue += digit(*it) * ldWeight;
        ldWeight *= iBase;
    }
    // The first fraction digit weighs 1/base. The bases used are powers of two, so each division
    // is exact until the weight falls below the normal range, and in the end it reaches zero.
    ldWeight = 1.0L / iBase;
    for (char c : parts.m_sFraction) {
        if (c != '0')
            ldValue += digit(c) * ldWeight;
        ldWeight /= iBase;
    }
    return ldValue;
}

// Digits of the given base drawn from a fixed sequence.
std::string SomeDigits(size_t iCount, int iBase, unsigned iSeed)
{
    std::string s;
    for (size_t i = 0; i < iCount; ++i) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same digits on each run.
        // The digit is taken from bit 16 upwards, since the low bits of such a generator repeat
        // after short periods.
        iSeed = iSeed * 1103515245u + 12345u;
        s += "0123456789ABCDEF"[(iSeed >> 16) % iBase];
    }
    return s;
}
}

// Long literals stop being summed once no digit can change the sum any more;
// the value stays the same to the last of the 80 bits, on both sides of the
// points where the weight runs out (4096 hexadecimal or 16384 binary integer
// digits; about 4100 and 16445 fraction digits).
TEST(Lexer, DigitsToValueStopsOnlyWhenSettled)
{
    // The rows stand in groups around the limits. 16^4096 = 2^16384 is the first power of 16
    // beyond the range, so a 1 with 4095 zeros is finite and with 4096 zeros infinite. The
    // smallest positive value is 2^-16445, which a 1 after 16444 binary zeros hits exactly; one
    // zero more is below it. Rows with long runs of zeros make sure that summing does not stop
    // before a later digit that still counts.
    const struct
    {
        std::string sInteger;
        std::string sFraction;
        int iBase;
    } rows[] = {
        {std::string(4095, 'F'), "", 16},
        {std::string(4096, 'F'), "", 16},
        {std::string(4097, 'F'), "", 16},
        {"1" + std::string(4095, '0'), "", 16},
        {"1" + std::string(4096, '0'), "", 16},
        {"8" + std::string(4095, '0'), "", 16},
        {std::string(6000, '0') + "F", "", 16},
        {"F" + std::string(6000, '0'), "8", 16},
        {SomeDigits(100000, 16, 1), SomeDigits(100000, 16, 2), 16},
        {"", SomeDigits(100000, 16, 3), 16},
        {"", std::string(4100, '0') + "1", 16},
        {"", std::string(4110, '0') + "F", 16},
        {"", std::string(5000, '0') + "1", 16},
        {"", std::string(5000, 'F'), 16},
        {"1", std::string(20, '0') + SomeDigits(50000, 16, 4), 16},
        {std::string(16383, '1'), "", 2},
        {std::string(16384, '1'), "", 2},
        {std::string(16385, '1'), "1", 2},
        {"1" + std::string(16384, '0'), "", 2},
        {SomeDigits(200000, 2, 5), SomeDigits(200000, 2, 6), 2},
        {"", std::string(16444, '0') + "1", 2},
        {"", std::string(16445, '0') + "1", 2},
        {"", std::string(16446, '0') + "1", 2},
        {"", std::string(20000, '1'), 2},
    };
    for (const auto& row : rows) {
        // Names the row by its digit counts, because the digits themselves would fill the output.
        SCOPED_TRACE(std::to_string(row.sInteger.size()) + "." + std::to_string(row.sFraction.size()) + " digits in base " +
                     std::to_string(row.iBase));
        NumberParts parts;
        parts.m_sInteger = row.sInteger;
        parts.m_sFraction = row.sFraction;
        const long double ldExpected = AddEveryDigit(parts, row.iBase);
        const long double ldValue = DigitsToValue(parts, row.iBase);
        // The value takes up 10 bytes of the long double and the rest is padding with no fixed
        // content, so just those 10 are compared. A byte comparison is also stricter than ==,
        // which takes 0.0 and -0.0 as equal. The casts to double serve the message alone.
        EXPECT_EQ(std::memcmp(&ldValue, &ldExpected, 10), 0) << (double)ldValue << " != " << (double)ldExpected;
    }
}

// Number tokens carry the value the lexer converted, so that the parser need
// not convert them again.
TEST(Lexer, NumberTokensKeepTheirValues)
{
    CLexer lexer;
    ASSERT_TRUE(lexer.Tokenize("f(0x10) + 1.5*x - 0b11 // 2e3"));
    // Literals are looked up by token index, counted over all tokens of the line: in "f(0x10)" the
    // number is token 2, after the name and the parenthesis.
    const struct { int iToken; double dValue; int iNotation; } rows[] = {
        {2, 16, Hexadecimal}, {5, 1.5, Decimal}, {9, 3, Binary}, {11, 2000, Decimal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.iToken);
        const Literal literal = lexer.GetLiteral(row.iToken);
        // The literal also records which token it belongs to, so a lookup that returned a
        // neighbour would be noticed even if the values agreed.
        EXPECT_EQ(literal.m_iToken, row.iToken);
        EXPECT_EQ(literal.m_dValue, row.dValue);
        EXPECT_EQ(literal.m_iNotation, row.iNotation);
    }
}

// The literal scanner splits a number into its digit strings.
TEST(Lexer, ScanNumberParts)
{
    // The parts are digits ready to be summed: separators are dropped and hexadecimal letters
    // raised, so "0xab.c_d" gives "AB" and "CD". The "0" kept from a binary prefix adds nothing,
    // since "010" is still 2. A rejected literal may leave parts behind, as "1e-" does with its
    // "1", so they count for nothing unless the kind is recognised.
    const struct
    {
        const char* sText;
        int iKind;
        const char* sInteger;
        const char* sFraction;
        const char* sExponent;
        // Stays 1 when there is no exponent or no sign, and becomes -1 after a minus, even if the
        // digits are then missing.
        int iExpSign;
        int iEnd;
    } rows[] = {
        {"12.5e-07", ExpReal, "12", "5", "07", -1, 8},
        {"3E+2", ExpReal, "3", "", "2", 1, 4},
        {"0.25", DecReal, "0", "25", "", 1, 4},
        {"00x", DecInteger, "00", "", "", 1, 2},
        {"0xab.c_d", HexReal, "AB", "CD", "", 1, 8},
        {"0xe1", HexInteger, "E1", "", "", 1, 4},
        {"0b10", BinInteger, "010", "", "", 1, 4},  // the binary "0" stays
        {"0b1.01", BinReal, "01", "01", "", 1, 6},
        {"1e-", NotRecognized, "1", "", "", -1, 3},
        {"a1", NotRecognized, "", "", "", 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sText);
        NumberParts parts;
        int iPos = 0;
        EXPECT_EQ(ScanNumber(row.sText, iPos, parts), row.iKind);
        EXPECT_EQ(iPos, row.iEnd);
        EXPECT_EQ(parts.m_sInteger, row.sInteger);
        EXPECT_EQ(parts.m_sFraction, row.sFraction);
        EXPECT_EQ(parts.m_sExponent, row.sExponent);
        EXPECT_EQ(parts.m_iExpSign, row.iExpSign);
    }
    // The names are indexed by the kind that the scanner returns.
    EXPECT_STREQ(g_NumberKindNames[ExpReal], "expreal");
    EXPECT_STREQ(g_NumberKindNames[8], "identifier");
}

// The results of ScanIdentifier, ScanDoubleSlash and the settings reader's
// ScanArgument share one list of names.
TEST(Lexer, ArgumentKindNames)
{
    EXPECT_STREQ(g_ArgumentKindNames[1], "integer");
    EXPECT_STREQ(g_ArgumentKindNames[4], "real");
    EXPECT_STREQ(g_ArgumentKindNames[6], "identifier");
    EXPECT_STREQ(g_ArgumentKindNames[7], "");
}

TEST(Lexer, SmallScanners)
{
    const struct
    {
        const char* sText;
        int iStart;
        // The scanners share this signature, which lets one table drive them all: they read from
        // the given position and move it past what they took.
        int (*pfnScan)(const char*, int&);
        int iResult;
        int iEnd;
    } rows[] = {
        {"_a1 b", 0, ScanIdentifier, 6, 3},
        {"x.y", 2, ScanIdentifier, 6, 3},
        {"9a", 0, ScanIdentifier, 0, 0},
        {"\xE9", 0, ScanIdentifier, 0, 0},
        {"//", 0, ScanDoubleSlash, 7, 1},  // the caller advances past the second slash
        {"/x", 0, ScanDoubleSlash, 0, 1},
        {"x/", 0, ScanDoubleSlash, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sText);
        // Some rows start inside the text, and the end is counted from the start of the text, not
        // of the scan: "x.y" from 2 ends at 3. A scanner that finds nothing of its own leaves the
        // position alone, as with "9a", but a lone slash is still stepped over.
        int iPos = row.iStart;
        EXPECT_EQ(row.pfnScan(row.sText, iPos), row.iResult);
        EXPECT_EQ(iPos, row.iEnd);
    }
}

// A user's LC_NUMERIC with a decimal comma must not change how literals read.
class LexerGermanLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A null locale asks for the current setting without changing it. The text is copied at
        // once because the next setlocale call may overwrite what the returned pointer shows.
        m_sSaved = std::setlocale(LC_NUMERIC, nullptr);
        // Returns null and changes nothing when the system lacks the locale; the test is then
        // skipped instead of failing.
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    // The locale belongs to the whole process, so leaving it changed would reach the tests that
    // run later. This also runs after a skip, where it sets the saved locale again.
    void TearDown() override { std::setlocale(LC_NUMERIC, m_sSaved.c_str()); }

    std::string m_sSaved;
};

TEST_F(LexerGermanLocale, DecimalPointStaysAPoint)
{
    // With a decimal comma atof stops at the point and returns 1. Without this check the rows
    // below could pass under an ordinary locale and prove nothing.
    ASSERT_EQ(std::atof("1.5"), 1.0);  // the locale really is in force
    CheckConvertRows({
        {"1.5e1", 1, 15, Decimal, 5},
        {"0.1", 1, 0.1, Decimal, 3},
    });
    CLexer lexer;
    // The same through the whole lexer: one real token of length 3, not an integer cut off at the
    // point.
    EXPECT_TRUE(lexer.Tokenize("1.5"));
    EXPECT_EQ(TokensOf(lexer), ToText({{TokReal, 0, 3}}));
}
