/*
 * Builds the icon bundle by splitting each embedded RGBA image into the separate colour and alpha
 * planes wxImage uses.
 */
#include "app/Icon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "app/IconImages.h"

namespace {

wxIcon IconFromPixels(int iSize, const unsigned char* pRgba)
{
    // The false skips clearing the pixels, since the loop below writes all of them.
    wxImage image(iSize, iSize, false);
    image.InitAlpha();
    unsigned char* pRgb = image.GetData();
    unsigned char* pAlpha = image.GetAlpha();
    // Pixel 1, for example, moves from bytes 4 to 7 into colour bytes 3 to 5 and alpha byte 1.
    for (int i = 0; i < iSize * iSize; ++i) {
        pRgb[3 * i] = pRgba[4 * i];
        pRgb[3 * i + 1] = pRgba[4 * i + 1];
        pRgb[3 * i + 2] = pRgba[4 * i + 2];
        pAlpha[i] = pRgba[4 * i + 3];
    }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

}  // namespace

wxIconBundle CreateAppIcons()
{
    wxIconBundle icons;
    icons.AddIcon(IconFromPixels(48, g_Icon48));
    icons.AddIcon(IconFromPixels(32, g_Icon32));
    icons.AddIcon(IconFromPixels(16, g_Icon16));
    return icons;
}
