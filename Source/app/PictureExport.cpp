#include "app/PictureExport.h"

#include <algorithm>
#include <map>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

#include "formats/ListExport.h"
#include "formats/PngRows.h"
#include "formats/SvgDraw.h"
#include "render/DrawWx.h"
#include "render/ExtentCache.h"
#include "style/Sizes.h"

namespace {

// The toolkit refuses bitmaps much taller than this; a long list is drawn a band at a time.
const int g_iBandHeight = 2048;
const int g_iUnroundedScale = 8;

// The window's font as the canvas's surface sets it, measured on a scratch
// bitmap; each text is measured once per size, as the canvas does.
class CWxTextMetrics : public CTextMetrics
{
public:
    CWxTextMetrics()
        : m_Scratch(1, 1, 24), m_DC(m_Scratch), m_Draw(&m_DC, m_Colours.data()), m_iResolution(m_DC.GetPPI().y)
    {
    }

    Vector2d GetTextExtent(const char* pszText, int iPoints) override
    {
        if (const Vector2d* pKnown = m_Extents.Find(iPoints, pszText))
            return *pKnown;
        UseSize(iPoints);
        const Vector2d vExtent = m_Draw.GetTextExtent(pszText);
        m_Extents.Store(iPoints, pszText, vExtent);
        return vExtent;
    }
    float GetUnroundedWidth(const char* pszText, int iPoints) override
    {
        // At eight times the size a pixel's rounding weighs an eighth as much.
        return GetTextExtent(pszText, iPoints * g_iUnroundedScale).x / g_iUnroundedScale;
    }
    float GetAscent(int iPoints) override
    {
        auto it = m_Ascents.find(iPoints);
        if (it != m_Ascents.end())
            return it->second;
        UseSize(iPoints);
        wxCoord iWidth = 0, iHeight = 0, iDescent = 0;
        m_DC.GetTextExtent("x", &iWidth, &iHeight, &iDescent);
        return m_Ascents[iPoints] = float(iHeight - iDescent);
    }
    float GetPixelSize(int iPoints) override
    {
        // A point is 1/72 inch; the toolkit draws text at the display's resolution.
        return iPoints * m_iResolution / 72.0f;
    }
    std::string GetFamily() override
    {
        UseSize(g_iDefaultFontSize);
        return std::string(m_DC.GetFont().GetFaceName().utf8_str());
    }

private:
    // Making the toolkit's font is dear: only a change of size makes a new one.
    void UseSize(int iPoints)
    {
        if (m_Draw.GetFontSize() != iPoints)
            m_Draw.SetFontSize(iPoints);
    }

    ColourSet<wxColour> m_Colours;
    wxBitmap m_Scratch;
    wxMemoryDC m_DC;
    CDrawWx m_Draw;
    const int m_iResolution;
    CExtentCache m_Extents;
    std::map<int, float> m_Ascents;
};

// Hands the band drawn on dc, iRows rows of it, to png; false when png
// refuses it. The rows are read where they were drawn when the context
// draws through cairo on an image, and through a copy otherwise.
bool AddBand(wxMemoryDC& dc, wxBitmap& band, int iRows, CPngRows& png)
{
#ifdef __WXGTK3__
    if (wxGraphicsContext* pContext = dc.GetGraphicsContext()) {
        cairo_surface_t* pSurface = cairo_get_target(static_cast<cairo_t*>(pContext->GetNativeContext()));
        cairo_surface_flush(pSurface);
        if (cairo_surface_get_type(pSurface) == CAIRO_SURFACE_TYPE_IMAGE &&
            cairo_image_surface_get_format(pSurface) == CAIRO_FORMAT_RGB24 &&
            cairo_image_surface_get_width(pSurface) == band.GetWidth() &&
            cairo_image_surface_get_height(pSurface) >= iRows) {
            const unsigned char* pData = cairo_image_surface_get_data(pSurface);
            return png.AddPixelRows(reinterpret_cast<const std::uint32_t*>(pData),
                                    cairo_image_surface_get_stride(pSurface), iRows);
        }
    }
#endif
    dc.SelectObject(wxNullBitmap);
    const wxImage image = band.ConvertToImage();
    return png.AddRgbRows(image.GetData(), 3 * static_cast<std::size_t>(image.GetWidth()), iRows);
}

// Draws the picture band by band into png, until png refuses a band.
void DrawBands(CListPicture& picture, CExtentCache& extents, const ColourSet<wxColour>& colours,
               wxBitmap& band, int iHeight, CPngRows& png)
{
    // each text is laid out once for the whole picture, and drawn from there
    CShapedTexts shapes;
    for (int iTop = 0; iTop < iHeight; iTop += g_iBandHeight) {
        const int iBand = std::min(g_iBandHeight, iHeight - iTop);
        wxMemoryDC dc(band);
        dc.SetBackground(wxBrush(colours[ColourDefaultBack], wxBRUSHSTYLE_SOLID));
        dc.Clear();
        dc.SetDeviceOrigin(0, -iTop);
        CDrawWx draw(&dc, colours.data(), &shapes);
        CCachedExtentDraw cached(&draw, &extents);
        picture.Draw(&cached, float(iTop), float(iTop + iBand));
        if (!AddBand(dc, band, iBand, png))
            return;
    }
}

}  // namespace

std::string SvgOfLines(const std::vector<const CExpressionEntry*>& vEntries, int iFontSize,
                       const ColourSet<wxColour>& colours, std::string& sReason)
{
    sReason.clear();
    CWxTextMetrics metrics;
    CSvgDraw draw(&metrics, FromColours(colours));
    CListPicture picture(vEntries);
    const Vector2d vSize = picture.Layout(&draw, iFontSize);
    picture.Draw(&draw, 0.0f, vSize.y);
    return draw.Document(vSize.x, vSize.y);
}

std::string PngOfLines(const std::vector<const CExpressionEntry*>& vEntries, int iFontSize,
                       const ColourSet<wxColour>& colours, std::string& sReason)
{
    sReason.clear();
    CListPicture picture(vEntries);
    CExtentCache extents;
    wxBitmap scratch(1, 1, 24);
    Vector2d vSize;
    {
        wxMemoryDC dc(scratch);
        CDrawWx draw(&dc, colours.data());
        CCachedExtentDraw cached(&draw, &extents);
        vSize = picture.Layout(&cached, iFontSize);
    }
    const int iWidth = int(vSize.x), iHeight = int(vSize.y);
    // one band serves every stretch; the last draws below the picture's end unseen
    wxBitmap band(iWidth, std::min(g_iBandHeight, iHeight), 24);
    if (!band.IsOk()) {
        sReason = "the picture is too large to draw";
        return std::string();
    }
    // The front colour blended into the background along the edges of
    // letters and strokes makes at most 256 colours, so a palette holds
    // most pictures at a third of the bytes; one with more is drawn again in RGB.
    for (bool bIndexed : {true, false}) {
        CPngRows png(iWidth, iHeight, bIndexed);
        DrawBands(picture, extents, colours, band, iHeight, png);
        std::string sFile = png.Finish();
        if (!sFile.empty())
            return sFile;
    }
    sReason = "the picture could not be encoded";
    return std::string();
}
