#pragma once

#include <string>

class CExpr;

// The words a screen reader speaks for a tree: the formula read aloud as the
// window draws it ("x squared plus 1", "square root of 2", "f of x"), numbers
// in the current display mode. Every grouping the drawing shows (brackets, a
// fraction's parts, an exponent, a radicand, an argument) is spoken as "open
// bracket" ... "close bracket" unless the group is one unit, so the words
// always tell which tree they came from.
std::string SpeakTree(const CExpr& tree);

// The words of one line of the list: its typed tree, ", equals ", its result
// tree; bInvalid adds that the line being typed no longer parses (the result
// is then the last good one, greyed).
std::string SpeakLine(const CExpr& expression, const CExpr& result, bool bInvalid);

// The words of a number as FormatValue writes it: "negative 5",
// "1.5 times 10 to the power negative 7", hexadecimal and binary digits spelt
// one by one in groups of four ("hex F F", "binary 1 0 1 1"), and the
// special values as words ("positive infinity", "not a number").
std::string SpeakNumber(const std::string& sText);
