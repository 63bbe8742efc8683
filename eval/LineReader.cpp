#include "LineReader.h"

#include <algorithm>
#include <cstring>
#include <streambuf>

CLineReader::CLineReader(std::istream& in, std::size_t iMaxBytes, std::size_t iChunkBytes)
    : m_In(in), m_iMaxBytes(iMaxBytes), m_vChunk(iChunkBytes < 2 ? 2 : iChunkBytes), m_iNext(0), m_iEnd(0),
      m_iLine(0), m_bStopped(false)
{
}

// Takes what the stream holds ready, and waits only when it holds nothing, so
// that a terminal or a pipe gives each line as it comes. The stream's buffer
// is read directly: through the stream, every line paid for a sentry and a
// copy of its own. A read error is the stream's bad state, as the stream's
// own reading would leave it.
bool CLineReader::Refill()
{
    typedef std::char_traits<char> Traits;
    std::streambuf* pBuffer = m_In.rdbuf();
    if (!pBuffer) {
        m_In.setstate(std::ios::badbit);
        return false;
    }
    std::streamsize iCount = 0;
    try {
        std::streamsize iReady = pBuffer->in_avail();
        // nothing known to be ready: wait for the next byte, or the end
        if (iReady <= 0 && !Traits::eq_int_type(pBuffer->sgetc(), Traits::eof()))
            iReady = std::max<std::streamsize>(pBuffer->in_avail(), 1);
        if (iReady > 0)
            iCount = pBuffer->sgetn(m_vChunk.data(), std::min<std::streamsize>(iReady, m_vChunk.size()));
    } catch (...) {
        m_In.setstate(std::ios::badbit);
        return false;
    }
    m_iNext = 0;
    m_iEnd = static_cast<std::size_t>(iCount);
    if (iCount == 0)
        m_In.setstate(std::ios::eofbit);
    return iCount > 0;
}

LineRead CLineReader::Next(std::string& sLine)
{
    sLine.clear();
    if (m_bStopped)
        return LineEnd;
    bool bRead = false;     // some byte of this line was read
    bool bTooLong = false;
    for (;;) {
        if (m_iNext == m_iEnd && !Refill()) {
            if (m_In.bad() || !bRead) {
                m_bStopped = true;
                sLine.clear();
                return LineEnd;
            }
            break;  // the last line, without a line end
        }
        const char* pStart = m_vChunk.data() + m_iNext;
        const std::size_t iReady = m_iEnd - m_iNext;
        const char* pLineEnd = static_cast<const char*>(std::memchr(pStart, '\n', iReady));
        const std::size_t iCount = pLineEnd ? static_cast<std::size_t>(pLineEnd - pStart) : iReady;
        // text never holds a NUL; a file that does (or /dev/zero, which never
        // ends) is not read on
        if (std::memchr(pStart, '\0', iCount)) {
            ++m_iLine;
            m_bStopped = true;
            sLine.clear();
            return LineBinary;
        }
        bRead = true;
        // one byte to spare for the "\r" of a CR LF line end
        if (!bTooLong && sLine.size() + iCount > m_iMaxBytes + 1) {
            bTooLong = true;
            std::string().swap(sLine);
        }
        if (!bTooLong)
            sLine.append(pStart, iCount);
        m_iNext += iCount;
        if (pLineEnd) {
            ++m_iNext;  // past the "\n"
            break;
        }
    }
    ++m_iLine;
    if (!sLine.empty() && sLine.back() == '\r')
        sLine.pop_back();
    if (bTooLong || sLine.size() > m_iMaxBytes) {
        std::string().swap(sLine);
        return LineTooLong;
    }
    return LineText;
}
