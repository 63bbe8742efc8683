#pragma once

#include <string>

#include "render/ColourSet.h"

// One opaque colour of the settings file, 8 bits per component.
struct SettingsColour
{
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

// The values kept in "quorvel.ini", with the defaults that hold when the
// file or a key is missing.
struct SettingsRecord
{
    int m_iPosX = 50;
    int m_iPosY = 50;
    int m_iWidth = 350;
    int m_iHeight = 250;
    int m_iFontSize = 16;
    bool m_bStayOnTop = false;
    ColourSet<SettingsColour> m_Colours = {{{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 100}, {220, 220, 220}}};
};

// The settings file's name, in the current working directory.
extern const char* const g_pszSettingsFile;

// Reads the lines of a zero-terminated text over the record: a line whose key
// is known and whose arguments match overrides the field, others are ignored.
void ReadSettings(const char* pszText, SettingsRecord& settings);
// Reads the file over the record; false (record untouched) when it cannot be loaded.
bool LoadSettings(const char* pszPath, SettingsRecord& settings);
// The nine lines that Save Settings writes.
std::string FormatSettings(const SettingsRecord& settings);
// Writes the nine lines to a new file beside pszPath and renames it over
// pszPath, so that a failure never leaves a cut file behind. Returns the empty
// string on success, else a sentence naming the file and the system's reason.
std::string WriteSettingsFile(const char* pszPath, const SettingsRecord& settings);
