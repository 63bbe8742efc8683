#include "language/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "language/Lexer.h"

namespace
{
int s_iDisplayMode = ModeDecimal;

const char s_HexDigits[] = "0123456789abcdef";

// |d| = significand * 2^(exponent - 52), the significand with its implicit leading 1.
void Decompose(double d, uint64_t& uSignificand, int& iExponent)
{
    uint64_t uBits;
    std::memcpy(&uBits, &d, sizeof uBits);
    uSignificand = (uBits & 0xFFFFFFFFFFFFFull) | (1ull << 52);
    iExponent = static_cast<int>((uBits >> 52) & 0x7FF) - 1023;
}

// Places the point among the significant digits of a number with iIntDigits
// digits before it (none or fewer for a number below one): an integer is
// filled with zeros on the right, a number below one gets zeros in front up
// to its units digit, and the fraction is cut, never rounded, at the limit.
std::string PlacePoint(std::string sDigits, int iIntDigits, int iMaxFractionDigits)
{
    const int iLength = static_cast<int>(sDigits.size());
    if (iLength <= iIntDigits) {
        sDigits.append(iIntDigits - iLength, '0');
        return sDigits;
    }
    if (iIntDigits < 1) {
        sDigits.insert(0, 1 - iIntDigits, '0');
        iIntDigits = 1;
    }
    const size_t iKeep = static_cast<size_t>(iMaxFractionDigits) + iIntDigits;
    if (sDigits.size() > iKeep)
        sDigits.resize(iKeep);
    sDigits.insert(static_cast<size_t>(iIntDigits), 1, '.');
    return sDigits;
}

// Every power of ten below 2^64.
constexpr uint64_t c_auPowersOfTen[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull,
};
constexpr int c_iMaxPowerOfTen = 19;
constexpr uint64_t c_uTenDigitsEnd = 10000000000ull;  // 10^10
constexpr uint64_t c_uTenDigitsStart = 1000000000ull;  // 10^9

// The ten significant digits that "%.10g" writes for dAbs, as the integer
// uDigits (10^9 to 10^10 - 1) and the decimal exponent of the first digit,
// for the magnitudes most results have (10^-10 up to below 10^10, where
// whole numbers have a faster way still). A double is exactly m / 2^s, m its
// 53-bit significand, so dAbs * 10^k is m * 10^k / 2^s: with k chosen for ten
// digits before the point, the quotient is the digits, and the remainder
// against half of 2^s says how they round, a tie to the even digit as the C
// library rounds. All of it is exact in 128-bit integers. Outside the range
// this gives up (false) and the C library's conversion is asked.
bool TenDigits(double dAbs, uint64_t& uDigits, int& iExponent)
{
    if (!(dAbs >= 1e-10 && dAbs < 1e10))
        return false;
    uint64_t uSignificand;
    int iBinaryExponent;
    Decompose(dAbs, uSignificand, iBinaryExponent);
    const int iShift = 52 - iBinaryExponent;  // from 19 to 86 in this range
    // log10(2) is about 0.3: the guess is a step or two off at most, and put right below
    iExponent = iBinaryExponent * 3 / 10;
    for (;;) {
        const int iPower = 9 - iExponent;
        if (iPower < 0 || iPower > c_iMaxPowerOfTen)
            return false;
        const unsigned __int128 uScaled = static_cast<unsigned __int128>(uSignificand) * c_auPowersOfTen[iPower];
        const unsigned __int128 uWhole = uScaled >> iShift;
        if (uWhole >= c_uTenDigitsEnd) {
            ++iExponent;
        } else if (uWhole < c_uTenDigitsStart) {
            --iExponent;
        } else {
            const unsigned __int128 uRest = uScaled - (uWhole << iShift);
            const unsigned __int128 uHalf = static_cast<unsigned __int128>(1) << (iShift - 1);
            const bool bUp = uRest > uHalf || (uRest == uHalf && (uWhole & 1) != 0);
            uDigits = static_cast<uint64_t>(uWhole) + (bUp ? 1 : 0);
            if (uDigits == c_uTenDigitsEnd) {  // 9.9999999996 rounds up to 10.00000000
                uDigits = c_uTenDigitsStart;
                ++iExponent;
            }
            return true;
        }
    }
}

// The longest decimal text ("-1.234567891e-308") with room to spare.
constexpr int c_iDecimalBuffer = 32;

// Writes the text of ten digits at p as "%.10g" writes it, and returns its
// end: positional from 10^-4 up to below 10^10, otherwise one digit, the
// point and an exponent; trailing zeros of the fraction dropped.
char* WriteTenDigits(char* p, bool bNegative, uint64_t uDigits, int iExponent)
{
    // two halves of five digits, worked out side by side
    char szDigits[10];
    uint32_t uHigh = static_cast<uint32_t>(uDigits / 100000);
    uint32_t uLow = static_cast<uint32_t>(uDigits % 100000);
    for (int i = 4; i >= 0; --i, uHigh /= 10, uLow /= 10) {
        szDigits[i] = static_cast<char>('0' + uHigh % 10);
        szDigits[i + 5] = static_cast<char>('0' + uLow % 10);
    }
    int iDigits = 10;
    while (szDigits[iDigits - 1] == '0')
        --iDigits;

    if (bNegative)
        *p++ = '-';
    if (iExponent >= -4 && iExponent < 10) {
        const int iWhole = iExponent + 1;  // digits before the point, 0 or fewer below one
        if (iWhole <= 0) {
            *p++ = '0';
            *p++ = '.';
            p = std::fill_n(p, -iWhole, '0');
            p = std::copy(szDigits, szDigits + iDigits, p);
        } else {
            p = std::copy(szDigits, szDigits + iWhole, p);  // zeros of the whole part included
            if (iDigits > iWhole) {
                *p++ = '.';
                p = std::copy(szDigits + iWhole, szDigits + iDigits, p);
            }
        }
        return p;
    }
    *p++ = szDigits[0];
    if (iDigits > 1) {
        *p++ = '.';
        p = std::copy(szDigits + 1, szDigits + iDigits, p);
    }
    *p++ = 'e';
    *p++ = iExponent < 0 ? '-' : '+';
    // at least three exponent digits, as the calculator has always written them
    const int iMagnitude = std::abs(iExponent);
    if (iMagnitude < 100)
        *p++ = '0';
    if (iMagnitude < 10)
        *p++ = '0';
    return std::to_chars(p, p + 4, iMagnitude).ptr;
}

// Writes "%.10g" of d at p (c_iDecimalBuffer bytes), without the C library
// so that no locale can change the point, and returns the end.
char* WriteDecimal(char* p, double d)
{
    // A whole number below 10^10 is written with all its digits and no
    // exponent: the integer conversion gives that text at a fraction of the
    // cost. Whether it is one is read from the bits, which is quicker than
    // converting to an integer and back: no significand bit lies below the point.
    if (d == 0 && !std::signbit(d)) {
        *p = '0';
        return p + 1;
    }
    uint64_t uSignificand;
    int iBinaryExponent;
    Decompose(d, uSignificand, iBinaryExponent);
    if (iBinaryExponent >= 0 && iBinaryExponent <= 52) {
        const int iFractionBits = 52 - iBinaryExponent;
        const uint64_t uWhole = uSignificand >> iFractionBits;
        if ((uSignificand & ((1ull << iFractionBits) - 1)) == 0 && uWhole < c_uTenDigitsEnd) {
            if (std::signbit(d))
                *p++ = '-';
            return std::to_chars(p, p + c_iDecimalBuffer - 1, uWhole).ptr;
        }
    }
    uint64_t uDigits;
    int iExponent;
    if (TenDigits(std::fabs(d), uDigits, iExponent))
        return WriteTenDigits(p, std::signbit(d), uDigits, iExponent);

    char* pEnd = std::to_chars(p, p + c_iDecimalBuffer, d, std::chars_format::general, 10).ptr;
    // The calculator has always written exponents with at least three digits.
    char* pExponent = std::find(p, pEnd, 'e');
    if (pExponent != pEnd) {
        char* pDigits = pExponent + 2;  // past 'e' and its sign
        const int iMissing = 3 - static_cast<int>(pEnd - pDigits);
        if (iMissing > 0) {
            std::copy_backward(pDigits, pEnd, pEnd + iMissing);
            std::fill_n(pDigits, iMissing, '0');
            pEnd += iMissing;
        }
    }
    return pEnd;
}
}

void SetDisplayMode(int iMode)
{
    s_iDisplayMode = iMode;
}

int GetDisplayMode()
{
    return s_iDisplayMode;
}

std::string FormatValue(const CValue& value)
{
    std::string sText;
    AppendValue(sText, value);
    return sText;
}

void AppendValue(std::string& sText, const CValue& value)
{
    const double d = static_cast<double>(value.GetValue());
    switch (std::fpclassify(d)) {
    case FP_NAN:
        sText += "NaN";
        return;
    case FP_INFINITE:
        sText += d < 0 ? "-infinity" : "+infinity";
        return;
    case FP_SUBNORMAL:
        sText += d < 0 ? "-denormal" : "+denormal";
        return;
    default:
        break;
    }

    int iForm = s_iDisplayMode;
    if (iForm == ModeMixed)
        iForm = value.GetNotation() == Hexadecimal ? ModeHexadecimal
              : value.GetNotation() == Binary      ? ModeBinary
                                                   : ModeDecimal;
    if (iForm == ModeHexadecimal || iForm == ModeBinary) {
        if (d < 0)
            sText += '-';
        sText += iForm == ModeHexadecimal ? "0x" + FormatHexDigits(d, 20) : "0b" + FormatBinDigits(d, 32);
        return;
    }
    char szText[c_iDecimalBuffer];
    sText.append(szText, WriteDecimal(szText, d));
}

std::string FormatHexDigits(double d, int iMaxFractionDigits)
{
    if (d == 0)
        return "0";
    uint64_t uSignificand;
    int iExponent;
    Decompose(d, uSignificand, iExponent);

    // Align the exponent to a whole hexadecimal digit; the significand then
    // fills exactly 14 digits, the first being the units digit when E is 0.
    const int iShift = ((iExponent % 4) + 4) % 4;
    uSignificand <<= iShift;
    iExponent -= iShift;

    std::string sDigits(14, '0');
    for (int i = 13; i >= 0; --i, uSignificand >>= 4)
        sDigits[i] = s_HexDigits[uSignificand & 0xF];
    sDigits.erase(sDigits.find_last_not_of('0') + 1);

    return PlacePoint(std::move(sDigits), iExponent / 4 + 1, iMaxFractionDigits);
}

std::string FormatBinDigits(double d, int iMaxFractionDigits)
{
    if (d == 0)
        return "0";
    uint64_t uSignificand;
    int iExponent;
    Decompose(d, uSignificand, iExponent);

    std::string sDigits;
    sDigits.reserve(53);
    for (int iBit = 52; iBit >= 0 && uSignificand != 0; --iBit) {
        const uint64_t uMask = 1ull << iBit;
        sDigits += (uSignificand & uMask) ? '1' : '0';
        uSignificand &= ~uMask;
    }
    return PlacePoint(std::move(sDigits), iExponent + 1, iMaxFractionDigits);
}

void SplitGroups(const std::string& sDigits, std::vector<std::string>& vGroups, unsigned iGroupSize)
{
    if (sDigits.empty())
        return;
    size_t iFirst = sDigits.size() % iGroupSize;
    if (iFirst == 0)
        iFirst = iGroupSize;
    vGroups.push_back(sDigits.substr(0, iFirst));
    for (size_t i = iFirst; i < sDigits.size(); i += iGroupSize)
        vGroups.push_back(sDigits.substr(i, iGroupSize));
}

bool CountIntegerDigits(const char* pszText, int& iDigits)
{
    int iPos = 0;
    NumberParts parts;
    const int iKind = ScanNumber(pszText, iPos, parts);
    if (iKind != DecInteger && iKind != DecReal && iKind != ExpReal)
        return false;
    iDigits = static_cast<int>(parts.m_sInteger.size());
    return true;
}
