#include "language/Lexer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include <locale.h>
#include <stdlib.h>

#include "Utilities.h"
#include "language/BuiltinFunctions.h"
#include "language/Value.h"

const char* const g_NumberKindNames[9] = {
    "Not recognized", "decinteger", "hexinteger", "bininteger",
    "decreal", "expreal", "hexreal", "binreal", "identifier",
};

const char* const g_ArgumentKindNames[8] = {
    "Not recognized", "integer", "hexinteger", "bininteger",
    "real", "expreal", "identifier", "",
};

namespace
{
// Character classes by explicit ranges: <cctype> would follow the user's locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBit(char c) { return c == '0' || c == '1'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
char ToUpperHex(char c) { return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c; }

// Decimal literals are read as atof would in the "C" locale, whatever LC_NUMERIC says.
double CLocaleAtof(const char* pszText)
{
    static const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(pszText, nullptr, s_cLocale);
}

struct Keyword
{
    std::string_view m_sText;
    int m_iKind;
    const BuiltinFunction* m_pFunction;  // the row of a function's name
};

// The word operators; the function names come from the table of built-in functions.
const Keyword c_WordOperators[] = {
    {"and", TokAnd, nullptr}, {"AND", TokAnd, nullptr}, {"or", TokOr, nullptr}, {"OR", TokOr, nullptr},
    {"xor", TokXor, nullptr}, {"XOR", TokXor, nullptr},
};

// Every keyword, grouped by its first character: nearly every line has words,
// and a word is compared only with the few keywords that start as it does.
class CKeywordIndex
{
public:
    CKeywordIndex() : m_Keywords(std::begin(c_WordOperators), std::end(c_WordOperators))
    {
        for (const BuiltinFunction& function : g_BuiltinFunctions)
            m_Keywords.push_back({function.m_pszName, TokFunction, &function});
        std::stable_sort(m_Keywords.begin(), m_Keywords.end(),
                         [](const Keyword& a, const Keyword& b) { return FirstOf(a) < FirstOf(b); });
        size_t i = 0;
        for (int c = 0; c <= c_iFirstCharacters; ++c) {
            while (i < m_Keywords.size() && FirstOf(m_Keywords[i]) < c)
                ++i;
            m_aiStart[c] = static_cast<int>(i);
        }
    }

    // The keyword sWord is, or null; sWord starts with a letter or '_'.
    const Keyword* Find(std::string_view sWord) const
    {
        const int c = static_cast<unsigned char>(sWord[0]);
        for (int i = m_aiStart[c]; i < m_aiStart[c + 1]; ++i)
            if (m_Keywords[i].m_sText == sWord)
                return &m_Keywords[i];
        return nullptr;
    }

private:
    static constexpr int c_iFirstCharacters = 128;  // keywords are ASCII words
    static int FirstOf(const Keyword& keyword) { return static_cast<unsigned char>(keyword.m_sText[0]); }

    std::vector<Keyword> m_Keywords;
    // The keywords that start with c are m_Keywords[m_aiStart[c]] up to m_Keywords[m_aiStart[c + 1]].
    int m_aiStart[c_iFirstCharacters + 1];
};

const Keyword* FindKeyword(std::string_view sWord)
{
    static const CKeywordIndex s_Index;
    return s_Index.Find(sWord);
}

int SingleCharKind(char c)
{
    switch (c) {
    case '=': return TokAssign;
    case '(': return TokLParen;
    case ')': return TokRParen;
    case '{': return TokLBrace;
    case '}': return TokRBrace;
    case '+': return TokPlus;
    case '-': return TokMinus;
    case '/': return TokSlash;
    case '%': return TokPercent;
    case '*': return TokStar;
    case '^': return TokCaret;
    case ':': return TokColon;
    default: return TokError;
    }
}

enum ScanState
{
    // Prefix and point states are kept apart from digit states so that a literal needs at least
    // one digit: 0x and 0x. are refused, while 0x1. is a real.
    StStart, StAfterZero, StDecInteger, StLeadingPoint, StDecFraction,
    StExpSign, StExpFirst, StExpDigits,
    StHexPrefix, StHexInteger, StHexPoint, StHexFraction,
    StBinPrefix, StBinInteger, StBinPoint, StBinFraction,
};

// What a state yields when the next character is not one it takes.
int EndResult(int iState)
{
    switch (iState) {
    case StAfterZero:
    case StDecInteger: return DecInteger;
    case StDecFraction: return DecReal;
    case StExpDigits: return ExpReal;
    case StHexInteger: return HexInteger;
    case StHexFraction: return HexReal;
    case StBinInteger: return BinInteger;
    case StBinFraction: return BinReal;
    // Stopping halfway, as after 2e or 2e+, gives no number at all rather than the 2 before it.
    default: return NotRecognized;
    }
}

// One step of the number scanner: the next state, or -1 when c ends the scan.
int NextState(int iState, char c, NumberParts& parts)
{
    switch (iState) {
    case StStart:
        if (c == '0') { parts.m_sInteger += c; return StAfterZero; }
        if (IsDigit(c)) { parts.m_sInteger += c; return StDecInteger; }
        if (c == '.') return StLeadingPoint;
        return -1;
    case StAfterZero:
        // The 0 stays among the digits, so 0b101 gathers 0101; a leading zero adds nothing to the
        // value.
        if (c == 'b' || c == 'B') return StBinPrefix;
        // the "0" was only a prefix
        if (c == 'x' || c == 'X') { parts.m_sInteger.clear(); return StHexPrefix; }
        // A leading zero does not mean octal: 017 is seventeen.
        return NextState(StDecInteger, c, parts);
    case StDecInteger:
        if (c == '.') return StDecFraction;
        if (IsDigit(c)) { parts.m_sInteger += c; return StDecInteger; }
        if (c == 'e' || c == 'E') return StExpSign;
        return -1;
    case StLeadingPoint:
    case StDecFraction:
        if (IsDigit(c)) { parts.m_sFraction += c; return StDecFraction; }
        // A lone point followed by e is refused, while .5e3 has reached StDecFraction by the time
        // e comes.
        if (iState == StDecFraction && (c == 'e' || c == 'E')) return StExpSign;
        return -1;
    case StExpSign:
        if (c == '+') { parts.m_iExpSign = 1; return StExpFirst; }
        if (c == '-') { parts.m_iExpSign = -1; return StExpFirst; }
        return NextState(StExpFirst, c, parts);
    case StExpFirst:
    case StExpDigits:
        if (IsDigit(c)) { parts.m_sExponent += c; return StExpDigits; }
        return -1;
    case StHexPrefix:
    case StHexInteger:
        if (c == '.') return iState == StHexPrefix ? StHexPoint : StHexFraction;
        // The letters b and e are digits here, so 0x1e5 is one integer and hexadecimal literals
        // have no exponent.
        if (IsHexDigit(c)) { parts.m_sInteger += ToUpperHex(c); return StHexInteger; }
        // An underscore only separates digits; returning the same state keeps 0x_ from passing as
        // a number.
        if (c == '_') return iState;
        return -1;
    case StHexPoint:
    case StHexFraction:
        if (IsHexDigit(c)) { parts.m_sFraction += ToUpperHex(c); return StHexFraction; }
        if (c == '_') return iState;
        return -1;
    case StBinPrefix:
    case StBinInteger:
        if (IsBit(c)) { parts.m_sInteger += c; return StBinInteger; }
        if (c == '_') return iState;
        if (c == '.') return iState == StBinPrefix ? StBinPoint : StBinFraction;
        return -1;
    case StBinPoint:
    case StBinFraction:
        if (IsBit(c)) { parts.m_sFraction += c; return StBinFraction; }
        if (c == '_') return iState;
        return -1;
    }
    return -1;
}

int DigitValue(char c)
{
    // 55 is the code of 'A' less 10, so A gives 10 and F gives 15; lower case must be converted
    // first, as NextState does.
    return IsDigit(c) ? c - '0' : c - 55;
}
}

bool CLexer::Tokenize(const char* pszLine)
{
    m_sText = pszLine;
    m_Tokens.clear();
    m_Tokens.reserve(16);  // a typed line: no growing step by step
    m_Literals.clear();
    m_Literals.reserve(8);
    m_Functions.clear();
    const char* pszText = m_sText.c_str();
    int iPos = 0;
    for (;;) {
        if (pszText[iPos] == '\0')
            return true;
        while (IsBlank(pszText[iPos]))
            ++iPos;

        // numbers first, so that no token starts inside a number; every number
        // starts with a digit or a point
        int iEnd = iPos;
        if (IsDigit(pszText[iPos]) || pszText[iPos] == '.') {
            double dValue;
            int iNotation;
            const int iNumber = ConvertNumber(pszText, iEnd, dValue, iNotation);
            if (iNumber != LiteralNone) {
                Literal& literal = m_Literals.emplace_back();  // written in place, as AddToken does
                literal.m_iToken = GetTokenCount();
                literal.m_dValue = dValue;
                literal.m_iNotation = iNotation;
                AddToken(iNumber == LiteralInteger ? TokInteger : TokReal, iPos, iEnd - iPos);
                iPos = iEnd;
                continue;
            }
            iEnd = iPos;
        }

        if (ScanIdentifier(pszText, iEnd) == ArgIdentifier) {
            const Keyword* pKeyword = FindKeyword(std::string_view(pszText + iPos, iEnd - iPos));
            if (pKeyword && pKeyword->m_pFunction)
                m_Functions.push_back({GetTokenCount(), pKeyword->m_pFunction});
            AddToken(pKeyword ? pKeyword->m_iKind : TokIdentifier, iPos, iEnd - iPos);
            iPos = iEnd;
            continue;
        }

        iEnd = iPos;
        if (ScanDoubleSlash(pszText, iEnd) == ArgDoubleSlash) {
            AddToken(TokDoubleSlash, iPos, 2);
            iPos += 2;
            continue;
        }

        const char c = pszText[iPos];
        if (c == '\0')
            return true;  // the line ended in blanks
        const int iKind = SingleCharKind(c);
        AddToken(iKind, iPos, 1);
        if (iKind == TokError)
            return false;
        ++iPos;
    }
}

// The token is written where it is kept: one made aside and copied in stalled
// the processor on every token, as its fields, just written one by one, were
// read back at once.
void CLexer::AddToken(int iKind, int iStart, int iLength)
{
    Token& token = m_Tokens.emplace_back();
    token.m_iKind = iKind;
    token.m_iStart = iStart;
    token.m_iLength = iLength;
}

Literal CLexer::GetLiteral(int iIndex) const
{
    const auto it = std::lower_bound(m_Literals.begin(), m_Literals.end(), iIndex,
                                     [](const Literal& literal, int i) { return literal.m_iToken < i; });
    // A token that is no literal gives 0.0 in decimal notation rather than an error.
    return it != m_Literals.end() && it->m_iToken == iIndex ? *it : Literal{iIndex, 0.0, Decimal};
}

const BuiltinFunction* CLexer::GetFunction(int iIndex) const
{
    const auto it = std::lower_bound(m_Functions.begin(), m_Functions.end(), iIndex,
                                     [](const FunctionRow& row, int i) { return row.m_iToken < i; });
    return it != m_Functions.end() && it->m_iToken == iIndex ? it->m_pFunction : nullptr;
}

std::string CLexer::GetTokenText(int iIndex) const
{
    const Token& token = m_Tokens[iIndex];
    return std::string(m_sText, token.m_iStart, token.m_iLength);
}

int ScanNumber(const char* pszText, int& iPos, NumberParts& parts)
{
    // Digits are appended to parts, so it must come in empty.
    int iState = StStart;
    for (;;) {
        // The character that ends the scan is not taken, and no state takes the closing zero byte,
        // so the loop stays inside the text. iPos moves on even when the result is NotRecognized.
        const int iNext = NextState(iState, pszText[iPos], parts);
        if (iNext < 0)
            return EndResult(iState);
        iState = iNext;
        ++iPos;
    }
}

namespace
{
// The decimal numbers of ScanNumber, read in place: nearly every line has
// some, and gathering their digits into strings cost more than reading them.
// Returns DecInteger, DecReal, ExpReal or NotRecognized, with iPos where
// ScanNumber would leave it and iIntDigits the digits before any point.
//   digits [ "." digits ] [ ("e" | "E") [ "+" | "-" ] digit { digit } ], a digit before or after the point
int ScanDecimal(const char* pszText, int& iPos, int& iIntDigits)
{
    const int iStart = iPos;
    while (IsDigit(pszText[iPos]))
        ++iPos;
    iIntDigits = iPos - iStart;
    int iKind = DecInteger;
    if (pszText[iPos] == '.') {
        ++iPos;
        const int iFractionStart = iPos;
        while (IsDigit(pszText[iPos]))
            ++iPos;
        if (iIntDigits == 0 && iPos == iFractionStart)
            return NotRecognized;  // a point alone
        iKind = DecReal;
    } else if (iIntDigits == 0) {
        return NotRecognized;
    }
    if (pszText[iPos] == 'e' || pszText[iPos] == 'E') {
        ++iPos;
        if (pszText[iPos] == '+' || pszText[iPos] == '-')
            ++iPos;
        if (!IsDigit(pszText[iPos]))
            return NotRecognized;  // an exponent needs a digit
        while (IsDigit(pszText[iPos]))
            ++iPos;
        iKind = ExpReal;
    }
    return iKind;
}

// Powers of ten that a double holds exactly.
constexpr double c_adExactPowers[] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int c_iMaxExactPower = 22;

// The value of the decimal number from iStart to iEnd when up to 15 digits
// times or over a power of ten up to 10^22 give it: both are exact in a
// double, so the one multiplication or division rounds as strtod does. False
// for any other number, which strtod then reads.
bool ExactDecimal(const char* pszText, int iStart, int iEnd, double& dValue)
{
    unsigned long long ullDigits = 0;
    int iDigits = 0;
    int iPower = 0;  // of ten, applied to the digits read as a whole number
    bool bFraction = false;
    int i = iStart;
    for (; i < iEnd && pszText[i] != 'e' && pszText[i] != 'E'; ++i) {
        if (pszText[i] == '.') {
            bFraction = true;
            continue;
        }
        if (++iDigits > 15)
            return false;
        ullDigits = ullDigits * 10 + static_cast<unsigned>(pszText[i] - '0');
        if (bFraction)
            --iPower;
    }
    if (i < iEnd) {
        ++i;  // past the 'e'
        const int iSign = pszText[i] == '-' ? -1 : 1;
        if (pszText[i] == '-' || pszText[i] == '+')
            ++i;
        int iExponent = 0;
        for (; i < iEnd; ++i) {
            iExponent = iExponent * 10 + (pszText[i] - '0');
            if (iExponent > 2 * c_iMaxExactPower)
                return false;
        }
        iPower += iSign * iExponent;
    }
    if (iPower < -c_iMaxExactPower || iPower > c_iMaxExactPower)
        return false;
    const double dDigits = static_cast<double>(ullDigits);
    dValue = iPower < 0 ? dDigits / c_adExactPowers[-iPower] : dDigits * c_adExactPowers[iPower];
    return true;
}

// A whole hexadecimal or binary number of up to 64 bits from iPos (at its
// "0x" or "0b"), read in place: its digits make an integer that a long double
// holds exactly, so the double it gives is the one DigitsToValue's sum gives.
// False, iPos untouched, for a number with a point, a longer one or one
// without a digit: ScanNumber reads those.
bool ExactRadixInteger(const char* pszText, int& iPos, double& dValue, int& iNotation)
{
    const bool bHex = pszText[iPos + 1] == 'x' || pszText[iPos + 1] == 'X';
    const int iBitsPerDigit = bHex ? 4 : 1;
    unsigned long long ullValue = 0;
    bool bDigit = false;
    int i = iPos + 2;
    for (;; ++i) {
        const char c = pszText[i];
        if (c == '_')
            continue;
        if (!(bHex ? IsHexDigit(c) : IsBit(c)))
            break;
        if (ullValue >> (64 - iBitsPerDigit) != 0)
            return false;  // past 64 bits
        ullValue = (ullValue << iBitsPerDigit) | static_cast<unsigned>(DigitValue(ToUpperHex(c)));
        bDigit = true;
    }
    if (!bDigit || pszText[i] == '.')
        return false;
    dValue = static_cast<double>(ullValue);
    iNotation = bHex ? Hexadecimal : Binary;
    iPos = i;
    return true;
}

bool HasRadixPrefix(const char* pszText)
{
    return pszText[0] == '0' && (pszText[1] == 'x' || pszText[1] == 'X' || pszText[1] == 'b' || pszText[1] == 'B');
}
}

int ConvertNumber(const char* pszText, int& iPos, double& dValue, int& iNotation)
{
    if (!HasRadixPrefix(pszText + iPos)) {
        const int iStart = iPos;
        int iIntDigits;
        const int iKind = ScanDecimal(pszText, iPos, iIntDigits);
        if (iKind == NotRecognized)
            return LiteralNone;
        iNotation = Decimal;
        // a whole number of up to 15 digits is exact in a double: strtod would give the same
        if (iKind == DecInteger && iIntDigits <= 15) {
            unsigned long long ullValue = 0;
            for (int i = iStart; i < iPos; ++i)
                ullValue = ullValue * 10 + static_cast<unsigned>(pszText[i] - '0');
            dValue = static_cast<double>(ullValue);
            return LiteralInteger;
        }
        if (!ExactDecimal(pszText, iStart, iPos, dValue))
            dValue = CLocaleAtof(std::string(pszText + iStart, iPos - iStart).c_str());
        return iKind == DecInteger ? LiteralInteger : LiteralReal;
    }

    if (ExactRadixInteger(pszText, iPos, dValue, iNotation))
        return LiteralInteger;
    NumberParts parts;
    const int iKind = ScanNumber(pszText, iPos, parts);
    switch (iKind) {
    case HexInteger:
    case HexReal:
        dValue = static_cast<double>(DigitsToValue(parts, 16));
        iNotation = Hexadecimal;
        break;
    case BinInteger:
    case BinReal:
        dValue = static_cast<double>(DigitsToValue(parts, 2));
        iNotation = Binary;
        break;
    default:
        return LiteralNone;
    }
    return (iKind == HexInteger || iKind == BinInteger) ? LiteralInteger : LiteralReal;
}

int ConvertNumber(const char* pszText, int& iPos, double& dValue)
{
    int iNotation;
    return ConvertNumber(pszText, iPos, dValue, iNotation);
}

// The loops stop as soon as no further digit can change the sum, which keeps a
// pasted literal of a million digits from costing a million steps; the result
// is the same, to the bit, as when every digit is added.
long double DigitsToValue(const NumberParts& parts, int iBase)
{
    long double ldValue = 0.0L;
    long double ldWeight = 1.0L;
    const std::string& sInteger = parts.m_sInteger;
    // Digits are added from the right with growing weight: 0xFF gives 15 * 1 + 15 * 16 = 255.
    for (auto it = sInteger.rbegin(); it != sInteger.rend(); ++it) {
        // Past ~4096 hex digits the weight is infinite: a further digit other
        // than 0 makes the sum infinite (and 0 * inf would be NaN), and no
        // fraction digit can change an infinite sum.
        if (std::isinf(ldWeight)) {
            if (std::any_of(it, sInteger.rend(), [](char c) { return c != '0'; }))
                return ldWeight;
            break;
        }
        if (*it != '0')
            ldValue += DigitValue(*it) * ldWeight;
        ldWeight *= iBase;
    }
    ldWeight = 1.0L / iBase;
    // The first digit after the point weighs 1 / iBase: 0x1.8 gives 1 + 8 / 16 = 1.5.
    for (char c : parts.m_sFraction) {
        // once the weight has run down to zero, every further term adds 0
        if (ldWeight == 0.0L || std::isinf(ldValue))
            break;
        if (c != '0')
            ldValue += DigitValue(c) * ldWeight;
        ldWeight /= iBase;
    }
    return ldValue;
}

int ScanIdentifier(const char* pszText, int& iPos)
{
    // A digit cannot open a name but may follow, so x2 is one identifier and 2x is the number 2
    // and then x.
    if (!IsLetter(pszText[iPos]) && pszText[iPos] != '_')
        return ArgNotRecognized;
    ++iPos;
    while (IsLetter(pszText[iPos]) || IsDigit(pszText[iPos]) || pszText[iPos] == '_')
        ++iPos;
    return ArgIdentifier;
}

int ScanDoubleSlash(const char* pszText, int& iPos)
{
    if (pszText[iPos] != '/')
        return ArgNotRecognized;
    ++iPos;
    // On a match iPos stands on the second slash, not after it, so Tokenize steps over both
    // characters itself.
    return pszText[iPos] == '/' ? ArgDoubleSlash : ArgNotRecognized;
}
