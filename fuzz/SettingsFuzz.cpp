// The settings reader on any bytes: it must read them without fault, and what
// Save Settings writes for the record it made must read back as that record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "MeasuringDraw.h"
#include "Settings.h"

namespace
{
bool SameRecord(const SettingsRecord& a, const SettingsRecord& b)
{
    if (a.m_iPosX != b.m_iPosX || a.m_iPosY != b.m_iPosY || a.m_iWidth != b.m_iWidth ||
        a.m_iHeight != b.m_iHeight || a.m_iFontSize != b.m_iFontSize || a.m_bStayOnTop != b.m_bStayOnTop)
        return false;
    for (size_t i = 0; i < a.m_Colours.size(); ++i)
        if (std::memcmp(&a.m_Colours[i], &b.m_Colours[i], sizeof a.m_Colours[i]) != 0)
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize)
{
    // the loader hands the reader a zero-terminated text, cut at its first zero byte
    const std::string sText(reinterpret_cast<const char*>(pData), iSize);
    SettingsRecord settings;
    ReadSettings(sText.c_str(), settings);

    const std::string sSaved = FormatSettings(settings);
    SettingsRecord again;
    again.m_iPosX = again.m_iPosY = -7;  // so that a line that is not read back shows
    again.m_Colours[0] = {1, 2, 3};
    ReadSettings(sSaved.c_str(), again);
    FUZZ_CHECK(SameRecord(settings, again));
    return 0;
}
