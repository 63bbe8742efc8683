#pragma once

#include <cfloat>

// The calculator computes in the x87 80-bit extended format; everything that
// promises results "to the bit" depends on this.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");

enum Notation { Decimal = 0, Hexadecimal = 1, Binary = 2 };

// An extended-precision number that remembers the notation of the literal it
// came from. Every operation below returns notation Decimal.
class CValue
{
public:
    CValue(long double ldValue = 0.0L) : m_ldValue(ldValue), m_iNotation(Decimal) {}
    CValue(long double ldValue, int iNotation) : m_ldValue(ldValue), m_iNotation(iNotation) {}

    long double GetValue() const { return m_ldValue; }
    int GetNotation() const { return m_iNotation; }

    long double m_ldValue;
    int m_iNotation;
};

CValue Add(const CValue& a, const CValue& b);
CValue Sub(const CValue& a, const CValue& b);
CValue Mul(const CValue& a, const CValue& b);
CValue Div(const CValue& a, const CValue& b);
CValue Mod(const CValue& a, const CValue& b);
CValue Pow(const CValue& a, const CValue& b);
CValue And(const CValue& a, const CValue& b);
CValue Or(const CValue& a, const CValue& b);
CValue Xor(const CValue& a, const CValue& b);
CValue Negate(const CValue& a);
CValue Sqrt(const CValue& a);
CValue Sin(const CValue& a);
CValue Cos(const CValue& a);
CValue Tan(const CValue& a);
CValue Sind(const CValue& a);
CValue Cosd(const CValue& a);
CValue Tand(const CValue& a);
CValue Asin(const CValue& a);
CValue Acos(const CValue& a);
CValue Atan(const CValue& a);
CValue Ln(const CValue& a);
CValue Log(const CValue& a);
CValue Log2(const CValue& a);
CValue Log16(const CValue& a);
CValue Ceil(const CValue& a);
CValue Floor(const CValue& a);
CValue Round(const CValue& a);
