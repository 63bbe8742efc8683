#include <cerrno>
#include <cstdlib>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Utilities.h"

float Max(float a, float b)
{
    return a > b ? a : b;
}

float Max(float a, float b, float c)
{
    return Max(Max(a, b), c);
}

int SplitLine(const char* pszText, int iStart, std::vector<std::string>& vWords)
{
    vWords.clear();
    int i = iStart;
    for (;;) {
        if (pszText[i] == '\n')
            return i + 1;
        if (pszText[i] == '\0')
            return 0;
        while (IsBlank(pszText[i]))
            ++i;

        std::string sWord;
        if (pszText[i] == '"') {
            ++i;
            while (pszText[i] != '"' && pszText[i] != '\n' && pszText[i] != '\0')
                sWord += pszText[i++];
            if (pszText[i] == '"')
                ++i;
        } else {
            // at a line end this yields an empty word: trailing blanks count
            while (!IsBlank(pszText[i]) && pszText[i] != '\n' && pszText[i] != '\0')
                sWord += pszText[i++];
        }
        vWords.push_back(sWord);
    }
}

int WriteAll(int fd, const std::string& sText)
{
    size_t iDone = 0;
    while (iDone < sText.size()) {
        const ssize_t iWritten = write(fd, sText.data() + iDone, sText.size() - iDone);
        if (iWritten < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        iDone += static_cast<size_t>(iWritten);
    }
    return 0;
}

namespace {

// Devices and pipes cannot be replaced by a renamed file (and as root the rename
// would put a plain file in place of the device), so they are written as they are.
std::string WriteInPlace(const char* pszPath, const std::string& sText)
{
    const int fd = open(pszPath, O_WRONLY | O_TRUNC);
    if (fd < 0)
        return strerror(errno);
    int iError = WriteAll(fd, sText);
    if (close(fd) != 0 && iError == 0)
        iError = errno;
    return iError ? strerror(iError) : std::string();
}

// Links followed before giving up, as the kernel does.
const int g_iMaxLinks = 40;

// The path of the file that pszPath names once every symbolic link at its end
// is followed; a relative link is read from the folder the link sits in. A
// dangling link gives the path it points at. Returns 0, or the errno.
int FollowLinks(const char* pszPath, std::string& sTarget)
{
    sTarget = pszPath;
    for (int iLinks = 0;; ++iLinks) {
        struct stat info;
        if (lstat(sTarget.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;  // whatever is wrong with the path shows in the steps that follow
        if (iLinks == g_iMaxLinks)
            return ELOOP;
        std::vector<char> vLink(PATH_MAX + 1);
        const ssize_t iLength = readlink(sTarget.c_str(), vLink.data(), vLink.size());
        if (iLength < 0)
            return errno;
        if (static_cast<size_t>(iLength) >= vLink.size())
            return ENAMETOOLONG;
        std::string sLink(vLink.data(), static_cast<size_t>(iLength));
        const size_t iSlash = sTarget.rfind('/');
        if (sLink[0] != '/' && iSlash != std::string::npos)
            sLink = sTarget.substr(0, iSlash + 1) + sLink;
        sTarget = sLink;
    }
}

// A folder that takes no new file; the file in it may still be writable.
bool IsClosedFolder(int iError)
{
    return iError == EACCES || iError == EPERM || iError == EROFS;
}

}  // namespace

std::string ReplaceFileText(const char* pszPath, const std::string& sText)
{
    if (!pszPath || !*pszPath)
        return strerror(ENOENT);
    // A link stays a link: the file it points at is the one replaced, from
    // its own folder (renaming over the link would put a plain file in its place).
    std::string sTarget;
    if (const int iError = FollowLinks(pszPath, sTarget))
        return strerror(iError);
    pszPath = sTarget.c_str();
    struct stat old = {};
    const bool bExists = stat(pszPath, &old) == 0;
    if (bExists && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode))
        return WriteInPlace(pszPath, sText);

    // A short unique name in the same folder, so that the rename stays on one
    // file system and a long file name does not become too long.
    const char* pszSlash = strrchr(pszPath, '/');
    std::string sTemp = pszSlash ? std::string(pszPath, pszSlash + 1) : std::string();
    sTemp += ".quorvel-XXXXXX";
    std::vector<char> vTemp(sTemp.begin(), sTemp.end());
    vTemp.push_back('\0');
    const int fd = mkstemp(vTemp.data());
    if (fd < 0) {
        const int iError = errno;
        // A writable file in a folder that takes no new file: written as it
        // is, which is all that can be done, at the price of a cut file when
        // the write fails half-way.
        if (IsClosedFolder(iError) && bExists && S_ISREG(old.st_mode) && access(pszPath, W_OK) == 0)
            return WriteInPlace(pszPath, sText);
        return strerror(iError);
    }

    // mkstemp makes the file private: a replaced file keeps its mode, a new one
    // gets the mode a plain fopen would give it.
    mode_t iMode = old.st_mode & 07777;
    if (!bExists || S_ISDIR(old.st_mode)) {
        const mode_t iMask = umask(0);
        umask(iMask);
        iMode = 0666 & ~iMask;
    }
    fchmod(fd, iMode);

    int iError = WriteAll(fd, sText);
    if (iError == 0 && fsync(fd) != 0)
        iError = errno;
    if (close(fd) != 0 && iError == 0)
        iError = errno;
    if (iError == 0 && rename(vTemp.data(), pszPath) != 0)
        iError = errno;
    if (iError != 0)
        unlink(vTemp.data());
    return iError ? strerror(iError) : std::string();
}
