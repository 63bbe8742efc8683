#include "language/Value.h"

#include <gtest/gtest.h>

#include <cfloat>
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

// Enough digits to tell two neighbouring long doubles apart.
std::string Digits(long double ld)
{
    char szText[64];
    std::snprintf(szText, sizeof szText, "%.21Lg", ld);
    return szText;
}

// How far ld lies from the true value, in units of the last place of the true value.
long double UlpsFrom(long double ld, long double ldTrue)
{
    const long double ldUlp = std::nextafter(std::fabs(ldTrue), c_ldInf) - std::fabs(ldTrue);
    return std::fabs(ld - ldTrue) / ldUlp;
}

struct TrigRow
{
    const char* sArg;
    long double ldArg;
    long double ldSin, ldCos, ldTan;
};

// Every long double is an exact number with a true sine; the expected values were
// computed once at 17,000 bits for the long double that each argument rounds to.
// A reduction by 2π rounded to 64 bits gave cos(2^64) = -0.9498 and sin(1e19) = -0.8557.
TEST(Value, TrigIsTrueForEveryArgument)
{
    const TrigRow rows[] = {
        {"2^63", 0x1p63L, 0.999930376673442229617856505394L, 0.0118000765128002366844203850609L, 84.7393129687556658757771734764L},
        {"2^64", 0x1p64L, 0.0235985099044395586343659228761L, -0.999721516388584120411295240274L, -0.0236050835333496993700034368277L},
        {"-2^64", -0x1p64L, -0.0235985099044395586343659228761L, -0.999721516388584120411295240274L, 0.0236050835333496993700034368277L},
        {"1e19", 1e19L, -0.927063166048650385234122289665L, -0.37490516955071783015322054601L, 2.47279376584652736033818679564L},
        {"2^70", 0x1p70L, -0.998179402193306759964160493628L, 0.0603148492248197851321988291908L, -16.5494801864240127734172412288L},
        {"1e300", 1e300L, 0.708025844329195920836761436856L, -0.706186521934488087343960828165L, -1.00260458439460058797067351149L},
        {"-1e300", -1e300L, -0.708025844329195920836761436856L, -0.706186521934488087343960828165L, 1.00260458439460058797067351149L},
        {"1e4000", 1e4000L, 0.565887940966850959952218816146L, 0.824482163705375619835499853976L, 0.686355588850637707536604100418L},
        {"largest", LDBL_MAX, 0.992151099123526495942615220976L, -0.125044778011631903470756846687L, -7.93436651174057592854011961289L},
        {"2^63-1", 0x1p63L - 1, 0.530335266220223799221565698862L, 0.847788007348018782808156148748L, 0.625551743624181797162363251144L},
        {"1e-10", 1e-10L, 1.00000000000000000001671126383e-10L, 0.999999999999999999995L, 1.00000000000000000002171126383e-10L},
        {"1e-4000", 1e-4000L, 9.99999999999999999987257660378e-4001L, 1, 9.99999999999999999987257660378e-4001L},
    };
    for (const TrigRow& row : rows) {
        SCOPED_TRACE(row.sArg);
        const long double ldSin = Sin(row.ldArg).GetValue();
        const long double ldCos = Cos(row.ldArg).GetValue();
        const long double ldTan = Tan(row.ldArg).GetValue();
        EXPECT_LE(UlpsFrom(ldSin, row.ldSin), 1) << "sin " << Digits(ldSin);
        EXPECT_LE(UlpsFrom(ldCos, row.ldCos), 1) << "cos " << Digits(ldCos);
        EXPECT_LE(UlpsFrom(ldTan, row.ldTan), 1) << "tan " << Digits(ldTan);
    }
    for (long double ld : {c_ldInf, -c_ldInf, c_ldNaN}) {
        EXPECT_EQ(Bits(Sin(ld).GetValue()), "NaN");
        EXPECT_EQ(Bits(Cos(ld).GetValue()), "NaN");
        EXPECT_EQ(Bits(Tan(ld).GetValue()), "NaN");
    }
}

// Large angles lose their whole turns before the conversion, so the double pi
// errs only on what is left: the true values of the angles, to about 1e-16.
// Converting 1e19 degrees whole gave a cosine of -0.337 where the truth is 0.174.
TEST(Value, LargeAnglesInDegreesAreTrue)
{
    const TrigRow rows[] = {
        {"4096 (136)", 4096, 0.694658370458997286656406299423L, -0.719339800338651139356054674457L, -0.965688774807074045958027299701L},
        {"1e6+0.5 (280.5)", 1000000.5L, -0.983254907563954584554632056431L, 0.182235525492147456602573371437L, -5.39551717431913744676272672693L},
        {"1e15 (280)", 1e15L, -0.98480775301220805936674302459L, 0.173648177666930348851716626769L, -5.67128181961770953099441843986L},
        {"1e19 (280)", 1e19L, -0.98480775301220805936674302459L, 0.173648177666930348851716626769L, -5.67128181961770953099441843986L},
        {"-1e19 (-280)", -1e19L, 0.98480775301220805936674302459L, 0.173648177666930348851716626769L, 5.67128181961770953099441843986L},
        {"2^64 (16)", 0x1p64L, 0.275637355816999185649971574611L, 0.961261695938318861916497048557L, 0.286745385758807940042758062733L},
        {"1e300 (264)", 1e300L, -0.994521895368273336922691944981L, -0.104528463267653471399834154802L, 9.51436445422258492968397145495L},
        {"1e4000 (192)", 1e4000L, -0.207911690817759337101742284405L, -0.97814760073380563792856674787L, 0.21255656167002212525959166057L},
        {"largest (240)", LDBL_MAX, -0.866025403784438646763723170753L, -0.5L, 1.73205080756887729352744634151L},
        {"1e-4000", 1e-4000L, 1.74532925199432957690145119041e-4002L, 1, 1.74532925199432957690145119041e-4002L},
    };
    for (const TrigRow& row : rows) {
        SCOPED_TRACE(row.sArg);
        EXPECT_NEAR(static_cast<double>(Sind(row.ldArg).GetValue() / row.ldSin), 1.0, 1e-14);
        EXPECT_NEAR(static_cast<double>(Cosd(row.ldArg).GetValue() / row.ldCos), 1.0, 1e-14);
        EXPECT_NEAR(static_cast<double>(Tand(row.ldArg).GetValue() / row.ldTan), 1.0, 1e-14);
    }
    EXPECT_EQ(Bits(Sind(c_ldInf).GetValue()), "NaN");
    EXPECT_EQ(Bits(Cosd(-c_ldInf).GetValue()), "NaN");
}

// Below 2^63 radians and 4096 degrees every result keeps the bits it always had:
// the library's own reduction, and degrees converted whole with the double pi.
TEST(Value, TrigBelowTheLargeArgumentsKeepsItsBits)
{
    const long double ldPiDouble = 3.141592653589793;
    for (long double x : {0.0L, -0.0L, 1e-4000L, 1e-10L, 0.5L, 1.0L, -2.75L, 180.0L, 359.9L, 360.0L, 721.0L,
                          -4095.5L, 4095.75L, 1e10L, -123456789.123L, 1e18L, 0x1p63L - 1, -(0x1p63L - 1)}) {
        SCOPED_TRACE(Bits(x));
        EXPECT_EQ(Bits(Sin(x).GetValue()), Bits(std::sin(x)));
        EXPECT_EQ(Bits(Cos(x).GetValue()), Bits(std::cos(x)));
        EXPECT_EQ(Bits(Tan(x).GetValue()), Bits(std::tan(x)));
        if (std::fabs(x) < 4096) {
            EXPECT_EQ(Bits(Sind(x).GetValue()), Bits(std::sin(x * ldPiDouble / 180.0L)));
            EXPECT_EQ(Bits(Cosd(x).GetValue()), Bits(std::cos(x * ldPiDouble / 180.0L)));
            EXPECT_EQ(Bits(Tand(x).GetValue()), Bits(std::tan(x * ldPiDouble / 180.0L)));
        }
    }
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
