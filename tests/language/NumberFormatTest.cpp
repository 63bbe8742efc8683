#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "language/NumberFormat.h"

namespace
{
// The display mode is process-wide: every test leaves it as it found it.
class NumberFormat : public ::testing::Test
{
protected:
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    // The mode stays set after the call, so a later direct FormatValue in the same test would
    // still write in iMode.
    static std::string In(int iMode, const CValue& value)
    {
        SetDisplayMode(iMode);
        return FormatValue(value);
    }
};

// The texts are borrowed pointers. Where a row uses c_str(), the string behind it must be declared
// before the table and stay unmodified while the rows are read.
struct ModeRow { long double ldValue; const char* sDecimal; const char* sHex; const char* sBinary; };

std::string Zeros(int iCount)
{
    return std::string(iCount, '0');
}
}

// The same value in the three forms; hexadecimal and binary digits come from
// the bits of the double and are cut, never rounded, at 20 and 32 fraction digits.
TEST_F(NumberFormat, EachModeWritesItsForm)
{
    const std::string sTenthBinary = "0b0.00011001100110011001100110011001";   // next digit is 1: cut, not rounded
    // Zeros left by the cut are kept, point included. 1e-10 is below 2^-32, so its 32 binary
    // digits are all 0, yet 20 hexadecimal digits reach down to 2^-80 and still show it. 1.5e-300
    // is too small for both forms.
    const std::string sTiny = "0b0." + Zeros(32);
    const std::string sTinyHex = "0x0." + Zeros(20);
    // 2^60 is 16^15, hence a 1 and 15 zeros in hexadecimal, and a 1 and 60 zeros in binary.
    const std::string s2To60 = "0x1" + Zeros(15);
    const std::string s2To60Binary = "0b1" + Zeros(60);
    const ModeRow rows[] = {
        {255, "255", "0xff", "0b11111111"},
        {-255, "-255", "-0xff", "-0b11111111"},
        {-5, "-5", "-0x5", "-0b101"},
        {0, "0", "0x0", "0b0"},
        {0.5, "0.5", "0x0.8", "0b0.1"},
        {3.75, "3.75", "0x3.c", "0b11.11"},
        {100.25, "100.25", "0x64.4", "0b1100100.01"},
        {0.0625, "0.0625", "0x0.1", "0b0.0001"},
        {1.0L / 32, "0.03125", "0x0.08", "0b0.00001"},
        {0.1L, "0.1", "0x0.1999999999999a", sTenthBinary.c_str()},
        {1e-10L, "1e-010", "0x0.000000006df37f675ef6", sTiny.c_str()},
        {1.5e-300L, "1.5e-300", sTinyHex.c_str(), sTiny.c_str()},
        {1152921504606846976.0L, "1.152921505e+018", s2To60.c_str(), s2To60Binary.c_str()},
        {1e20L, "1e+020", "0x56bc75e2d63100000", "0b1010110101111000111010111100010110101100011000100000000000000000000"},
    };
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.sDecimal);
        EXPECT_EQ(In(ModeDecimal, CValue(row.ldValue)), row.sDecimal);
        EXPECT_EQ(In(ModeHexadecimal, CValue(row.ldValue)), row.sHex);
        EXPECT_EQ(In(ModeBinary, CValue(row.ldValue)), row.sBinary);
    }
}

// "%.10g" with exponents widened to three digits; the value is first rounded to double.
TEST_F(NumberFormat, DecimalFormHasTenDigitsAndThreeDigitExponents)
{
    // The rows sit on both sides of each switch of form. 9999999999 fits in ten digits, while
    // 9999999999.5 rounds up to an eleventh and turns to an exponent. 0.0001 is the smallest power
    // of ten written without one. 2.5e-308 is just above the smallest normal double, about
    // 2.2e-308, so it still prints as a number.
    const struct { long double ldValue; const char* sExpected; } rows[] = {
        {1.0L / 3, "0.3333333333"},
        {2.0L / 3, "0.6666666667"},
        {1e20L, "1e+020"},
        {1234567890123.0L, "1.23456789e+012"},
        {1.5e-7L, "1.5e-007"},
        {-1.5e-7L, "-1.5e-007"},
        {9999999999.0L, "9999999999"},
        {-9999999999.0L, "-9999999999"},
        {9999999999.5L, "1e+010"},
        {1e10L, "1e+010"},
        {0.0L, "0"},
        {-0.0L, "-0"},
        {-42.0L, "-42"},
        {0.0001L, "0.0001"},
        {0.00001L, "1e-005"},
        {1e100L, "1e+100"},
        {2.5e-308L, "2.5e-308"},
        {123456.789L, "123456.789"},
        {3.141592653589793L, "3.141592654"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sExpected);
        EXPECT_EQ(In(ModeDecimal, CValue(row.ldValue)), row.sExpected);
    }
}

// Integer digits have no limit.
TEST_F(NumberFormat, LargeIntegersKeepAllTheirDigits)
{
    const std::string sHex = In(ModeHexadecimal, CValue(1e300L));
    const std::string sBinary = In(ModeBinary, CValue(1e300L));
    // 1e300 lies between 2^996 and 2^997, so it has 997 binary digits, and 997 / 4 rounded up
    // gives 250 hexadecimal ones. The 2 is the prefix.
    EXPECT_EQ(sHex.size(), 2u + 250u);
    EXPECT_EQ(sBinary.size(), 2u + 997u);
    EXPECT_EQ(sHex.find('.'), std::string::npos);
    // The search starts at 2 to step over the prefix, whose b would otherwise be found.
    EXPECT_EQ(sBinary.find_first_not_of("01", 2), std::string::npos);
    EXPECT_EQ(sBinary.compare(0, 3, "0b1"), 0);
}

// Special classes are decided on the value rounded to double, in every mode.
TEST_F(NumberFormat, SpecialValuesHaveFixedTexts)
{
    // Eight times the smallest denormal is still far below the smallest normal double, so the
    // value stays in the denormal class.
    const double dDenormal = std::numeric_limits<double>::denorm_min() * 8;
    const struct { long double ldValue; const char* sExpected; } rows[] = {
        {std::numeric_limits<long double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<long double>::infinity(), "+infinity"},
        {-std::numeric_limits<long double>::infinity(), "-infinity"},
        {dDenormal, "+denormal"},
        {-dDenormal, "-denormal"},
        {1e300L * 1e300L, "+infinity"},     // finite in extended precision only
        {-1e300L * 1e300L, "-infinity"},
    };
    for (int iMode : {ModeDecimal, ModeHexadecimal, ModeBinary, ModeMixed}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.sExpected) + " in mode " + std::to_string(iMode));
            // The hexadecimal notation matters in mixed mode, where it would select the
            // hexadecimal form: the fixed text must win over it.
            EXPECT_EQ(In(iMode, CValue(row.ldValue, Hexadecimal)), row.sExpected);
        }
    }
    // Below the smallest double denormal the value rounds to zero.
    EXPECT_EQ(In(ModeDecimal, CValue(1e-400L)), "0");
    EXPECT_EQ(In(ModeHexadecimal, CValue(1e-400L)), "0x0");
}

namespace
{
// What the decimal form must be: the C library's "%.10g" of the value rounded
// to double (in the "C" locale the tests run in), exponents widened to three
// digits, and the calculator's words for the special classes.
std::string ReferenceDecimal(double d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d < 0 ? "-infinity" : "+infinity";
    if (std::fpclassify(d) == FP_SUBNORMAL)
        return d < 0 ? "-denormal" : "+denormal";
    char szText[64];
    std::snprintf(szText, sizeof szText, "%.10g", d);
    std::string sText = szText;
    const std::size_t iExp = sText.find('e');
    if (iExp != std::string::npos && sText.size() - iExp - 2 < 3)
        sText.insert(iExp + 2, 3 - (sText.size() - iExp - 2), '0');
    return sText;
}

// Doubles whose ten digits are easy to get wrong: any bit pattern (huge, tiny,
// subnormal), decimals of every magnitude, values next to powers of ten and
// next to the rounding points of the tenth digit, and near and exact halves there.
std::vector<double> HardDecimals(int iCount)
{
    std::mt19937_64 random(20261231);
    std::uniform_int_distribution<int> exponent(-330, 330);
    std::uniform_real_distribution<double> significand(1.0, 10.0);
    std::vector<double> vValues;
    for (int i = 0; i < iCount; ++i) {
        const std::uint64_t uBits = random();
        double dBits;
        std::memcpy(&dBits, &uBits, sizeof dBits);
        vValues.push_back(dBits);
        vValues.push_back(significand(random) * std::pow(10.0, exponent(random) / 6));
        // eleven digits ending in 5: a tie of the tenth digit, as near as a double comes
        const std::string sTie = std::to_string(random() % 9000000000ull + 1000000000ull) + "5e"
                               + std::to_string(exponent(random) / 6 - 10);
        const double dTie = std::strtod(sTie.c_str(), nullptr);
        vValues.push_back(dTie);
        vValues.push_back(std::nextafter(dTie, 0.0));
        vValues.push_back(std::nextafter(dTie, HUGE_VAL));
        // exact halves: an odd number of halves below 2^33
        vValues.push_back(static_cast<double>(random() % 20000000000ull | 1) / 2);
    }
    for (int iPower = -330; iPower <= 330; ++iPower) {
        for (const char* pszForm : {"1e%d", "9.9999999995e%d", "9.99999999949999e%d", "1.0000000005e%d"}) {
            char szText[32];
            std::snprintf(szText, sizeof szText, pszForm, iPower);
            const double d = std::strtod(szText, nullptr);
            for (double dValue : {d, std::nextafter(d, 0.0), std::nextafter(d, HUGE_VAL)})
                vValues.push_back(dValue);
        }
    }
    const std::size_t iPositive = vValues.size();
    for (std::size_t i = 0; i < iPositive; ++i)
        vValues.push_back(-vValues[i]);
    return vValues;
}
}

// The decimal form is written without the C library, with the C library as
// the judge: the same text for hundreds of thousands of hard values. Set
// QUORVEL_FORMAT_CASES for a longer run by hand.
TEST_F(NumberFormat, DecimalFormIsTheCLibrarysToTheByte)
{
    const char* pszCases = std::getenv("QUORVEL_FORMAT_CASES");
    const int iCount = pszCases ? std::atoi(pszCases) : 40000;
    SetDisplayMode(ModeDecimal);
    int iWrong = 0;
    for (double d : HardDecimals(iCount)) {
        const std::string sExpected = ReferenceDecimal(d);
        const std::string sGot = FormatValue(CValue(d));
        if (sGot != sExpected && ++iWrong <= 10)
            ADD_FAILURE() << std::hexfloat << d << ": got " << sGot << ", expected " << sExpected;
    }
    EXPECT_EQ(iWrong, 0);
}

// Mixed mode writes each value in the notation it carries.
TEST_F(NumberFormat, MixedModeFollowsTheNotation)
{
    EXPECT_EQ(In(ModeMixed, CValue(16, Hexadecimal)), "0x10");
    EXPECT_EQ(In(ModeMixed, CValue(5, Binary)), "0b101");
    EXPECT_EQ(In(ModeMixed, CValue(17, Decimal)), "17");
    EXPECT_EQ(In(ModeMixed, CValue(-16, Hexadecimal)), "-0x10");
    // The other modes ignore the notation.
    EXPECT_EQ(In(ModeDecimal, CValue(16, Hexadecimal)), "16");
    EXPECT_EQ(In(ModeBinary, CValue(16, Hexadecimal)), "0b10000");
}

// The digit functions on their own, with other limits: cut, never rounded.
TEST_F(NumberFormat, DigitsAreCutAtTheLimit)
{
    EXPECT_EQ(FormatHexDigits(2.0 / 3, 3), "0.aaa");          // ...aaab would round up
    // Rounding would give 0.199a, as the next digit is 9.
    EXPECT_EQ(FormatHexDigits(0.1, 4), "0.1999");
    EXPECT_EQ(FormatHexDigits(-3.75, 20), "3.c");             // the sign is not theirs
    // With a limit of 0 the fraction loses its digits but the point remains, because the value is
    // not whole. The 1024 below has no fraction and gets no point.
    EXPECT_EQ(FormatHexDigits(4096.5, 0), "1000.");
    // The binary form is 11.11. Rounding to one digit would carry up to 100.
    EXPECT_EQ(FormatBinDigits(3.75, 1), "11.1");
    EXPECT_EQ(FormatBinDigits(1.0 / 3, 4), "0.0101");
    EXPECT_EQ(FormatBinDigits(1024, 32), "10000000000");
}

// A user's locale never changes how numbers are written.
TEST_F(NumberFormat, LocaleDoesNotChangeThePoint)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string sOld = std::setlocale(LC_ALL, nullptr);
    const char* pszFound = nullptr;
    for (const char* pszName : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if ((pszFound = std::setlocale(LC_ALL, pszName)) != nullptr)
            break;
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!pszFound)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Both texts are made under the foreign locale and compared only after the old one is back. No
    // mode is set here, so the expected texts rely on the decimal mode the fixture restores.
    const std::string sHalf = FormatValue(CValue(1.5L));
    const std::string sSmall = FormatValue(CValue(1.5e-7L));
    std::setlocale(LC_ALL, sOld.c_str());
    EXPECT_EQ(sHalf, "1.5");
    EXPECT_EQ(sSmall, "1.5e-007");
}

TEST(SplitGroups, PiecesCountFromTheRight)
{
    // The leftover digits form the first group: 12345 by 2 gives 1, 23, 45. A length that divides
    // evenly has no short group, and an empty text adds no group at all.
    const struct { const char* sDigits; unsigned iSize; std::vector<std::string> vExpected; } rows[] = {
        {"", 3, {}},
        {"1", 3, {"1"}},
        {"123", 3, {"123"}},
        {"1234", 3, {"1", "234"}},
        {"12345", 3, {"12", "345"}},
        {"123456", 3, {"123", "456"}},
        {"1234567890", 3, {"1", "234", "567", "890"}},
        {"12345", 2, {"1", "23", "45"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sDigits);
        // The entry already present shows that groups are appended and the vector is not cleared
        // first.
        std::vector<std::string> vGroups = {"kept"};
        SplitGroups(row.sDigits, vGroups, row.iSize);
        std::vector<std::string> vExpected = {"kept"};
        vExpected.insert(vExpected.end(), row.vExpected.begin(), row.vExpected.end());
        EXPECT_EQ(vGroups, vExpected);
    }
}

// Only unsigned decimal numbers have integer digits to group.
TEST(CountIntegerDigits, DecimalNumbersOnly)
{
    // Counting stops at the point or the exponent, so 12345.678 has 5 digits and 1e+020 has 1, not
    // 21. The 0 in the refused rows is a filler that is not compared.
    const struct { const char* sText; bool bCounted; int iDigits; } rows[] = {
        {"1234", true, 4},
        {"12345.678", true, 5},
        {"0.5", true, 1},
        {"1e+020", true, 1},
        {"1.23456789e+012", true, 1},
        {"1234567890", true, 10},
        {"-12345", false, 0},
        {"0xff", false, 0},
        {"0b101", false, 0},
        {"NaN", false, 0},
        {"+infinity", false, 0},
        {"", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sText);
        // Starts at a count no text can have, so a call that returns true without setting it fails
        // the check below.
        int iDigits = -1;
        EXPECT_EQ(CountIntegerDigits(row.sText, iDigits), row.bCounted);
        if (row.bCounted) {
            EXPECT_EQ(iDigits, row.iDigits);
        }
    }
}
