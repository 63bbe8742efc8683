#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "LineReader.h"

namespace
{
// Every line the reader gives, as "number:text", "number:<long>" or
// "number:<binary>", separated by blanks.
std::string ReadAll(const std::string& sInput, std::size_t iMaxBytes, std::size_t iChunkBytes)
{
    std::istringstream in(sInput);
    CLineReader reader(in, iMaxBytes, iChunkBytes);
    std::string sLine;
    std::string sSeen;
    for (LineRead iRead; (iRead = reader.Next(sLine)) != LineEnd;) {
        sSeen += sSeen.empty() ? "" : " ";
        sSeen += std::to_string(reader.GetLineNumber()) + ":";
        sSeen += iRead == LineText ? sLine : iRead == LineTooLong ? "<long>" : "<binary>";
    }
    // once the input has ended, it stays ended
    EXPECT_EQ(reader.Next(sLine), LineEnd);
    EXPECT_EQ(sLine, "");
    return sSeen;
}

struct ReadRow { std::string sInput; std::size_t iMaxBytes; std::size_t iChunkBytes; const char* sExpected; };
}

// Lines of at most 4 bytes, read through chunks of 3 bytes (2 bytes of text
// each), so that lines end before, at and after a chunk's end.
TEST(LineReader, SplitsLinesAcrossChunks)
{
    const ReadRow rows[] = {
        {"", 4, 3, ""},
        {"\n", 4, 3, "1:"},
        {"a\nbc\ndef\n", 4, 3, "1:a 2:bc 3:def"},
        {"abcd", 4, 3, "1:abcd"},                   // the last line needs no line end
        {"ab\r\ncd\r\n\r\n", 4, 3, "1:ab 2:cd 3:"},
        {"a\rb\n\r\r\n", 4, 3, "1:a\rb 2:\r"},      // only the "\r" before "\n" goes
        {std::string("ab\0c\nd\n", 7), 4, 64, "1:<binary>"},
        {std::string("x\n\0", 3), 4, 3, "1:x 2:<binary>"},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.sInput);
        EXPECT_EQ(ReadAll(row.sInput, row.iMaxBytes, row.iChunkBytes), row.sExpected);
    }
}

// A line over the limit is dropped whole and the next one is read as usual;
// the "\r" of a CR LF line end does not count toward the limit.
TEST(LineReader, LongLinesAreSkippedToTheirEnd)
{
    const ReadRow rows[] = {
        {"abcd\nabcde\nx", 4, 3, "1:abcd 2:<long> 3:x"},
        {"abcd\r\nabcde\r\n", 4, 3, "1:abcd 2:<long>"},
        {"abcdefghijklmnop\nq\n", 4, 3, "1:<long> 2:q"},
        {"abcdefghijklmnop", 4, 64, "1:<long>"},
        {"abcdefghijklmnop\n", 4, 2, "1:<long>"},
        // a NUL past the limit still marks the input as binary
        {std::string("abcdefgh\0ijk\n", 13), 4, 3, "1:<binary>"},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.sInput);
        EXPECT_EQ(ReadAll(row.sInput, row.iMaxBytes, row.iChunkBytes), row.sExpected);
    }
}

// The default limit with the default chunk: a line one byte over it is
// dropped without growing the held line past the limit.
TEST(LineReader, DefaultLimitIsFourMebibytes)
{
    std::istringstream in(std::string(g_iMaxLineBytes, '7') + "\n" + std::string(g_iMaxLineBytes + 1, '7') + "\n1\n");
    CLineReader reader(in);
    std::string sLine;
    EXPECT_EQ(reader.Next(sLine), LineText);
    EXPECT_EQ(sLine.size(), g_iMaxLineBytes);
    EXPECT_EQ(reader.Next(sLine), LineTooLong);
    EXPECT_LE(sLine.capacity(), 2 * g_iMaxLineBytes);
    EXPECT_EQ(reader.Next(sLine), LineText);
    EXPECT_EQ(sLine, "1");
    EXPECT_EQ(reader.GetLineNumber(), 3);
}
