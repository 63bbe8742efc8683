#include "formats/PngRows.h"

#include <algorithm>
#include <deque>
#include <future>
#include <iterator>
#include <new>
#include <thread>
#include <vector>

#include <zlib.h>

namespace {

// A band's rows as the file keeps them (a filter byte before each row), packed.
struct Segment
{
    std::string sDeflated;   // raw deflate blocks ending on a byte boundary
    uLong iAdler;            // the checksum of the unpacked bytes
    std::size_t iLength;     // how many bytes were packed
};

// Packs one band on its own: the zlib stream of the file is these segments
// one after the other. A drawn list is mostly runs of the background colour:
// run-length packing holds it nearly as small as the default settings do,
// many times faster, and needs no bytes of the band before (so the bands can
// be packed at once on different threads).
Segment Deflate(const std::vector<unsigned char>& vRows)
{
    Segment segment;
    segment.iLength = vRows.size();
    segment.iAdler = adler32(adler32(0L, Z_NULL, 0), vRows.data(), uInt(vRows.size()));
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        throw std::bad_alloc();
    stream.next_in = const_cast<Bytef*>(vRows.data());
    stream.avail_in = uInt(vRows.size());
    // the sync flush ends the segment with an empty stored block on a byte boundary
    segment.sDeflated.resize(deflateBound(&stream, uLong(vRows.size())) + 16);
    std::size_t iDone = 0;
    do {
        if (iDone == segment.sDeflated.size())
            segment.sDeflated.resize(2 * iDone);
        stream.next_out = reinterpret_cast<Bytef*>(&segment.sDeflated[iDone]);
        stream.avail_out = uInt(segment.sDeflated.size() - iDone);
        deflate(&stream, Z_SYNC_FLUSH);
        iDone = segment.sDeflated.size() - stream.avail_out;
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    segment.sDeflated.resize(iDone);
    return segment;
}

void AppendBigEndian(std::string& s, std::uint32_t i)
{
    const char ac[4] = {char(i >> 24), char(i >> 16), char(i >> 8), char(i)};
    s.append(ac, 4);
}

void AppendChunk(std::string& sFile, const char* pszType, const std::string& sData)
{
    AppendBigEndian(sFile, std::uint32_t(sData.size()));
    const std::size_t iStart = sFile.size();
    sFile.append(pszType, 4);
    sFile += sData;
    const Bytef* pTyped = reinterpret_cast<const Bytef*>(sFile.data() + iStart);
    AppendBigEndian(sFile, std::uint32_t(crc32(crc32(0L, Z_NULL, 0), pTyped, uInt(sData.size() + 4))));
}

// The colours of an indexed picture in the order they came, at most 256.
class CPalette
{
public:
    CPalette() { std::fill(std::begin(m_aiSlots), std::end(m_aiSlots), -1); }

    // The index of colour 0xRRGGBB, or -1 when the palette is full without it.
    int IndexOf(std::uint32_t iColour)
    {
        unsigned iSlot = (iColour * 2654435761u) >> 23;   // 9 bits: twice the slots a palette fills
        for (;; iSlot = (iSlot + 1) % g_iSlots) {
            const int iIndex = m_aiSlots[iSlot];
            if (iIndex < 0)
                break;
            if (m_viColours[iIndex] == iColour)
                return iIndex;
        }
        if (m_viColours.size() == 256)
            return -1;
        m_aiSlots[iSlot] = int(m_viColours.size());
        m_viColours.push_back(iColour);
        return m_aiSlots[iSlot];
    }

    // The file's PLTE chunk: R, G, B for each index.
    std::string Chunk() const
    {
        std::string s;
        for (std::uint32_t i : m_viColours) {
            s += char(i >> 16);
            s += char(i >> 8);
            s += char(i);
        }
        return s;
    }

private:
    static const unsigned g_iSlots = 512;
    int m_aiSlots[g_iSlots];
    std::vector<std::uint32_t> m_viColours;
};

}  // namespace

struct CPngRows::State
{
    int iWidth;
    int iHeight;
    bool bIndexed;
    int iWritten = 0;
    bool bFailed = false;
    CPalette palette;
    // Bands being packed, oldest first, and those packed.
    std::deque<std::future<Segment>> pending;
    std::vector<Segment> vDone;
    std::size_t iMaxPending;
};

CPngRows::CPngRows(int iWidth, int iHeight, bool bIndexed) : m_pState(new State)
{
    State& s = *m_pState;
    s.iWidth = iWidth;
    s.iHeight = iHeight;
    s.bIndexed = bIndexed;
    s.bFailed = iWidth <= 0 || iHeight <= 0;
    // enough threads to keep up with the drawing; each holds a band
    s.iMaxPending = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
}

CPngRows::~CPngRows()
{
    // a band still being packed reads nothing of ours, but must end before we go
    for (std::future<Segment>& segment : m_pState->pending)
        segment.wait();
    delete m_pState;
}

bool CPngRows::AddPixelRows(const std::uint32_t* pPixels, std::size_t iStride, int iRows)
{
    State& s = *m_pState;
    iRows = std::min(iRows, s.iHeight - s.iWritten);
    if (s.bFailed || iRows <= 0)
        return !s.bFailed;
    const std::size_t iRowBytes = 1 + static_cast<std::size_t>(s.iWidth) * (s.bIndexed ? 1 : 3);
    std::vector<unsigned char> vRows(iRowBytes * iRows);
    unsigned char* pOut = vRows.data();
    // a run of one colour needs no look-up after its first pixel
    std::uint32_t iLast = 0;
    int iLastIndex = -1;
    for (int y = 0; y < iRows; ++y) {
        const std::uint32_t* pRow = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(pPixels) + y * iStride);
        *pOut++ = 0;   // no filter: the bytes stand as they are
        for (int x = 0; x < s.iWidth; ++x) {
            const std::uint32_t iColour = pRow[x] & 0xFFFFFF;
            if (!s.bIndexed) {
                *pOut++ = static_cast<unsigned char>(iColour >> 16);
                *pOut++ = static_cast<unsigned char>(iColour >> 8);
                *pOut++ = static_cast<unsigned char>(iColour);
                continue;
            }
            if (iColour != iLast || iLastIndex < 0) {
                iLast = iColour;
                iLastIndex = s.palette.IndexOf(iColour);
                if (iLastIndex < 0) {
                    s.bFailed = true;
                    return false;
                }
            }
            *pOut++ = static_cast<unsigned char>(iLastIndex);
        }
    }
    s.iWritten += iRows;
    if (s.pending.size() == s.iMaxPending) {
        s.vDone.push_back(s.pending.front().get());
        s.pending.pop_front();
    }
    s.pending.push_back(std::async(std::launch::async, [vRows = std::move(vRows)] { return Deflate(vRows); }));
    return true;
}

bool CPngRows::AddRgbRows(const unsigned char* pRgb, std::size_t iStride, int iRows)
{
    const std::size_t iWidth = static_cast<std::size_t>(std::max(m_pState->iWidth, 0));
    std::vector<std::uint32_t> vPixels(iWidth * std::max(iRows, 0));
    for (int y = 0; y < iRows; ++y) {
        const unsigned char* p = pRgb + y * iStride;
        for (std::size_t x = 0; x < iWidth; ++x, p += 3)
            vPixels[y * iWidth + x] = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    return AddPixelRows(vPixels.data(), iWidth * sizeof(std::uint32_t), iRows);
}

std::string CPngRows::Finish()
{
    State& s = *m_pState;
    if (s.iWritten < s.iHeight && !s.bFailed) {
        const std::vector<std::uint32_t> vBlack(static_cast<std::size_t>(s.iWidth), 0);
        AddPixelRows(vBlack.data(), 0, s.iHeight - s.iWritten);
    }
    while (!s.pending.empty()) {
        s.vDone.push_back(s.pending.front().get());
        s.pending.pop_front();
    }
    if (s.bFailed)
        return std::string();
    s.bFailed = true;   // written: a second Finish gives nothing

    std::string sHeader;
    AppendBigEndian(sHeader, std::uint32_t(s.iWidth));
    AppendBigEndian(sHeader, std::uint32_t(s.iHeight));
    // 8 bits, the colour type, deflate, adaptive filters, not interlaced
    sHeader += {char(8), char(s.bIndexed ? 3 : 2), char(0), char(0), char(0)};
    std::string sFile = "\x89PNG\r\n\x1a\n";
    AppendChunk(sFile, "IHDR", sHeader);
    if (s.bIndexed)
        AppendChunk(sFile, "PLTE", s.palette.Chunk());

    // One zlib stream: its header (deflate, 32K window, fastest), the
    // segments, a last empty block, and the checksum of all the bytes.
    std::string sStream = "\x78\x01";
    uLong iAdler = adler32(0L, Z_NULL, 0);
    for (const Segment& segment : s.vDone) {
        sStream += segment.sDeflated;
        iAdler = adler32_combine(iAdler, segment.iAdler, z_off_t(segment.iLength));
    }
    sStream += {char(3), char(0)};
    AppendBigEndian(sStream, std::uint32_t(iAdler));
    // in chunks of a size every reader takes
    const std::size_t iChunk = std::size_t(1) << 24;
    for (std::size_t i = 0; i < sStream.size(); i += iChunk)
        AppendChunk(sFile, "IDAT", sStream.substr(i, iChunk));
    AppendChunk(sFile, "IEND", std::string());
    return sFile;
}
