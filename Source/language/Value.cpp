#include "language/Value.h"

#include <cmath>
#include <cstdint>

namespace
{
// The double π: degree conversion uses it, so Sind(180) is not exactly 0.
const long double c_ldPiDouble = 3.141592653589793;
// The end of the int64 range.
const long double c_ldTwo63 = 9223372036854775808.0L;
// With the double π each degree converts about 6.8e-19 radian short; past this
// many degrees the shortfall would reach the printed digits.
const long double c_ldDegreesTurnsDropped = 4096.0L;

// Whole turns change no angle, and fmodl drops them exactly; smaller angles
// keep the direct conversion, as they always had it.
long double DegreesToRadians(long double x)
{
    if (std::fabs(x) >= c_ldDegreesTurnsDropped)
        x = std::fmod(x, 360.0L);
    return x * c_ldPiDouble / 180.0L;
}

// Truncation to int64; NaN, infinities and anything out of range count as -2^63,
// checked first because converting those would be undefined.
std::uint32_t Low32Bits(long double x)
{
    std::int64_t i = INT64_MIN;
    if (x >= -c_ldTwo63 && x < c_ldTwo63)
        i = static_cast<std::int64_t>(x);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(i));
}

// Logarithms, ceil and floor work in double: the operand is rounded first.
double ToDouble(long double x)
{
    return static_cast<double>(x);
}
}

CValue Add(const CValue& a, const CValue& b) { return a.m_ldValue + b.m_ldValue; }
CValue Sub(const CValue& a, const CValue& b) { return a.m_ldValue - b.m_ldValue; }
CValue Mul(const CValue& a, const CValue& b) { return a.m_ldValue * b.m_ldValue; }
CValue Div(const CValue& a, const CValue& b) { return a.m_ldValue / b.m_ldValue; }

// fmodl is exact: sign of a, magnitude below |b|.
CValue Mod(const CValue& a, const CValue& b) { return std::fmod(a.m_ldValue, b.m_ldValue); }
CValue Pow(const CValue& a, const CValue& b) { return std::pow(a.m_ldValue, b.m_ldValue); }

CValue And(const CValue& a, const CValue& b)
{
    return static_cast<long double>(Low32Bits(a.m_ldValue) & Low32Bits(b.m_ldValue));
}

CValue Or(const CValue& a, const CValue& b)
{
    return static_cast<long double>(Low32Bits(a.m_ldValue) | Low32Bits(b.m_ldValue));
}

CValue Xor(const CValue& a, const CValue& b)
{
    return static_cast<long double>(Low32Bits(a.m_ldValue) ^ Low32Bits(b.m_ldValue));
}

CValue Negate(const CValue& a) { return -a.m_ldValue; }
CValue Sqrt(const CValue& a) { return std::sqrt(a.m_ldValue); }

// The C library reduces every argument exactly (it keeps enough bits of 2/π);
// a reduction of our own by 2π rounded to 64 bits went wrong past 2^63.
CValue Sin(const CValue& a) { return std::sin(a.m_ldValue); }
CValue Cos(const CValue& a) { return std::cos(a.m_ldValue); }
CValue Tan(const CValue& a) { return std::tan(a.m_ldValue); }

CValue Sind(const CValue& a) { return Sin(DegreesToRadians(a.m_ldValue)); }
CValue Cosd(const CValue& a) { return Cos(DegreesToRadians(a.m_ldValue)); }
CValue Tand(const CValue& a) { return Tan(DegreesToRadians(a.m_ldValue)); }

CValue Asin(const CValue& a)
{
    const long double x = a.m_ldValue;
    return std::atan2(x, std::sqrt(1.0L - x * x));
}

CValue Acos(const CValue& a)
{
    const long double x = a.m_ldValue;
    return std::atan2(std::sqrt(1.0L - x * x), x);
}

CValue Atan(const CValue& a) { return std::atan2(a.m_ldValue, 1.0L); }

CValue Ln(const CValue& a) { return std::log(ToDouble(a.m_ldValue)); }
CValue Log(const CValue& a) { return std::log10(ToDouble(a.m_ldValue)); }

// The divisors are the double constants log10(2) and log10(16), the division extended.
CValue Log2(const CValue& a)
{
    return std::log10(ToDouble(a.m_ldValue)) / static_cast<long double>(0.3010299956639812);
}

CValue Log16(const CValue& a)
{
    return std::log10(ToDouble(a.m_ldValue)) / static_cast<long double>(1.2041199826559248);
}

CValue Ceil(const CValue& a) { return std::ceil(ToDouble(a.m_ldValue)); }
CValue Floor(const CValue& a) { return std::floor(ToDouble(a.m_ldValue)); }

// The half is added in extended, the sum rounded to double: halves go toward +infinity.
CValue Round(const CValue& a) { return std::floor(ToDouble(a.m_ldValue + 0.5L)); }
