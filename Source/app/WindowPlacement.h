#pragma once

#include <vector>

#include "desktop/WindowPlace.h"

class wxTopLevelWindow;

// The client areas of the displays, the primary one first.
std::vector<ScreenRect> GetDisplayAreas();

// To be called right after the first Show of a top-level window: makes the
// window manager map it at the place it was created at, at its own size.
void KeepPlaceOnFirstShow(wxTopLevelWindow* pWindow);
