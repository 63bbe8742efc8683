#pragma once

#include <string>
#include <vector>

#include "style/ColourSet.h"
#include "style/Sizes.h"
#include "style/Styles.h"

// The values kept in "quorvel.ini", with the defaults that hold when the
// file or a key is missing.
struct SettingsRecord
{
    int m_iPosX = 50;
    int m_iPosY = 50;
    int m_iWidth = 350;
    int m_iHeight = 250;
    int m_iFontSize = g_iDefaultFontSize;
    bool m_bStayOnTop = false;
    ColourSet<RgbColour> m_Colours = g_DefaultColours;
    bool m_bGroupDigits = false;   // written only when on
    bool m_bSystemStyle = false;   // the colours follow the desktop's theme
};

// The settings file's name, in the current working directory.
extern const char* const g_pszSettingsFile;

// Reads the lines of a zero-terminated text over the record: a line whose key
// is known and whose arguments match overrides the field, others are ignored.
void ReadSettings(const char* pszText, SettingsRecord& settings);
// Reads the file over the record; false (record untouched) when it cannot be loaded.
bool LoadSettings(const char* pszPath, SettingsRecord& settings);
// The nine lines that Save Settings writes, and a tenth for Group Digits when it is on.
std::string FormatSettings(const SettingsRecord& settings);
// Writes the nine lines to a new file beside pszPath and renames it over
// pszPath, so that a failure never leaves a cut file behind. Returns the empty
// string on success, else a sentence naming the file and the system's reason.
std::string WriteSettingsFile(const char* pszPath, const SettingsRecord& settings);

// Whether the words after the key match the pattern, one letter per word:
// I signed integer, U unsigned integer, R number, S identifier, ? anything.
// Any other letter is a fault of the caller and stops the program.
bool CheckArguments(const std::vector<std::string>& vWords, const std::string& sPattern);
// The number at iPos of a NUL-terminated text, for the checks above: an
// ArgumentKind from ArgNotRecognized to ArgExpReal (language/Lexer.h). Simpler
// than the lexer's literals: no digit separators, no hexadecimal or binary
// fractions, an exponent only after a point. iPos ends one past the last
// character consumed.
int ScanArgument(const char* pszText, int& iPos);
