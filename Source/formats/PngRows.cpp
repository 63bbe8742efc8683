#include "formats/PngRows.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <iterator>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <zlib.h>

namespace {

// Rows given at once beyond this are packed as several bands (the black rows Finish adds, say).
const int g_iMaxBandRows = 4096;

// A band as the file keeps it, packed.
struct Segment
{
    bool bTaken = false;                  // false when its colours did not fit the palette
    std::string sDeflated;                // raw deflate blocks ending on a byte boundary
    uLong iAdler = 0;                     // the checksum of the unpacked bytes
    std::size_t iLength = 0;              // how many they are
    std::vector<std::uint32_t> vPixels;   // the band's words, kept to serve the next band
};

// A band's rows of words, copied: iRows rows of the picture's width.
struct Band
{
    std::vector<std::uint32_t> vPixels;
    int iRows;
};

// Packs a band's rows on their own: the zlib stream of the file is these
// segments one after the other. A drawn list is mostly runs of the
// background colour: run-length packing holds it nearly as small as the
// default settings do, many times faster, and needs no bytes of the band
// before (so the bands can be packed at once on different threads).
void Deflate(const std::vector<unsigned char>& vRows, Segment& segment)
{
    segment.iLength = vRows.size();
    segment.iAdler = adler32(adler32(0L, Z_NULL, 0), vRows.data(), uInt(vRows.size()));
    z_stream stream = {};
    // zlib fails here and below only for want of memory
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        throw std::bad_alloc();
    stream.next_in = const_cast<Bytef*>(vRows.data());
    stream.avail_in = uInt(vRows.size());
    // room for all of it, not filled in first; the sync flush ends the
    // segment with an empty stored block on a byte boundary
    const std::size_t iRoom = deflateBound(&stream, uLong(vRows.size())) + 16;
    std::unique_ptr<Bytef[]> pOut(new Bytef[iRoom]);
    stream.next_out = pOut.get();
    stream.avail_out = uInt(iRoom);
    const int iResult = deflate(&stream, Z_SYNC_FLUSH);
    deflateEnd(&stream);
    if (iResult != Z_OK || stream.avail_in != 0 || stream.avail_out == 0)
        throw std::bad_alloc();
    segment.sDeflated.assign(reinterpret_cast<const char*>(pOut.get()), iRoom - stream.avail_out);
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

// The band as the file keeps it, a filter byte before each row (none: the
// bytes stand as they are), then R, G, B or with pPalette an index into it;
// false when a colour does not fit the palette.
bool Encode(const Band& band, int iWidth, CPalette* pPalette, std::vector<unsigned char>& vRows)
{
    const std::size_t iRowBytes = 1 + static_cast<std::size_t>(iWidth) * (pPalette ? 1 : 3);
    vRows.resize(iRowBytes * band.iRows);
    unsigned char* pOut = vRows.data();
    // a run of one colour needs no look-up after its first pixel
    std::uint32_t iLast = 0;
    int iLastIndex = -1;
    for (int y = 0; y < band.iRows; ++y) {
        const std::uint32_t* pRow = &band.vPixels[static_cast<std::size_t>(y) * iWidth];
        *pOut++ = 0;
        if (!pPalette) {
            for (int x = 0; x < iWidth; ++x) {
                *pOut++ = static_cast<unsigned char>(pRow[x] >> 16);
                *pOut++ = static_cast<unsigned char>(pRow[x] >> 8);
                *pOut++ = static_cast<unsigned char>(pRow[x]);
            }
            continue;
        }
        for (int x = 0; x < iWidth; ++x) {
            const std::uint32_t iColour = pRow[x] & 0xFFFFFF;
            if (iColour != iLast || iLastIndex < 0) {
                iLast = iColour;
                iLastIndex = pPalette->IndexOf(iColour);
                if (iLastIndex < 0)
                    return false;
            }
            *pOut++ = static_cast<unsigned char>(iLastIndex);
        }
    }
    return true;
}

}  // namespace

struct CPngRows::State
{
    int iWidth;
    int iHeight;
    bool bIndexed;
    int iWritten = 0;
    bool bFailed = false;
    // The bands are read one after the other, each after the band before it
    // (its promise kept), for the palette to take their colours in order;
    // they are packed at once.
    CPalette palette;
    std::atomic<bool> bTooManyColours{false};
    std::shared_future<void> lastIndexed;
    // Bands being packed, oldest first, and those packed.
    std::deque<std::future<Segment>> pending;
    std::vector<Segment> vDone;
    std::size_t iMaxPending;
    std::vector<std::uint32_t> vSpare;   // the words of a band packed, to fill again

    // Encodes and packs a band, on a thread of its own.
    Segment Pack(Band band, std::shared_future<void> before, std::promise<void> read)
    {
        Segment segment;
        std::vector<unsigned char> vRows;
        if (before.valid())
            before.wait();
        segment.bTaken = !bTooManyColours && Encode(band, iWidth, bIndexed ? &palette : nullptr, vRows);
        if (!segment.bTaken)
            bTooManyColours = true;
        read.set_value();
        if (segment.bTaken)
            Deflate(vRows, segment);
        segment.vPixels = std::move(band.vPixels);
        return segment;
    }

    // Takes the oldest band being packed when it is ready.
    void TakeOldest()
    {
        vDone.push_back(pending.front().get());
        pending.pop_front();
        vSpare = std::move(vDone.back().vPixels);
        vDone.back().vPixels = std::vector<std::uint32_t>();
    }

    // Hands the band to a thread.
    void Start(Band band)
    {
        iWritten += band.iRows;
        if (pending.size() == iMaxPending)
            TakeOldest();
        std::promise<void> read;
        std::shared_future<void> before = lastIndexed;
        lastIndexed = read.get_future().share();
        pending.push_back(std::async(std::launch::async, &State::Pack, this, std::move(band), std::move(before),
                                     std::move(read)));
    }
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
    // the bands still being packed read our state
    for (std::future<Segment>& segment : m_pState->pending)
        segment.wait();
    delete m_pState;
}

bool CPngRows::AddPixelRows(const std::uint32_t* pPixels, std::size_t iStride, int iRows)
{
    State& s = *m_pState;
    if (s.bFailed || s.bTooManyColours)
        return false;
    iRows = std::min(iRows, s.iHeight - s.iWritten);
    const std::size_t iWidth = static_cast<std::size_t>(s.iWidth);
    // zlib counts in 32 bits: a band of more than a gigabyte is handed on in pieces
    const int iMostRows = int(std::max<std::size_t>(1, std::min<std::size_t>(g_iMaxBandRows, (1u << 30) / (4 * iWidth))));
    for (int iTop = 0; iTop < iRows; iTop += iMostRows) {
        const int iBand = std::min(iMostRows, iRows - iTop);
        // the words of a band packed are used again: fresh memory is dear to come by
        Band band{std::move(s.vSpare), iBand};
        band.vPixels.resize(iWidth * iBand);
        for (int y = 0; y < iBand; ++y) {
            const std::uint32_t* pRow = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const unsigned char*>(pPixels) + (iTop + y) * iStride);
            std::copy(pRow, pRow + iWidth, &band.vPixels[y * iWidth]);
        }
        s.Start(std::move(band));
    }
    return true;
}

bool CPngRows::AddRgbRows(const unsigned char* pRgb, std::size_t iStride, int iRows)
{
    const std::size_t iWidth = static_cast<std::size_t>(std::max(m_pState->iWidth, 0));
    iRows = std::max(0, std::min(iRows, m_pState->iHeight - m_pState->iWritten));
    std::vector<std::uint32_t> vWords(iWidth * iRows);
    for (int y = 0; y < iRows; ++y) {
        const unsigned char* p = pRgb + y * iStride;
        for (std::size_t x = 0; x < iWidth; ++x, p += 3)
            vWords[y * iWidth + x] = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    return AddPixelRows(vWords.data(), iWidth * sizeof(std::uint32_t), iRows);
}

std::string CPngRows::Finish()
{
    State& s = *m_pState;
    if (s.iWritten < s.iHeight && !s.bFailed) {
        const std::vector<std::uint32_t> vBlack(static_cast<std::size_t>(s.iWidth), 0);
        AddPixelRows(vBlack.data(), 0, s.iHeight - s.iWritten);
    }
    while (!s.pending.empty())
        s.TakeOldest();
    const bool bFailed = s.bFailed || s.bTooManyColours;
    s.bFailed = true;   // a second Finish gives nothing
    if (bFailed)
        return std::string();

    std::string sHeader;
    AppendBigEndian(sHeader, std::uint32_t(s.iWidth));
    AppendBigEndian(sHeader, std::uint32_t(s.iHeight));
    // 8 bits, the colour type, deflate, adaptive filters, not interlaced
    sHeader += {char(8), char(s.bIndexed ? 3 : 2), char(0), char(0), char(0)};
    std::string sFile = "\x89PNG\r\n\x1a\n";
    AppendChunk(sFile, "IHDR", sHeader);
    if (s.bIndexed)
        AppendChunk(sFile, "PLTE", s.palette.Chunk());

    // One zlib stream over as many IDAT chunks as there are bands: its header
    // (deflate, 32K window, fastest), the segments, a last empty block, and
    // the checksum of all the bytes.
    std::size_t iSize = sFile.size() + 64;
    for (const Segment& segment : s.vDone)
        iSize += segment.sDeflated.size() + 12;
    sFile.reserve(iSize);
    AppendChunk(sFile, "IDAT", "\x78\x01");
    uLong iAdler = adler32(0L, Z_NULL, 0);
    for (const Segment& segment : s.vDone) {
        AppendChunk(sFile, "IDAT", segment.sDeflated);
        iAdler = adler32_combine(iAdler, segment.iAdler, z_off_t(segment.iLength));
    }
    std::string sEnd = {char(3), char(0)};
    AppendBigEndian(sEnd, std::uint32_t(iAdler));
    AppendChunk(sFile, "IDAT", sEnd);
    AppendChunk(sFile, "IEND", std::string());
    return sFile;
}
