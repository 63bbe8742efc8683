#include "app/PictureExport.h"

#include <algorithm>
#include <map>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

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
    CPngRows png(iWidth, iHeight);
    // one band serves every stretch; the last draws below the picture's end unseen
    wxBitmap band(iWidth, std::min(g_iBandHeight, iHeight), 24);
    if (!band.IsOk()) {
        sReason = "the picture is too large to draw";
        return std::string();
    }
    for (int iTop = 0; iTop < iHeight; iTop += g_iBandHeight) {
        const int iBand = std::min(g_iBandHeight, iHeight - iTop);
        {
            wxMemoryDC dc(band);
            dc.SetBackground(wxBrush(colours[ColourDefaultBack], wxBRUSHSTYLE_SOLID));
            dc.Clear();
            dc.SetDeviceOrigin(0, -iTop);
            CDrawWx draw(&dc, colours.data());
            CCachedExtentDraw cached(&draw, &extents);
            picture.Draw(&cached, float(iTop), float(iTop + iBand));
        }
        const wxImage image = band.ConvertToImage();
        png.AddRows(image.GetData(), iBand);
    }
    std::string sFile = png.Finish();
    if (sFile.empty())
        sReason = "the picture could not be encoded";
    return sFile;
}
