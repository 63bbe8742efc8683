#pragma once

// What a test may change in the whole process, put back however it ends.

#include <clocale>
#include <filesystem>
#include <string>
#include <system_error>

#include "language/NumberFormat.h"
#include "render/DigitGroups.h"

// Takes note of the current folder, the locale, the display mode and the
// grouping of digits when it is
// made, and puts them back when it goes: a fixture holds one, so that a test
// that fails half-way leaves the tests after it as they would have been.
class CProcessState
{
public:
    CProcessState()
        : m_sLocale(setlocale(LC_ALL, nullptr)), m_iDisplayMode(GetDisplayMode()), m_bGroupDigits(GroupsAllDigits())
    {
        std::error_code error;
        m_Folder = std::filesystem::current_path(error);
    }
    ~CProcessState()
    {
        std::error_code error;
        if (!m_Folder.empty())
            std::filesystem::current_path(m_Folder, error);
        setlocale(LC_ALL, m_sLocale.c_str());
        SetDisplayMode(m_iDisplayMode);
        SetGroupAllDigits(m_bGroupDigits);
    }
    CProcessState(const CProcessState&) = delete;
    CProcessState& operator=(const CProcessState&) = delete;

private:
    std::filesystem::path m_Folder;
    std::string m_sLocale;
    int m_iDisplayMode;
    bool m_bGroupDigits;
};
