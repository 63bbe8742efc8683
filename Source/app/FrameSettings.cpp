/*
 * Copies the settings field by field between the file's record and the frame's form, turning the
 * colours into wxColour and back.
 */
#include "app/FrameSettings.h"

#include "render/DrawWx.h"

// The class gives its numbers and flags no initial value, so one left out here would be
// indeterminate.
CFrameSettings::CFrameSettings(const SettingsRecord& record)
    : m_iPosX(record.m_iPosX),
      m_iPosY(record.m_iPosY),
      m_iWidth(record.m_iWidth),
      m_iHeight(record.m_iHeight),
      m_iFontSize(record.m_iFontSize),
      m_bStayOnTop(record.m_bStayOnTop),
      m_Colours(ToColours(record.m_Colours)),
      m_bGroupDigits(record.m_bGroupDigits),
      m_bSystemStyle(record.m_bSystemStyle)
{
}

SettingsRecord CFrameSettings::ToRecord() const
{
    // A field not copied below would keep SettingsRecord's own initial value.
    SettingsRecord record;
    record.m_iPosX = m_iPosX;
    record.m_iPosY = m_iPosY;
    record.m_iWidth = m_iWidth;
    record.m_iHeight = m_iHeight;
    record.m_iFontSize = m_iFontSize;
    record.m_bStayOnTop = m_bStayOnTop;
    record.m_Colours = FromColours(m_Colours);
    record.m_bGroupDigits = m_bGroupDigits;
    record.m_bSystemStyle = m_bSystemStyle;
    return record;
}
