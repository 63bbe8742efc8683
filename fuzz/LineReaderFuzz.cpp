// quorvel-eval's line reader against a plain model of what it must give. The
// first byte sets the line limit (1 to 64 bytes), the second the chunk size
// (2 to 17 bytes), so that lines end at every place relative to both; the
// rest of the input is the stream.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "LineReader.h"
#include "MeasuringDraw.h"

namespace
{
struct Read
{
    LineRead iRead;
    std::string sLine;
};

// Lines end at "\n"; one "\r" before it goes too; the last line needs no "\n";
// a NUL anywhere in a line ends the reading there.
std::vector<Read> Model(const std::string& sStream, size_t iMaxBytes)
{
    std::vector<Read> vReads;
    size_t iStart = 0;
    while (iStart < sStream.size()) {
        size_t iEnd = sStream.find('\n', iStart);
        if (iEnd == std::string::npos)
            iEnd = sStream.size();
        std::string sLine = sStream.substr(iStart, iEnd - iStart);
        iStart = iEnd + 1;
        if (sLine.find('\0') != std::string::npos) {
            vReads.push_back({LineBinary, ""});
            return vReads;
        }
        if (!sLine.empty() && sLine.back() == '\r')
            sLine.pop_back();
        if (sLine.size() > iMaxBytes)
            vReads.push_back({LineTooLong, ""});
        else
            vReads.push_back({LineText, sLine});
    }
    return vReads;
}

void Compare(const std::string& sStream, size_t iMaxBytes, size_t iChunkBytes)
{
    const std::vector<Read> vExpected = Model(sStream, iMaxBytes);
    std::istringstream in(sStream);
    CLineReader reader(in, iMaxBytes, iChunkBytes);
    std::string sLine;
    for (size_t i = 0; i < vExpected.size(); ++i) {
        FUZZ_CHECK(reader.Next(sLine) == vExpected[i].iRead);
        FUZZ_CHECK(sLine == vExpected[i].sLine);
        FUZZ_CHECK(reader.GetLineNumber() == static_cast<long>(i + 1));
        FUZZ_CHECK(sLine.size() <= iMaxBytes);
    }
    FUZZ_CHECK(reader.Next(sLine) == LineEnd);
    FUZZ_CHECK(reader.Next(sLine) == LineEnd);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize)
{
    if (iSize < 2)
        return 0;
    const std::string sStream(reinterpret_cast<const char*>(pData) + 2, iSize - 2);
    Compare(sStream, 1 + pData[0] % 64, 2 + pData[1] % 16);
    Compare(sStream, g_iMaxLineBytes, std::size_t(64) << 10);
    return 0;
}
