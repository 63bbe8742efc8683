#pragma once

#include <wx/colour.h>

#include "Settings.h"

// The start-up record of window geometry, text size, window level and
// colours that OnInit hands to the frame. The defaults are those of the
// settings file.
class CFrameSettings
{
public:
    explicit CFrameSettings(const SettingsRecord& record = SettingsRecord());
    // The same values in the settings file's form.
    SettingsRecord ToRecord() const;

    int m_iPosX;
    int m_iPosY;
    int m_iWidth;
    int m_iHeight;
    int m_iFontSize;
    bool m_bStayOnTop;
    ColourSet<wxColour> m_Colours;
    bool m_bGroupDigits;
    bool m_bSystemStyle;   // the colours follow the desktop's theme
};
