#include "language/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace
{
const long double c_ldInf = std::numeric_limits<long double>::infinity();
const long double c_ldNaN = std::numeric_limits<long double>::quiet_NaN();

// Exact text of a value, so that a comparison checks every bit; any NaN reads "NaN".
std::string Bits(long double ld)
{
    if (std::isnan(ld))
        return "NaN";
    char szText[64];
    std::snprintf(szText, sizeof szText, "%La", ld);
    return szText;
}

struct ValueRow
{
    const char* sCase;
    CValue result;
    long double ldExpected;
};

void CheckRows(const std::vector<ValueRow>& rows)
{
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(row.sCase);
        EXPECT_EQ(Bits(row.result.GetValue()), Bits(row.ldExpected));
        EXPECT_EQ(row.result.GetNotation(), Decimal);
    }
}
}

// Zero divisors and invalid operands give the IEEE results, never a trap.
TEST(Value, ArithmeticAtTheEdges)
{
    CheckRows({
        {"1/0", Div(1, 0), c_ldInf},
        {"-1/0", Div(-1, 0), -c_ldInf},
        {"0/0", Div(0, 0), c_ldNaN},
        {"inf-inf", Sub(c_ldInf, c_ldInf), c_ldNaN},
        {"1/3 in extended", Div(1, 3), 1.0L / 3.0L},
        {"0^0", Pow(0, 0), 1},
        {"NaN^0", Pow(c_ldNaN, 0), 1},
        {"2^-1", Pow(2, -1), 0.5L},
        {"sqrt(-1)", Sqrt(-1), c_ldNaN},
        {"sqrt(16)", Sqrt(16), 4},
        {"ln(0)", Ln(0), -c_ldInf},
        {"ln(-1)", Ln(-1), c_ldNaN},
        {"log(1000)", Log(1000), 3},
        {"log(0)", Log(0), -c_ldInf},
        {"asin(2)", Asin(2), c_ldNaN},
        {"acos(-2)", Acos(-2), c_ldNaN},
        {"asin(1)", Asin(1), 1.5707963267948966192313216916397514L},
        {"acos(-1)", Acos(-1), 3.1415926535897932384626433832795029L},
        {"atan(1)", Atan(1), 0.78539816339744830961566084581987572L},
    });
}

// The remainder is exact, takes the sign of the dividend, and is NaN for a zero divisor.
TEST(Value, ModIsExact)
{
    CheckRows({
        {"7%3", Mod(7, 3), 1},
        {"-7%3", Mod(-7, 3), -1},
        {"7%-3", Mod(7, -3), 1},
        {"5.5%2", Mod(5.5L, 2), 1.5L},
        {"7%0", Mod(7, 0), c_ldNaN},
        {"inf%2", Mod(c_ldInf, 2), c_ldNaN},
        {"2%inf", Mod(2, c_ldInf), 2},
        // 10^20 is exact in extended; a - trunc(a/b)*b would lose the remainder
        {"1e20%7", Mod(1e20L, 7), 2},
        {"-1e20%7", Mod(-1e20L, 7), -2},
    });
}

// Operands go through int64 (NaN, infinities and out-of-range values as -2^63),
// only their low 32 bits count, and the result is unsigned.
TEST(Value, BitwiseUsesLow32BitsOfInt64)
{
    const long double ldTwo63 = 9223372036854775808.0L;
    CheckRows({
        {"-1 and 255", And(-1, 255), 255},
        {"-1 or 0", Or(-1, 0), 4294967295.0L},
        {"5.9 xor 3", Xor(5.9L, 3), 6},
        {"2^32+5 and 7", And(4294967301.0L, 7), 5},
        {"1e20 and 1", And(1e20L, 1), 0},
        {"-0.5 and 1", And(-0.5L, 1), 0},
        {"NaN or 1", Or(c_ldNaN, 1), 1},
        {"inf xor 0", Xor(c_ldInf, 0), 0},
        {"-inf or 2", Or(-c_ldInf, 2), 2},
        {"2^63 or 0", Or(ldTwo63, 0), 0},
        {"2^63-1 or 0", Or(ldTwo63 - 1, 0), 4294967295.0L},
        {"-2^63 or 0", Or(-ldTwo63, 0), 0},
        {"-(2^63-1) or 0", Or(-(ldTwo63 - 1), 0), 1},
    });
}

// Logarithms, ceil, floor and round see the operand rounded to double.
TEST(Value, DoubleRoundingPoints)
{
    const long double ldTiny = 0x1p-60L;  // lost when rounded to double
    const CValue ldBeyondDouble = Mul(1e155L, 1e155L);
    ASSERT_TRUE(std::isfinite(ldBeyondDouble.GetValue()));
    CheckRows({
        {"ceil(1+2^-60)", Ceil(1 + ldTiny), 1},
        {"floor(2-2^-60)", Floor(2 - ldTiny), 2},
        {"ceil(1e310)", Ceil(ldBeyondDouble), c_ldInf},
        {"floor(1e310)", Floor(ldBeyondDouble), c_ldInf},
        {"ln(1e310)", Ln(ldBeyondDouble), c_ldInf},
        {"ceil(2.1)", Ceil(2.1L), 3},
        {"floor(-2.1)", Floor(-2.1L), -3},
        {"round(2.5)", Round(2.5L), 3},
        {"round(-2.5)", Round(-2.5L), -2},
        {"round(-2.6)", Round(-2.6L), -3},
        // the sum 1-2^-54 is exact in extended and rounds up to 1 as a double
        {"round(largest double below 0.5)", Round(0.49999999999999994), 1},
        // the division is extended, by the double constants, so log2(8) is not quite 3
        {"log2(8)", Log2(8), static_cast<long double>(std::log10(8.0)) / static_cast<long double>(0.3010299956639812)},
        {"log16(256)", Log16(256), static_cast<long double>(std::log10(256.0)) / static_cast<long double>(1.2041199826559248)},
        {"log2(-1)", Log2(-1), c_ldNaN},
        {"log16(0)", Log16(0), -c_ldInf},
    });
    EXPECT_NE(Log2(8).GetValue(), 3.0L);
}

// Degrees are converted with the double pi, which misses pi by about 1.2246e-16.
TEST(Value, DegreesUseTheDoublePi)
{
    const long double ldPiMinusPiDouble = 1.2246467991473531772260659322750011792e-16L;
    CheckRows({
        {"sind(180)", Sind(180), ldPiMinusPiDouble},
        {"cosd(90)", Cosd(90), ldPiMinusPiDouble / 2},
        {"sind(0)", Sind(0), 0},
        {"cosd(0)", Cosd(0), 1},
    });
    EXPECT_NEAR(static_cast<double>(Tand(45).GetValue()), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(Sind(-30).GetValue()), -0.5, 1e-15);
}

// From 2^63 on the argument is first reduced modulo the extended 2pi, which
// differs from the true sine there; below it the library reduces on its own.
TEST(Value, HugeTrigArgumentsReducedModuloTwoPi)
{
    const long double ldTwo64 = 0x1p64L;
    EXPECT_NEAR(static_cast<double>(Sin(ldTwo64).GetValue()), 0.31282131450334766, 1e-15);
    EXPECT_NEAR(static_cast<double>(Sin(-ldTwo64).GetValue()), -0.31282131450334766, 1e-15);
    EXPECT_NEAR(static_cast<double>(Cos(ldTwo64).GetValue()), -0.94981199465599383, 1e-15);
    EXPECT_NEAR(static_cast<double>(Tan(ldTwo64).GetValue()), 0.31282131450334766 / -0.94981199465599383, 1e-14);
    EXPECT_EQ(Bits(Sin(0x1p62L).GetValue()), Bits(std::sin(0x1p62L)));
    EXPECT_EQ(Bits(Sin(c_ldInf).GetValue()), "NaN");
    EXPECT_EQ(Bits(Cos(c_ldNaN).GetValue()), "NaN");
}

// A literal's notation survives copies and is dropped by every operation.
TEST(Value, OperationsDropTheNotation)
{
    const CValue hex(16, Hexadecimal);
    const CValue bin(2, Binary);
    const CValue copy = hex;
    EXPECT_EQ(copy.GetNotation(), Hexadecimal);
    EXPECT_EQ(copy.GetValue(), 16);

    typedef CValue (*Binary2)(const CValue&, const CValue&);
    typedef CValue (*Unary)(const CValue&);
    for (Binary2 pfn : {Add, Sub, Mul, Div, Mod, Pow, And, Or, Xor})
        EXPECT_EQ(pfn(hex, bin).GetNotation(), Decimal);
    for (Unary pfn : {Negate, Sqrt, Sin, Cos, Tan, Sind, Cosd, Tand, Asin, Acos, Atan,
                      Ln, Log, Log2, Log16, Ceil, Floor, Round})
        EXPECT_EQ(pfn(hex).GetNotation(), Decimal);
    EXPECT_EQ(Bits(Negate(hex).GetValue()), Bits(-16));
    EXPECT_TRUE(std::signbit(Negate(0).GetValue()));
}
