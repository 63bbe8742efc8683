#pragma once

#include <string>

class CExpr;

// LaTeX math for amsmath, in the current display mode: fractions as \frac,
// powers raised, radicals as \sqrt, the product as \cdot, built-in functions
// upright, names in italics, hexadecimal and binary numbers in \mathtt.

// The math of one tree, without delimiters.
std::string LatexOf(const CExpr& tree);
// A line as the window shows it: the expression, " = " and the result.
std::string LatexLine(const CExpr& expression, const CExpr& result);
