#pragma once

#include <wx/iconbndl.h>

// The program's icon, a white radical sign on a blue rounded square, drawn
// at 48, 32 and 16 pixels. It is made in code, so no image file ships.
wxIconBundle CreateAppIcons();
