/*
 * Translates between the text of the settings file and a SettingsRecord. Reading runs from
 * LoadSettings through ReadSettings, which splits the text into lines, to ApplyLine, which finds
 * the key in g_Keys and fills the field; a field that no matching line names keeps its value.
 * FormatSettings spells the same keys out by hand, so a new key needs an entry in both places.
 */
#include "Settings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LoadFile.h"
#include "Utilities.h"

const char* const g_pszSettingsFile = "quorvel.ini";

namespace {

enum SettingsKey { KeyPos, KeySize, KeyFontSize, KeyStayOnTop, KeyColour };

struct KeyRow
{
    const char* pszKey;
    const char* pszPattern;
    int iKind;
    int iColour;  // the colour a KeyColour line sets
};

// Compared in this order; the first key equal to the line's first word decides.
const KeyRow g_Keys[] = {
    {"pos", "II", KeyPos, 0},
    {"size", "UU", KeySize, 0},
    {"fontsize", "U", KeyFontSize, 0},
    {"stay_on_top", "U", KeyStayOnTop, 0},
    {"default_front_color", "UUU", KeyColour, ColourDefaultFront},
    {"default_back_color", "UUU", KeyColour, ColourDefaultBack},
    {"selected_front_color", "UUU", KeyColour, ColourSelectedFront},
    {"selected_back_color", "UUU", KeyColour, ColourSelectedBack},
    {"invalid_front_color", "UUU", KeyColour, ColourInvalidFront},
};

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

void ApplyLine(const std::vector<std::string>& vWords, SettingsRecord& settings)
{
    for (const KeyRow& row : g_Keys) {
        if (vWords[0] != row.pszKey)
            continue;
        // Passing this check also guarantees the words indexed below. SplitLine adds an empty word
        // for trailing blanks, so "size 640 480 " has four words against the three wanted, and the
        // whole line is ignored.
        if (!CheckArguments(vWords, row.pszPattern))
            return;
        switch (row.iKind) {
        case KeyPos:
            settings.m_iPosX = Int(vWords[1]);
            settings.m_iPosY = Int(vWords[2]);
            break;
        case KeySize:
            settings.m_iWidth = Int(vWords[1]);
            settings.m_iHeight = Int(vWords[2]);
            break;
        case KeyFontSize:
            settings.m_iFontSize = Int(vWords[1]);
            break;
        case KeyStayOnTop:
            settings.m_bStayOnTop = Number(vWords[1]) != 0;
            break;
        default:
            settings.m_Colours[row.iColour] = {LowByte(vWords[1]), LowByte(vWords[2]), LowByte(vWords[3])};
            break;
        }
        return;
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

std::string FormatSettings(const SettingsRecord& s)
{
    const ColourSet<SettingsColour>& c = s.m_Colours;
    // With a 32-bit int the text needs at most 252 characters: each of the five plain numbers
    // takes up to 11 and each colour component up to 3. Check the size again when adding keys,
    // since snprintf cuts what does not fit.
    char szText[512];
    snprintf(szText, sizeof szText,
             "pos %d %d\n"
             "size %d %d\n"
             "fontsize %d\n"
             "stay_on_top %d\n"
             "default_front_color %d %d %d\n"
             "default_back_color %d %d %d\n"
             "selected_front_color %d %d %d\n"
             "selected_back_color %d %d %d\n"
             "invalid_front_color %d %d %d\n",
             s.m_iPosX, s.m_iPosY, s.m_iWidth, s.m_iHeight, s.m_iFontSize, s.m_bStayOnTop ? 1 : 0,
             c[ColourDefaultFront].r, c[ColourDefaultFront].g, c[ColourDefaultFront].b,
             c[ColourDefaultBack].r, c[ColourDefaultBack].g, c[ColourDefaultBack].b,
             c[ColourSelectedFront].r, c[ColourSelectedFront].g, c[ColourSelectedFront].b,
             c[ColourSelectedBack].r, c[ColourSelectedBack].g, c[ColourSelectedBack].b,
             c[ColourInvalidFront].r, c[ColourInvalidFront].g, c[ColourInvalidFront].b);
    return szText;
}

std::string WriteSettingsFile(const char* pszPath, const SettingsRecord& settings)
{
    const std::string sReason = ReplaceFileText(pszPath, FormatSettings(settings));
    if (sReason.empty())
        return sReason;
    return std::string("Cannot save the settings to \"") + pszPath + "\": " + sReason;
}
