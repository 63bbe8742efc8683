#pragma once

// View > Group Digits, for every number drawn from now on. Off, numbers are
// drawn as always: only a decimal integer part of more than four digits in
// groups of three. On, a gap of the same width also goes between groups of
// four hexadecimal or binary digits, counted from the right after the 0x or
// 0b and from the point in a fraction, between groups of three digits of a
// decimal fraction of more than four digits, counted from the point, and
// into negative numbers too. Only the drawing has gaps: the text of a number
// never does.
void SetGroupAllDigits(bool bGroup);
bool GroupsAllDigits();
