#include "formats/PngRows.h"

#include <csetjmp>
#include <vector>

#include <png.h>
#include <zlib.h>

struct CPngRows::State
{
    png_structp pPng = nullptr;
    png_infop pInfo = nullptr;
    std::string sOut;
    int iWidth;
    int iHeight;
    int iWritten = 0;
    bool bFailed = false;
};

namespace {

void Append(png_structp pPng, png_bytep pData, png_size_t iLength)
{
    static_cast<std::string*>(png_get_io_ptr(pPng))->append(reinterpret_cast<const char*>(pData), iLength);
}

void NoFlush(png_structp) {}

}  // namespace

CPngRows::CPngRows(int iWidth, int iHeight) : m_pState(new State)
{
    State& s = *m_pState;
    s.iWidth = iWidth;
    s.iHeight = iHeight;
    s.pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    s.pInfo = s.pPng ? png_create_info_struct(s.pPng) : nullptr;
    if (!s.pInfo || iWidth <= 0 || iHeight <= 0) {
        s.bFailed = true;
        return;
    }
    if (setjmp(png_jmpbuf(s.pPng))) {
        s.bFailed = true;
        return;
    }
    png_set_write_fn(s.pPng, &s.sOut, Append, NoFlush);
    // A drawn list is mostly runs of the background colour: run-length
    // packing of unfiltered rows holds it nearly as small as the default
    // settings do, many times faster (they try five filters on every row).
    png_set_filter(s.pPng, 0, PNG_FILTER_NONE);
    png_set_compression_level(s.pPng, Z_BEST_SPEED);
    png_set_compression_strategy(s.pPng, Z_RLE);
    png_set_IHDR(s.pPng, s.pInfo, iWidth, iHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.pPng, s.pInfo);
}

CPngRows::~CPngRows()
{
    png_destroy_write_struct(&m_pState->pPng, &m_pState->pInfo);
    delete m_pState;
}

void CPngRows::AddRows(const unsigned char* pRgb, int iRows)
{
    State& s = *m_pState;
    if (s.bFailed)
        return;
    if (setjmp(png_jmpbuf(s.pPng))) {
        s.bFailed = true;
        return;
    }
    for (int i = 0; i < iRows && s.iWritten < s.iHeight; ++i, ++s.iWritten)
        png_write_row(s.pPng, const_cast<png_bytep>(pRgb + static_cast<std::size_t>(i) * 3 * s.iWidth));
}

std::string CPngRows::Finish()
{
    State& s = *m_pState;
    if (s.bFailed)
        return std::string();
    // made before setjmp: a jump out of libpng skips destructors
    const std::vector<unsigned char> vBlack(static_cast<std::size_t>(3) * s.iWidth, 0);
    if (setjmp(png_jmpbuf(s.pPng))) {
        s.bFailed = true;
        return std::string();
    }
    while (s.iWritten < s.iHeight) {
        png_write_row(s.pPng, const_cast<png_bytep>(vBlack.data()));
        ++s.iWritten;
    }
    png_write_end(s.pPng, s.pInfo);
    s.bFailed = true;   // written: a second Finish gives nothing
    return std::move(s.sOut);
}
