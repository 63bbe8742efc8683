#include "session/KeptLinesFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Utilities.h"
#include "session/LineJournal.h"

const char* const g_pszKeptLinesFile = "quorvel.lines";

namespace {

std::string Reason(int iError)
{
    return strerror(iError);
}

const char* const g_pszInUse = "another Quorvel window keeps its lines in it";

// One window at a time keeps its lines in a file: two writing into one file
// would number their lines over each other. The lock goes with the descriptor.
bool Lock(int fd)
{
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

CKeptLinesFile::OpenResult CKeptLinesFile::Open(const char* pszPath, CLineJournal& lines)
{
    Close();
    // Without O_NONBLOCK a pipe at the path would hang the start until a writer came.
    bool bWritable = true;
    int fd = open(pszPath, O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return FileMissing;
    if (fd < 0) {
        bWritable = false;
        fd = open(pszPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? FileMissing : FileUnusable;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return FileUnusable;
    }

    // One byte past the limit tells a file that fits from one that does not.
    std::string sText(std::min<size_t>(static_cast<size_t>(std::max<off_t>(info.st_size, 0)),
                                       CLineJournal::s_nMaxFileBytes + 1),
                      '\0');
    size_t nRead = 0;
    bool bFailed = false;
    while (nRead < sText.size()) {
        const ssize_t n = read(fd, &sText[nRead], sText.size() - nRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            bFailed = true;
        if (n <= 0)
            break;
        nRead += static_cast<size_t>(n);
    }
    const bool bTooLong = nRead > CLineJournal::s_nMaxFileBytes;
    const size_t nTaken = lines.Read(sText.data(), std::min(nRead, CLineJournal::s_nMaxFileBytes));
    // Appending is safe only to a file whose every record the journal holds.
    if (bFailed || bTooLong || lines.ReachedLimit() || !bWritable || !Lock(fd) ||
        (nTaken < nRead && ftruncate(fd, static_cast<off_t>(nTaken)) != 0)) {
        close(fd);
        return FileUnusable;
    }
    m_iFd = fd;
    m_sPath = pszPath;
    return FileKept;
}

std::string CKeptLinesFile::Create(const char* pszPath, const std::string& sText)
{
    Close();
    const int fdOld = open(pszPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info = {};
    const bool bInUse = fdOld >= 0 && fstat(fdOld, &info) == 0 && S_ISREG(info.st_mode) && !Lock(fdOld);
    if (fdOld >= 0)
        close(fdOld);
    if (bInUse)
        return g_pszInUse;
    const std::string sError = ReplaceFileText(pszPath, sText);
    if (!sError.empty())
        return sError;
    const int fd = open(pszPath, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return Reason(errno);
    if (!Lock(fd)) {
        close(fd);
        return g_pszInUse;
    }
    m_iFd = fd;
    m_sPath = pszPath;
    return std::string();
}

std::string CKeptLinesFile::Append(const std::string& sRecords)
{
    if (m_iFd < 0)
        return Reason(EBADF);
    const int iError = WriteAll(m_iFd, sRecords);
    return iError ? Reason(iError) : std::string();
}

std::string CKeptLinesFile::Remove()
{
    const std::string sPath = m_sPath;
    Close();
    m_sPath.clear();
    if (sPath.empty() || unlink(sPath.c_str()) == 0 || errno == ENOENT)
        return std::string();
    return Reason(errno);
}

void CKeptLinesFile::Close()
{
    if (m_iFd >= 0)
        close(m_iFd);
    m_iFd = -1;
}
