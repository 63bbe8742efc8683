#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>

#include "style/ColourSet.h"

class CExpressionEntry;

// The pictures of File > Export, drawn by the canvas's layout through its
// drawing surface: an SVG file whose text the window's font measured, and a
// PNG file. Each returns the file's bytes, or the empty string with sReason set.
// The entries are laid out afresh: their owner must lay them out again before it draws them.
std::string SvgOfLines(const std::vector<const CExpressionEntry*>& vEntries, int iFontSize,
                       const ColourSet<wxColour>& colours, std::string& sReason);
std::string PngOfLines(const std::vector<const CExpressionEntry*>& vEntries, int iFontSize,
                       const ColourSet<wxColour>& colours, std::string& sReason);
