#pragma once

#include <string>

class CExpr;

// LaTeX math for amsmath, in the current display mode: fractions as \frac,
// powers raised, radicals as \sqrt, the product as \cdot, built-in functions
// upright, names in italics, hexadecimal and binary numbers in \mathtt.

// The math of one tree, without delimiters.
std::string LatexOf(const CExpr& tree);
// A line as the window shows it: the expression, " = " and the result, then a
// note as text set apart ("\\qquad\\text{...}").
std::string LatexLine(const CExpr& expression, const CExpr& result, const std::string& sNote = std::string());
// A heading line, only a note: "\\text{...}".
std::string LatexHeading(const std::string& sNote);
// Text with the characters that LaTeX reads as commands written as commands
// that print them; other bytes (UTF-8 too) stay.
std::string LatexText(const std::string& sText);
