#include "LineReader.h"

#include <cstring>

CLineReader::CLineReader(std::istream& in, std::size_t iMaxBytes, std::size_t iChunkBytes)
    : m_In(in), m_iMaxBytes(iMaxBytes), m_vChunk(iChunkBytes < 2 ? 2 : iChunkBytes), m_iLine(0),
      m_bStopped(false)
{
}

LineRead CLineReader::Next(std::string& sLine)
{
    sLine.clear();
    if (m_bStopped)
        return LineEnd;
    bool bRead = false;     // some byte of this line was read
    bool bTooLong = false;
    for (;;) {
        // getline stops at the line end, or with failbit once the chunk is full
        m_In.getline(m_vChunk.data(), static_cast<std::streamsize>(m_vChunk.size()));
        if (m_In.bad()) {
            m_bStopped = true;
            sLine.clear();
            return LineEnd;
        }
        const bool bLineEnd = !m_In.fail() && !m_In.eof();
        const std::size_t iCount = static_cast<std::size_t>(m_In.gcount()) - (bLineEnd ? 1 : 0);
        // text never holds a NUL; a file that does (or /dev/zero, which never
        // ends) is not read on
        if (std::memchr(m_vChunk.data(), '\0', iCount)) {
            ++m_iLine;
            m_bStopped = true;
            sLine.clear();
            return LineBinary;
        }
        bRead = bRead || iCount > 0;
        // one byte to spare for the "\r" of a CR LF line end
        if (!bTooLong && sLine.size() + iCount > m_iMaxBytes + 1) {
            bTooLong = true;
            std::string().swap(sLine);
        }
        if (!bTooLong)
            sLine.append(m_vChunk.data(), iCount);
        if (bLineEnd)
            break;
        if (m_In.eof()) {
            if (!bRead) {
                m_bStopped = true;
                return LineEnd;
            }
            break;  // the last line, without a line end
        }
        m_In.clear();  // the chunk was full: the line goes on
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
