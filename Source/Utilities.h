#pragma once

#include <string>
#include <vector>

// The larger of two floats: a when a > b, else b.
float Max(float a, float b);
// The largest of three floats.
float Max(float a, float b, float c);
// True for a space or a horizontal tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Fills vWords with the words of the line that starts at iStart; returns the
// index of the next line, or 0 when the text ended. Words are split at blanks;
// one that starts with a double quote runs to the closing quote.
int SplitLine(const char* pszText, int iStart, std::vector<std::string>& vWords);

// Replaces the file at pszPath by one holding exactly sText: the text goes to a
// new file in the same folder, which is renamed over the old one only once it
// is complete, so a failure never leaves a cut or emptied file behind. A
// symbolic link is followed and the file it points at replaced (a dangling one
// gets its file created), so the link stays. A device or pipe at the path, and
// a writable file in a folder that takes no new file, are written in place
// instead. Returns the empty string on success, else the system's reason.
std::string ReplaceFileText(const char* pszPath, const std::string& sText);

// Writes all of sText to fd, going on after short writes; the errno of a failure, else 0.
int WriteAll(int fd, const std::string& sText);
