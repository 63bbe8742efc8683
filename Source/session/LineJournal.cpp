/*
 * Holds numbered lines in one growing string, with a sorted index of those shown, and converts
 * them to and from a log of one record per text line. Read replays a log through the same Enter,
 * Delete and Restore that change the lines directly. The functions that build records change
 * nothing, so a caller makes the change and writes its record separately. Records name lines by
 * order of entry, so their order in the log matters.
 */
#include "session/LineJournal.h"

#include <algorithm>
#include <cstring>

namespace {

// The backslash is escaped too, or a typed backslash followed by n would read back as a line feed.
std::string Escape(const std::string& sText)
{
    std::string s;
    s.reserve(sText.size());
    for (char c : sText) {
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
    // Nine digits at most reach 999999999, which still fits an int, so the sum below cannot
    // overflow.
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

}  // namespace

// Returns the bytes up to the end of the last record taken, where the file's owner cuts it: "+
// 1\n+ 2" gives 4. Complete but unrecognised records are skipped and count as taken.
size_t CLineJournal::Read(const char* pText, size_t nLength)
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
                if (GetCount() >= s_iMaxLines) {
                    // Leaves before nTaken moves on, so the record that did not fit is not
                    // counted.
                    m_bReachedLimit = true;
                    break;
                }
                Enter(sText);
            } else if (pLine[0] == '-' || pLine[0] == '^') {
                // The bound is the count so far: "- 3" after two entries is ignored.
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

int CLineJournal::ShownAt(int iFromOldest) const
{
    if (iFromOldest < 1 || iFromOldest > GetShownCount())
        return 0;
    return m_vShown[iFromOldest - 1];
}

int CLineJournal::ShownIndexOf(int iLine) const
{
    const auto it = std::lower_bound(m_vShown.begin(), m_vShown.end(), iLine);
    if (it == m_vShown.end() || *it != iLine)
        return 0;
    return static_cast<int>(it - m_vShown.begin()) + 1;
}

// The text ends where the next line's begins, or at the end of m_sTexts for the last. iLine is not
// checked and must be 1 to GetCount().
std::string CLineJournal::GetText(int iLine) const
{
    const size_t nStart = m_vLines[iLine - 1].iStart;
    const size_t nEnd = iLine < GetCount() ? m_vLines[iLine].iStart : m_sTexts.size();
    return m_sTexts.substr(nStart, nEnd - nStart);
}

int CLineJournal::Enter(const std::string& sText)
{
    // The start must be taken before the text is appended.
    m_vLines.push_back(Line{static_cast<uint32_t>(m_sTexts.size()), Shown});
    m_sTexts += sText;
    m_vShown.push_back(GetCount());
    return GetCount();
}

void CLineJournal::Delete(int iLine)
{
    if (iLine >= 1 && iLine <= GetCount() && m_vLines[iLine - 1].iState == Shown)
        SetState(iLine, Deleted);
}

void CLineJournal::Restore(int iLine)
{
    if (iLine >= 1 && iLine <= GetCount() && m_vLines[iLine - 1].iState == Deleted)
        SetState(iLine, Shown);
}

// Neither Delete nor Restore acts on a refused line afterwards.
void CLineJournal::Refuse(int iLine)
{
    if (iLine >= 1 && iLine <= GetCount())
        SetState(iLine, Refused);
}

void CLineJournal::SetState(int iLine, State iState)
{
    Line& line = m_vLines[iLine - 1];
    // Finds the line's own place if shown, else where it belongs: restoring 2 into {1, 3} inserts
    // before 3, keeping the order that the binary searches need.
    const auto it = std::lower_bound(m_vShown.begin(), m_vShown.end(), iLine);
    if (line.iState == Shown && iState != Shown)
        m_vShown.erase(it);
    else if (line.iState != Shown && iState == Shown)
        m_vShown.insert(it, iLine);
    line.iState = iState;
}

std::string CLineJournal::EnteredRecord(const std::string& sText)
{
    return "+ " + Escape(sText) + "\n";
}

std::string CLineJournal::DeletedRecord(int iLine)
{
    return "- " + std::to_string(iLine) + "\n";
}

std::string CLineJournal::RestoredRecord(int iLine)
{
    return "^ " + std::to_string(iLine) + "\n";
}

std::string CLineJournal::Snapshot() const
{
    std::string s;
    // Hidden lines are written too, or the numbers of later ones would shift on reading back.
    for (int i = 1; i <= GetCount(); ++i) {
        s += EnteredRecord(GetText(i));
        if (!IsShown(i))
            s += DeletedRecord(i);
    }
    return s;
}
