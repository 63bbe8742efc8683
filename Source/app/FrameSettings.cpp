#include "app/FrameSettings.h"

wxColour ToColour(const SettingsColour& colour)
{
    return wxColour(colour.r, colour.g, colour.b);
}

SettingsColour FromColour(const wxColour& colour)
{
    return SettingsColour{colour.Red(), colour.Green(), colour.Blue()};
}

CFrameSettings::CFrameSettings(const SettingsRecord& record)
    : m_iPosX(record.m_iPosX),
      m_iPosY(record.m_iPosY),
      m_iWidth(record.m_iWidth),
      m_iHeight(record.m_iHeight),
      m_iFontSize(record.m_iFontSize),
      m_bStayOnTop(record.m_bStayOnTop),
      m_colDefaultFront(ToColour(record.m_colDefaultFront)),
      m_colDefaultBack(ToColour(record.m_colDefaultBack)),
      m_colSelectedFront(ToColour(record.m_colSelectedFront)),
      m_colSelectedBack(ToColour(record.m_colSelectedBack)),
      m_colInvalidFront(ToColour(record.m_colInvalidFront))
{
}

SettingsRecord CFrameSettings::ToRecord() const
{
    SettingsRecord record;
    record.m_iPosX = m_iPosX;
    record.m_iPosY = m_iPosY;
    record.m_iWidth = m_iWidth;
    record.m_iHeight = m_iHeight;
    record.m_iFontSize = m_iFontSize;
    record.m_bStayOnTop = m_bStayOnTop;
    record.m_colDefaultFront = FromColour(m_colDefaultFront);
    record.m_colDefaultBack = FromColour(m_colDefaultBack);
    record.m_colSelectedFront = FromColour(m_colSelectedFront);
    record.m_colSelectedBack = FromColour(m_colSelectedBack);
    record.m_colInvalidFront = FromColour(m_colInvalidFront);
    return record;
}
