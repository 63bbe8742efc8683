#include "LoadFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

void CLoadFile::Release()
{
    m_pData.reset();
    m_iFileSize = 0;
}

bool CLoadFile::LoadText(const char* pszPath)
{
    Release();
    FILE* pFile = std::fopen(pszPath, "r");
    if (!pFile)
        return false;

    // A directory opens for reading on POSIX, and its seek end is meaningless.
    struct stat info;
    if (fstat(fileno(pFile), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(pFile);
        return false;
    }

    // Pipes and the like have no length to seek to.
    long lLength = -1;
    if (std::fseek(pFile, 0, SEEK_END) == 0)
        lLength = std::ftell(pFile);
    if (lLength < 0 || std::fseek(pFile, 0, SEEK_SET) != 0) {
        std::fclose(pFile);
        return false;
    }
    if (lLength > s_iMaxFileSize)
        lLength = s_iMaxFileSize;

    std::unique_ptr<char[]> pData(new char[lLength + 1]);
    const size_t nRead = lLength > 0 ? std::fread(pData.get(), 1, lLength, pFile) : 0;
    const bool bFailed = std::ferror(pFile) != 0;
    std::fclose(pFile);
    if (bFailed)
        return false;
    // text mode may deliver fewer bytes than the length
    pData[nRead] = '\0';
    m_pData = std::move(pData);
    m_iFileSize = static_cast<int>(nRead) + 1;
    return true;
}
