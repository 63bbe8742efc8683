/*
 * Keeps a journal of entered lines in memory and mirrors its events in an append-only log. Open
 * passes the log's bytes to Read, which replays them through Enter, Delete and Restore;
 * EnteredRecord, DeletedRecord and RestoredRecord build the text that Read parses, so both sides
 * must change together. The journal writes nothing itself: its records reach the file when a
 * caller hands them to Create or Append. The open descriptor carries the lock, from a successful
 * Open or Create until Close.
 */
#include "KeptLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Utilities.h"

const char* const g_pszKeptLinesFile = "quorvel.lines";

namespace {

std::string Escape(const std::string& sText)
{
    std::string s;
    s.reserve(sText.size());
    for (char c : sText) {
        // The backslash itself is doubled so that a typed backslash followed by n comes back as
        // those two characters, not as a line feed.
        if (c == '\\')
            s += "\\\\";
        else if (c == '\n')
            s += "\\n";
        else if (c == '\r')
            s += "\\r";
        else
            s += c;
    }
    return s;
}

// False for an escape we never write: the record is garbled.
bool Unescape(const char* p, const char* pEnd, std::string& sText)
{
    sText.assign(p, pEnd);
    if (sText.find('\\') == std::string::npos)
        return true;
    std::string s;
    for (; p < pEnd; ++p) {
        if (*p != '\\') {
            s += *p;
            continue;
        }
        if (++p == pEnd)
            return false;
        if (*p == '\\')
            s += '\\';
        else if (*p == 'n')
            s += '\n';
        else if (*p == 'r')
            s += '\r';
        else
            return false;
    }
    sText = s;
    return true;
}

// A line number written by us: decimal digits only, 1 up to iMax; else 0.
int ReadNumber(const char* p, const char* pEnd, int iMax)
{
    // Nine digits at most keep n inside int: 999999999 fits, while a tenth digit could overflow
    // the sum below.
    if (p == pEnd || pEnd - p > 9)
        return 0;
    int n = 0;
    for (; p < pEnd; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        n = n * 10 + (*p - '0');
    }
    return n <= iMax ? n : 0;
}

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

size_t CKeptLines::Read(const char* pText, size_t nLength)
{
    m_bReachedLimit = false;
    size_t nTaken = 0;
    std::string sText;
    while (nTaken < nLength) {
        const char* pLine = pText + nTaken;
        const char* pFeed = static_cast<const char*>(memchr(pLine, '\n', nLength - nTaken));
        if (!pFeed)
            break;  // cut short
        const char* pEnd = pFeed;
        // a file edited elsewhere may end its lines in CR LF; we write a CR only escaped
        if (pEnd > pLine && pEnd[-1] == '\r')
            --pEnd;
        if (pEnd - pLine >= 2 && pLine[1] == ' ') {
            const char* pArgument = pLine + 2;
            if (pLine[0] == '+' && Unescape(pArgument, pEnd, sText)) {
                // Only a further entered line trips the limit, so deletions that follow the last
                // allowed line still apply. Breaking here leaves nTaken at the start of the record
                // that did not fit.
                if (GetCount() >= s_iMaxLines) {
                    m_bReachedLimit = true;
                    break;
                }
                Enter(sText);
            } else if (pLine[0] == '-' || pLine[0] == '^') {
                if (const int iLine = ReadNumber(pArgument, pEnd, GetCount())) {
                    if (pLine[0] == '-')
                        Delete(iLine);
                    else
                        Restore(iLine);
                }
            }
        }
        nTaken = static_cast<size_t>(pFeed - pText) + 1;
    }
    return nTaken;
}

int CKeptLines::ShownAt(int iFromOldest) const
{
    if (iFromOldest < 1 || iFromOldest > GetShownCount())
        return 0;
    return m_vShown[iFromOldest - 1];
}

int CKeptLines::Enter(const std::string& sText)
{
    // The line goes in first so that GetCount() is already its number; being the highest yet, that
    // number keeps m_vShown ascending when added at the end.
    m_vLines.push_back(Line{sText, Shown});
    m_vShown.push_back(GetCount());
    return GetCount();
}

void CKeptLines::Delete(int iLine)
{
    // Requiring Shown keeps a refused line from becoming Deleted, a state from which Restore would
    // bring it back.
    if (iLine >= 1 && iLine <= GetCount() && m_vLines[iLine - 1].iState == Shown)
        SetState(iLine, Deleted);
}

void CKeptLines::Restore(int iLine)
{
    if (iLine >= 1 && iLine <= GetCount() && m_vLines[iLine - 1].iState == Deleted)
        SetState(iLine, Shown);
}

void CKeptLines::Refuse(int iLine)
{
    if (iLine >= 1 && iLine <= GetCount())
        SetState(iLine, Refused);
}

void CKeptLines::SetState(int iLine, State iState)
{
    Line& line = m_vLines[iLine - 1];
    // One search serves both cases: it finds a shown line itself, or the place for a hidden one.
    // With 1, 3, 4 shown, restoring 2 stops at 3 and inserts before it. The erase relies on every
    // Shown line being in m_vShown.
    const auto it = std::lower_bound(m_vShown.begin(), m_vShown.end(), iLine);
    if (line.iState == Shown && iState != Shown)
        m_vShown.erase(it);
    else if (line.iState != Shown && iState == Shown)
        m_vShown.insert(it, iLine);
    line.iState = iState;
}

std::string CKeptLines::EnteredRecord(const std::string& sText)
{
    return "+ " + Escape(sText) + "\n";
}

std::string CKeptLines::DeletedRecord(int iLine)
{
    return "- " + std::to_string(iLine) + "\n";
}

std::string CKeptLines::RestoredRecord(int iLine)
{
    return "^ " + std::to_string(iLine) + "\n";
}

std::string CKeptLines::Snapshot() const
{
    std::string s;
    for (int i = 1; i <= GetCount(); ++i) {
        s += EnteredRecord(GetText(i));
        // A refused line is written as deleted too, since the log has no record for a refusal.
        if (!IsShown(i))
            s += DeletedRecord(i);
    }
    return s;
}

CKeptLinesFile::OpenResult CKeptLinesFile::Open(const char* pszPath, CKeptLines& lines)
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
                                       CKeptLines::s_nMaxFileBytes + 1),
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
    const bool bTooLong = nRead > CKeptLines::s_nMaxFileBytes;
    const size_t nTaken = lines.Read(sText.data(), std::min(nRead, CKeptLines::s_nMaxFileBytes));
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
    // A lock still held from an earlier Open would make the check below report the file as in use,
    // because flock conflicts between separate opens even within one process.
    Close();
    const int fdOld = open(pszPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info = {};
    // This has to come before the replacement: a file renamed into place is a new one, which a
    // lock on the old file does not cover.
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
    // Close leaves m_sPath alone, so a file closed earlier can still be removed; with no path
    // there is nothing to delete, which counts as success.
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
    // Resetting to -1 lets Close run again, as the destructor does after an explicit Close,
    // without closing a descriptor number since reused.
    m_iFd = -1;
}
