#pragma once

#include <memory>

// Holds the whole of a small text file as one zero-terminated string.
class CLoadFile
{
public:
    // Files are cut at this size: the loader serves the settings file, which is a few lines.
    static constexpr int s_iMaxFileSize = 1 << 20;

    CLoadFile() : m_iFileSize(0) {}
    CLoadFile(const CLoadFile&) = delete;
    CLoadFile& operator=(const CLoadFile&) = delete;

    // False when the path cannot be opened or read, or is a directory. Otherwise
    // holds the file's first s_iMaxFileSize bytes followed by a zero byte.
    bool LoadText(const char* pszPath);
    // The held text, or null when nothing is loaded.
    const char* GetData() const { return m_pData.get(); }
    // Bytes held including the final zero; 0 when nothing is loaded.
    int GetFileSize() const { return m_iFileSize; }

private:
    void Release();

    int m_iFileSize;
    std::unique_ptr<char[]> m_pData;
};
