#include "language/NumberFormat.h"

#include <charconv>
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

// "%.10g" of d, written without the C library so that no locale can change the point.
std::string FormatDecimal(double d)
{
    char buffer[64];
    // A whole number below 10^10 is written with all its digits and no
    // exponent: the integer conversion gives that text at a fraction of the cost.
    if (std::fabs(d) < 1e10 && d == std::trunc(d) && !(d == 0 && std::signbit(d))) {
        const std::to_chars_result whole = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(d));
        return std::string(buffer, whole.ptr);
    }
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 10);
    std::string sText(buffer, result.ptr);

    // The calculator has always written exponents with at least three digits.
    const size_t iExp = sText.find('e');
    if (iExp != std::string::npos) {
        const size_t iDigits = iExp + 2;   // past 'e' and its sign
        const size_t iCount = sText.size() - iDigits;
        if (iCount < 3)
            sText.insert(iDigits, 3 - iCount, '0');
    }
    return sText;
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
    const double d = static_cast<double>(value.GetValue());
    switch (std::fpclassify(d)) {
    case FP_NAN:
        return "NaN";
    case FP_INFINITE:
        return d < 0 ? "-infinity" : "+infinity";
    case FP_SUBNORMAL:
        return d < 0 ? "-denormal" : "+denormal";
    default:
        break;
    }

    int iForm = s_iDisplayMode;
    if (iForm == ModeMixed)
        iForm = value.GetNotation() == Hexadecimal ? ModeHexadecimal
              : value.GetNotation() == Binary      ? ModeBinary
                                                   : ModeDecimal;
    const char* pszSign = d < 0 ? "-" : "";
    switch (iForm) {
    case ModeHexadecimal:
        return pszSign + ("0x" + FormatHexDigits(d, 20));
    case ModeBinary:
        return pszSign + ("0b" + FormatBinDigits(d, 32));
    default:
        return FormatDecimal(d);
    }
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
