#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

// The longest line quorvel-eval holds. Far beyond any expression: the tree
// limits refuse lines a small part of this long, so a longer one is junk or
// a runaway file, and holding it whole would only let it exhaust memory.
constexpr std::size_t g_iMaxLineBytes = std::size_t(4) << 20;

// What CLineReader::Next found.
enum LineRead
{
    LineText,     // a line, without its "\n" or "\r\n"
    LineTooLong,  // a line over the limit, read to its end and dropped
    LineBinary,   // a NUL byte: the input is not text, and nothing more is read from it
    LineEnd       // the input ended, or failed: the stream's state tells which
};

// Splits a stream into lines while holding at most one line of bounded length.
class CLineReader
{
public:
    explicit CLineReader(std::istream& in, std::size_t iMaxBytes = g_iMaxLineBytes,
                         std::size_t iChunkBytes = std::size_t(64) << 10);

    // Reads the next line; sLine holds it when the result is LineText and is
    // empty otherwise. The last line needs no line end.
    LineRead Next(std::string& sLine);
    // The number of the line that the last Next read, counting from 1.
    long GetLineNumber() const { return m_iLine; }

private:
    // Reads more of the stream into the chunk; false at its end or on an error.
    bool Refill();

    std::istream& m_In;
    std::size_t m_iMaxBytes;
    std::vector<char> m_vChunk;
    std::size_t m_iNext;  // the chunk's bytes not yet given out are m_iNext up to m_iEnd
    std::size_t m_iEnd;
    long m_iLine;
    bool m_bStopped;
};
