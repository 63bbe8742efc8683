// An unknown pattern letter must stop the program in every build, not only in debug ones.
#undef NDEBUG
#include <cassert>

#include "Settings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "LoadFile.h"
#include "Utilities.h"
#include "language/Lexer.h"

const char* const g_pszSettingsFile = "quorvel.ini";

namespace {

// Where the numbers of a key's line go in the record, and so how they are written back.
enum FieldKind
{
    FieldInts,    // one int field per number
    FieldFlag,    // any number but 0 sets it; written as 0 or 1
    FieldColour,  // red, green and blue of one colour
    FieldOption,  // a flag written only when set (as 1), so that a file saved without it stays as it was
};

struct KeyRow
{
    const char* pszKey;
    const char* pszPattern;  // one letter per number, as CheckArguments reads it
    FieldKind kind;
    int SettingsRecord::*pInts[2];  // FieldInts: the fields in the order of the numbers; null past the last
    bool SettingsRecord::*pFlag;    // FieldFlag
    ColourIndex iColour;            // FieldColour
};

constexpr KeyRow Ints(const char* pszKey, const char* pszPattern, int SettingsRecord::*pFirst,
                      int SettingsRecord::*pSecond = nullptr)
{
    return {pszKey, pszPattern, FieldInts, {pFirst, pSecond}, nullptr, ColourCount};
}

constexpr KeyRow Flag(const char* pszKey, const char* pszPattern, bool SettingsRecord::*pFlag)
{
    return {pszKey, pszPattern, FieldFlag, {nullptr, nullptr}, pFlag, ColourCount};
}

constexpr KeyRow Option(const char* pszKey, const char* pszPattern, bool SettingsRecord::*pFlag)
{
    return {pszKey, pszPattern, FieldOption, {nullptr, nullptr}, pFlag, ColourCount};
}

constexpr KeyRow Colour(const char* pszKey, const char* pszPattern, ColourIndex iColour)
{
    return {pszKey, pszPattern, FieldColour, {nullptr, nullptr}, nullptr, iColour};
}

// Written in this order, one line each. On reading, the first key equal to
// the line's first word decides.
constexpr KeyRow g_Keys[] = {
    Ints("pos", "II", &SettingsRecord::m_iPosX, &SettingsRecord::m_iPosY),
    Ints("size", "UU", &SettingsRecord::m_iWidth, &SettingsRecord::m_iHeight),
    Ints("fontsize", "U", &SettingsRecord::m_iFontSize),
    Flag("stay_on_top", "U", &SettingsRecord::m_bStayOnTop),
    Colour("default_front_color", "UUU", ColourDefaultFront),
    Colour("default_back_color", "UUU", ColourDefaultBack),
    Colour("selected_front_color", "UUU", ColourSelectedFront),
    Colour("selected_back_color", "UUU", ColourSelectedBack),
    Colour("invalid_front_color", "UUU", ColourInvalidFront),
    Option("group_digits", "U", &SettingsRecord::m_bGroupDigits),
    Option("style_system", "U", &SettingsRecord::m_bSystemStyle),
};

constexpr size_t NumberCount(const KeyRow& row)
{
    switch (row.kind) {
    case FieldInts: return row.pInts[1] ? 2 : 1;
    case FieldFlag: return 1;
    case FieldOption: return 1;
    case FieldColour: return 3;
    }
    return 0;
}

constexpr bool PatternsFitFields()
{
    for (const KeyRow& row : g_Keys)
        if (std::char_traits<char>::length(row.pszPattern) != NumberCount(row))
            return false;
    return true;
}
// A line is read and written with one number per pattern letter.
static_assert(PatternsFitFields(), "each key's pattern needs one letter per number its fields hold");

// The number at the start of a word that CheckArguments passed. Read wider
// than int: atoi's overflow is undefined, and on glibc it wrapped a size of
// 2147483648 into a negative one, which the next start then refused.
long long Number(const std::string& sWord)
{
    return std::strtoll(sWord.c_str(), nullptr, 10);
}

// A number past the range of int stops at its end.
int Int(const std::string& sWord)
{
    // 2147483648 becomes 2147483647. strtoll likewise stops at the ends of long long, so longer
    // numbers clamp the same way.
    return static_cast<int>(std::clamp<long long>(Number(sWord), INT_MIN, INT_MAX));
}

// Colour components keep their low 8 bits, so 300 reads as 44.
unsigned char LowByte(const std::string& sWord)
{
    return static_cast<unsigned char>(Number(sWord) & 0xFF);
}

// Stores the numbers of a line whose words matched the row's pattern.
void Store(const KeyRow& row, const std::vector<std::string>& vWords, SettingsRecord& settings)
{
    switch (row.kind) {
    case FieldInts:
        for (size_t k = 0; k < NumberCount(row); ++k)
            settings.*row.pInts[k] = Int(vWords[k + 1]);
        break;
    case FieldFlag:
    case FieldOption:
        settings.*row.pFlag = Number(vWords[1]) != 0;
        break;
    case FieldColour:
        settings.m_Colours[row.iColour] = {LowByte(vWords[1]), LowByte(vWords[2]), LowByte(vWords[3])};
        break;
    }
}

// The line that reads back as the row's fields: the key and its numbers.
std::string FormatLine(const KeyRow& row, const SettingsRecord& settings)
{
    int aiNumbers[3] = {};
    if (row.kind == FieldOption && !(settings.*row.pFlag))
        return std::string();
    switch (row.kind) {
    case FieldInts:
        for (size_t k = 0; k < NumberCount(row); ++k)
            aiNumbers[k] = settings.*row.pInts[k];
        break;
    case FieldFlag:
    case FieldOption:
        aiNumbers[0] = settings.*row.pFlag ? 1 : 0;
        break;
    case FieldColour: {
        const RgbColour& colour = settings.m_Colours[row.iColour];
        aiNumbers[0] = colour.r;
        aiNumbers[1] = colour.g;
        aiNumbers[2] = colour.b;
        break;
    }
    }
    std::string sLine = row.pszKey;
    for (size_t k = 0; k < NumberCount(row); ++k)
        sLine += ' ' + std::to_string(aiNumbers[k]);
    return sLine + '\n';
}

void ApplyLine(const std::vector<std::string>& vWords, SettingsRecord& settings)
{
    for (const KeyRow& row : g_Keys) {
        if (vWords[0] == row.pszKey) {
            if (CheckArguments(vWords, row.pszPattern))
                Store(row, vWords, settings);
            return;
        }
    }
}

// Character classes by explicit ranges: <cctype> would follow the user's locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBit(char c) { return c == '0' || c == '1'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// States of ScanArgument.
enum ArgumentState
{
    AsStart, AsAfterZero, AsInteger, AsHexPrefix, AsHexInteger, AsBinPrefix, AsBinInteger,
    AsFraction, AsLeadingPoint,
    AsSuffix,    // after the suffix f
    AsExpMark,   // after e or E
    AsExpDigits, AsExpSign,
};

bool MatchesLetter(const std::string& sWord, char cLetter)
{
    const char* pszWord = sWord.c_str();
    int iPos = 0;
    switch (cLetter) {
    case 'I':
        iPos = pszWord[0] == '-' ? 1 : 0;
        return ScanArgument(pszWord, iPos) == ArgInteger;
    case 'U':
        return ScanArgument(pszWord, iPos) == ArgInteger;
    case 'R': {
        const int iKind = ScanArgument(pszWord, iPos);
        return iKind == ArgInteger || iKind == ArgReal || iKind == ArgExpReal;
    }
    case 'S':
        return ScanIdentifier(pszWord, iPos) == ArgIdentifier;
    case '?':
        return true;
    default:
        assert(false);
        return false;
    }
}

}  // namespace

void ReadSettings(const char* pszText, SettingsRecord& settings)
{
    std::vector<std::string> vWords;
    int i = 0;
    do {
        // SplitLine returns where the next line starts, or 0 at the end of the text; no later line
        // can start at 0, as a line feed precedes it. Applying the words before the loop test
        // keeps a last line that has no line feed.
        i = SplitLine(pszText, i, vWords);
        if (!vWords.empty())
            ApplyLine(vWords, settings);
    } while (i != 0);
}

bool LoadSettings(const char* pszPath, SettingsRecord& settings)
{
    CLoadFile file;
    if (!file.LoadText(pszPath) || !file.GetData())
        return false;
    ReadSettings(file.GetData(), settings);
    return true;
}

std::string FormatSettings(const SettingsRecord& settings)
{
    std::string sText;
    for (const KeyRow& row : g_Keys)
        sText += FormatLine(row, settings);
    return sText;
}

std::string WriteSettingsFile(const char* pszPath, const SettingsRecord& settings)
{
    const std::string sReason = ReplaceFileText(pszPath, FormatSettings(settings));
    if (sReason.empty())
        return sReason;
    return std::string("Cannot save the settings to \"") + pszPath + "\": " + sReason;
}

bool CheckArguments(const std::vector<std::string>& vWords, const std::string& sPattern)
{
    if (vWords.size() != sPattern.size() + 1)
        return false;
    // every letter is checked, so that a bad pattern stops the program whatever the words
    bool bMatch = true;
    for (size_t k = 0; k < sPattern.size(); ++k)
        if (!MatchesLetter(vWords[k + 1], sPattern[k]))
            bMatch = false;
    return bMatch;
}

int ScanArgument(const char* pszText, int& iPos)
{
    int iState = AsStart;
    for (;; ++iPos) {
        const char c = pszText[iPos];
        switch (iState) {
        case AsStart:
            if (c == '0') iState = AsAfterZero;
            else if (IsDigit(c)) iState = AsInteger;
            else if (c == '.') iState = AsLeadingPoint;
            else return ArgNotRecognized;
            break;
        case AsAfterZero:
            if (c == 'x' || c == 'X') iState = AsHexPrefix;
            else if (c == 'b' || c == 'B') iState = AsBinPrefix;
            else if (IsDigit(c)) iState = AsInteger;
            else if (c == '.') iState = AsFraction;
            else return ArgInteger;
            break;
        case AsInteger:
            if (IsDigit(c)) iState = AsInteger;
            else if (c == '.') iState = AsFraction;
            else return ArgInteger;
            break;
        case AsHexPrefix:
        case AsHexInteger:
            if (IsHexDigit(c)) iState = AsHexInteger;
            else return iState == AsHexPrefix ? ArgNotRecognized : ArgHexInteger;
            break;
        case AsBinPrefix:
        case AsBinInteger:
            if (IsBit(c)) iState = AsBinInteger;
            else return iState == AsBinPrefix ? ArgNotRecognized : ArgBinInteger;
            break;
        case AsFraction:
            if (IsDigit(c)) iState = AsFraction;
            else if (c == 'f') iState = AsSuffix;
            else if (c == 'e' || c == 'E') iState = AsExpMark;
            else return ArgReal;
            break;
        case AsLeadingPoint:
            if (IsDigit(c)) iState = AsFraction;
            else return ArgNotRecognized;
            break;
        case AsSuffix:
            if (c == 'e' || c == 'E') iState = AsExpMark;
            else return ArgReal;
            break;
        case AsExpMark:
            if (c == '+' || c == '-') iState = AsExpSign;
            else if (IsDigit(c)) iState = AsExpDigits;
            else return ArgNotRecognized;
            break;
        case AsExpDigits:
        case AsExpSign:
            if (IsDigit(c)) iState = AsExpDigits;
            else return iState == AsExpSign ? ArgNotRecognized : ArgExpReal;
            break;
        }
    }
}
