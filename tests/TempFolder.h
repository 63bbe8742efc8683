#pragma once

// A private folder for the files of one test, and whole-file reads and writes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

// A fixture takes this as a second base and calls CreateFolder in its SetUp;
// the folder goes, with everything in it, when the fixture does.
class CTempFolder
{
public:
    CTempFolder() = default;
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    ~CTempFolder()
    {
        if (m_sDir.empty())
            return;
        // a test may have taken the write permission away to see a failure
        chmod(m_sDir.c_str(), 0700);
        std::error_code error;
        std::filesystem::remove_all(m_sDir, error);
    }

    // Makes /tmp/<pszPrefix>-XXXXXX; a failure is fatal to the test.
    void CreateFolder(const char* pszPrefix)
    {
        std::string sTemplate = std::string("/tmp/") + pszPrefix + "-XXXXXX";
        ASSERT_NE(mkdtemp(&sTemplate[0]), nullptr);
        m_sDir = sTemplate;
    }

    std::string Path(const std::string& sName) const { return m_sDir + "/" + sName; }

    std::string m_sDir;
};

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& sPath)
{
    std::ifstream file(sPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces the file's content with sText.
inline void WriteFile(const std::string& sPath, const std::string& sText)
{
    std::ofstream(sPath, std::ios::binary) << sText;
}
