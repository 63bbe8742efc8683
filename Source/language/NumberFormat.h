#pragma once

#include <string>
#include <vector>

#include "language/Value.h"

enum DisplayMode { ModeDecimal = 0, ModeHexadecimal = 1, ModeBinary = 2, ModeMixed = 3 };

// The process-wide display mode read by FormatValue.
void SetDisplayMode(int iMode);
int GetDisplayMode();
// The text of a value in the current display mode.
std::string FormatValue(const CValue& value);
// Appends FormatValue(value) to sText, without a string of its own.
void AppendValue(std::string& sText, const CValue& value);
// Digits of |d| in base 16 / 2 with an optional point, no prefix or sign; fraction digits cut at the limit.
std::string FormatHexDigits(double d, int iMaxFractionDigits);
std::string FormatBinDigits(double d, int iMaxFractionDigits);
// Appends the pieces of sDigits, iGroupSize characters counted from the right, left to right.
void SplitGroups(const std::string& sDigits, std::vector<std::string>& vGroups, unsigned iGroupSize);
// The number of integer-part digits of a decimal number at the start of the text.
bool CountIntegerDigits(const char* pszText, int& iDigits);
