/*
 * Looks through the arguments for a help or version option and prints the answer with plain C
 * output, touching nothing of the toolkit. The first match ends the scan, so --version --help
 * prints the version alone. Without a match nothing is printed and iStatus keeps its value.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "QuorvelVersion.h"
#include "Settings.h"

namespace {

const char s_szHelp[] =
    "Usage: quorvel [--help | --version]\n"
    "A calculator that shows every line typed as a formula with its result.\n"
    "Any other argument is ignored.\n"
    "\n"
    "Keys in the input box:\n"
    "  Enter                   enter the line, or insert the picked part at the cursor\n"
    "  Up, Down                pick an older or newer line of the list\n"
    "  Left, Right             with a line picked: choose its expression or its result\n"
    "  Ctrl+C                  copy the picked part, or else the box's selection\n"
    "  Delete                  delete the picked line from the list\n"
    "  Escape                  drop the picked line\n"
    "  Shift+Enter             wrap the text before the cursor in parentheses\n"
    "  Shift+keypad * or /     the same, followed by the operator\n"
    "  F5, F6, F7, F8          decimal, hexadecimal, binary, mixed numbers\n"
    "  Ctrl+N, Ctrl+H, Ctrl+B  decimal, hexadecimal, binary numbers\n"
    "  Ctrl+1, Ctrl+2          text size smaller, larger\n"
    "\n";

// The settings file is looked up in the current folder only; the help names
// the folder, since a menu launch usually starts in the home folder.
std::string SettingsPath()
{
    // The error_code form reports a failure, such as a deleted current folder, instead of
    // throwing; the help then shows the bracketed phrase in place of a path.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? "(the current folder cannot be named)" : (folder / g_pszSettingsFile).string();
}

}  // namespace

bool AnswerInfoOption(int argc, char** argv, int& iStatus)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(s_szHelp, stdout);
            // The string SettingsPath returns is a temporary that lives until printf is done, so
            // its c_str() stays valid for the call.
            std::printf("Settings: %s in the current folder, here %s;\n"
                        "read at start-up, written by File > Save Settings.\n"
                        "quorvel-eval is the same calculator on the terminal; see quorvel(1).\n",
                        g_pszSettingsFile, SettingsPath().c_str());
            // Output is buffered, so a failed write, say to a full disk, may show up first at this
            // flush; it makes the exit status 1.
            iStatus = std::fflush(stdout) == 0 ? 0 : 1;
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quorvel %s\n", QUORVEL_VERSION);
            iStatus = std::fflush(stdout) == 0 ? 0 : 1;
            return true;
        }
    }
    return false;
}
