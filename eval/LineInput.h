#pragma once

#include <istream>
#include <memory>

// Standard input read through a line editor: a prompt, the usual editing keys
// and a history of the session's lines, kept in memory only. Ctrl+D on an
// empty line ends the stream. Returns null when standard input is not a
// terminal; pipes and files are then read as they are.
std::unique_ptr<std::istream> OpenTerminalInput(const char* pszProgram);
