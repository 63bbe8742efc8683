#pragma once

#include <string>

class CExpr;

// Presentation MathML in the current display mode: mfrac, msup, msqrt, the
// product as the dot operator, built-in functions upright, names in italics,
// hexadecimal and binary numbers in the monospace variant.

// The markup of one tree: a single element, to be placed inside <math>.
std::string MathmlOf(const CExpr& tree);
// A line as the window shows it, the expression, "=" and the result, as one
// <math> element that stands on its own (display block, with its namespace).
// A note follows the result as text, set apart by a space.
std::string MathmlLine(const CExpr& expression, const CExpr& result, const std::string& sNote = std::string());
// A heading line, only a note, as one <math> element holding its text.
std::string MathmlHeading(const std::string& sNote);
// Text with the characters that XML reads as markup written as references.
std::string XmlEscaped(const std::string& sText);
