#pragma once

#include <wx/iconbndl.h>

// The program's icon, a white radical sign on a blue rounded square, drawn
// at 48, 32 and 16 pixels. The pixels are carried in the program (made by tools/MakeIcon.cpp).
wxIconBundle CreateAppIcons();
