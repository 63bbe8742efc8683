// quorvel-eval: carries out lines of the calculator's language as Enter does in
// the window and prints each accepted line as the export file would.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "LineInput.h"
#include "LineReader.h"
#include "QuorvelVersion.h"
#include "Utilities.h"
#include "expr/Expr.h"
#include "language/Lexer.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"

namespace
{
// main reads the options, sets the display mode and hands each input in turn to one CEvalSession.
// The session pulls lines from a CLineReader, carries them out against its symbol table, and
// writes results to standard output and messages to standard error. Because the table is shared, a
// later file sees the names defined by an earlier one, and the order of the files matters. A
// failed line is only remembered, and shows up in the exit status once every input has been read.
const char s_szUsage[] =
    "usage: quorvel-eval [--mode decimal|hexadecimal|binary|mixed] [FILE...]\n"
    "       quorvel-eval --help | --version\n"
    "Reads lines from the files, or from standard input when none is given, and\n"
    "carries out each as the calculator's Enter does: variables and functions\n"
    "carry over to later lines. Prints \"expression = result\" per accepted line.\n"
    "With no FILE and a terminal on standard input it prompts for each line,\n"
    "with editing and history; Ctrl+D ends.\n"
    "Exit status: 0 all lines accepted, 1 some line failed, 2 usage or read error.\n";

// An empty line counts as blank too, since all_of holds for an empty range.
bool IsBlankLine(const std::string& sLine)
{
    return std::all_of(sLine.begin(), sLine.end(), IsBlank);
}

// The line as it can be shown in a message: control and non-ASCII bytes
// escaped, and a long line cut short.
std::string Printable(const std::string& sLine)
{
    // The limit counts bytes of the input, not of the escaped text: 60 tabs come out as 240
    // characters.
    const std::size_t iShown = 60;
    std::string sText;
    // The bytes must be unsigned: a signed 0xC3 would be widened to a negative int and printed as
    // ffffffc3 instead of c3.
    for (unsigned char c : sLine.substr(0, iShown)) {
        if (c >= 0x20 && c < 0x7F) {
            sText += static_cast<char>(c);
        } else {
            char szEscape[8];
            std::snprintf(szEscape, sizeof szEscape, "\\x%02x", c);
            sText += szEscape;
        }
    }
    if (sLine.size() > iShown)
        sText += "...";
    return sText;
}

class CEvalSession
{
public:
    CEvalSession() : m_bLineFailed(false) {}

    // Carries out every line of the stream; sInput names the stream in messages.
    void Run(std::istream& in, const std::string& sInput)
    {
        // A new reader for each stream makes the line numbers start at 1 again, while the symbols
        // stay.
        CLineReader reader(in);
        std::string sLine;
        for (;;) {
            const LineRead iRead = reader.Next(sLine);
            // A failed read also ends here; main tells it from a normal end by the state of the
            // stream.
            if (iRead == LineEnd)
                return;
            if (iRead == LineBinary) {
                Fail(sInput, reader.GetLineNumber(), "binary data (a NUL byte); the rest is skipped");
                return;
            }
            // The reader has already consumed the overlong line, so the loop goes on with the one
            // after it.
            if (iRead == LineTooLong)
                Fail(sInput, reader.GetLineNumber(), "line longer than 4 MiB, skipped");
            else if (!IsBlankLine(sLine))
                RunLine(sLine, sInput, reader.GetLineNumber());
        }
    }

    bool LineFailed() const { return m_bLineFailed; }

private:
    void RunLine(const std::string& sLine, const std::string& sInput, long iLine)
    {
        // commas are decimal points, as in the window's input box
        const std::string sText = CommasToPoints(sLine);
        // The converted text is what gets evaluated, but the messages below quote sLine, the line
        // as it was typed.
        const EnteredLine line = EnterLine(m_Symbols, sText);
        switch (line.m_iStatus) {
        case EntryAccepted: {
            const std::string sOut = ExportLine(*line.m_pExpression, *line.m_pResult);
            std::fwrite(sOut.data(), 1, sOut.size(), stdout);
            return;
        }
        case EntryNotParsed:
            Fail(sInput, iLine, "does not parse: " + Printable(sLine));
            return;
        case EntryTooDeep:
            Fail(sInput, iLine, "too deep: " + Printable(sLine));
            return;
        case EntryTooLarge:
            Fail(sInput, iLine, "too large: " + Printable(sLine));
            return;
        case EntryFunctionsFull:
            Fail(sInput, iLine, "too large: the functions defined so far would hold more than "
                                + std::to_string(g_llMaxFunctionNodes) + " nodes");
            return;
        case EntryConstantRefused:
            Fail(sInput, iLine, RefusalMessage(sText));
            return;
        }
    }

    // Both statement forms start with the name; a definition has "(" after it.
    static std::string RefusalMessage(const std::string& sText)
    {
        // The line is split again just to word the message. For a refused "pi = 3", token 1 is the
        // assignment sign and the text ends in "assigned"; for "pi(x) = 2" it is the bracket,
        // which gives "defined as a function".
        CLexer lexer;
        lexer.Tokenize(sText.c_str());
        const bool bAssignment = lexer.GetTokenCount() > 1 && lexer.GetToken(1).m_iKind == TokAssign;
        return lexer.GetTokenText(0) + " is a constant and cannot be "
             + (bAssignment ? "assigned" : "defined as a function");
    }

    void Fail(const std::string& sInput, long iLine, const std::string& sMessage)
    {
        std::fflush(stdout);   // keep messages in order with the results before them
        std::fprintf(stderr, "quorvel-eval: %s:%ld: %s\n", sInput.c_str(), iLine, sMessage.c_str());
        // Never reset, so one bad line in any input decides the result of LineFailed.
        m_bLineFailed = true;
    }

    CSymbolTable m_Symbols;
    bool m_bLineFailed;
};

int UsageError(const std::string& sMessage)
{
    std::fprintf(stderr, "quorvel-eval: %s\n%s", sMessage.c_str(), s_szUsage);
    return 2;
}

bool ParseMode(const std::string& sName, int& iMode)
{
    // The position of a name is the mode number passed to SetDisplayMode, so the order must match
    // the modes: "binary" gives 2. An unknown name leaves iMode as it was.
    static const char* const s_Names[] = {"decimal", "hexadecimal", "binary", "mixed"};
    for (int i = 0; i < 4; ++i) {
        if (sName == s_Names[i]) {
            iMode = i;
            return true;
        }
    }
    return false;
}
}

int main(int argc, char** argv)
{
    // Has to come before the first use of the standard streams. Results are written with stdio
    // alone, so their order doesn't depend on this synchronisation.
    std::ios::sync_with_stdio(false);

    int iMode = ModeDecimal;
    std::vector<std::string> vFiles;
    bool bOptions = true;
    for (int i = 1; i < argc; ++i) {
        const std::string sArg = argv[i];
        // A lone "-" means standard input, and after "--" even a name that starts with a dash is a
        // file.
        if (!bOptions || sArg == "-" || sArg.compare(0, 1, "-") != 0) {
            vFiles.push_back(sArg);
        } else if (sArg == "--") {
            bOptions = false;
        } else if (sArg == "--help" || sArg == "-h") {
            std::fputs(s_szUsage, stdout);
            return 0;
        } else if (sArg == "--version") {
            std::printf("quorvel-eval %s\n", QUORVEL_VERSION);
            return 0;
        } else if (sArg == "--mode" || sArg.compare(0, 7, "--mode=") == 0) {
            std::string sName;
            if (sArg == "--mode") {
                if (i + 1 == argc)
                    return UsageError("--mode needs a value");
                sName = argv[++i];
            } else {
                // Skips the seven characters of "--mode=". With nothing after them the name is
                // empty and is refused as an unknown mode.
                sName = sArg.substr(7);
            }
            if (!ParseMode(sName, iMode))
                return UsageError("unknown mode '" + sName + "'");
        } else {
            return UsageError("unknown option '" + sArg + "'");
        }
    }
    // Set once, after all the arguments, so the last --mode given wins and applies to every file.
    SetDisplayMode(iMode);

    CEvalSession session;
    bool bReadFailed = false;
    std::unique_ptr<std::istream> pTerminal;  // null unless standard input is a terminal
    if (vFiles.empty()) {
        pTerminal = OpenTerminalInput("quorvel-eval");
        // Lets the loop below handle the default input as well. A "-" given by the user leaves
        // pTerminal null and so reads std::cin without the line editor.
        vFiles.push_back("-");
    }
    for (const std::string& sFile : vFiles) {
        if (sFile == "-") {
            session.Run(pTerminal ? *pTerminal : std::cin, "stdin");
            continue;
        }
        std::ifstream in(sFile, std::ios::binary);
        if (in)
            session.Run(in, sFile);
        // Reaching the end of a file sets eofbit and failbit but not badbit, so a file read to its
        // end isn't reported.
        if (!in.is_open() || in.bad()) {
            // Saved first, because fflush may change errno. The loop then goes on to the remaining
            // files.
            const int iError = errno;
            std::fflush(stdout);
            std::fprintf(stderr, "quorvel-eval: cannot read %s: %s\n", sFile.c_str(), std::strerror(iError));
            bReadFailed = true;
        }
    }
    std::fflush(stdout);
    // A read error outranks a failed line: when both happened, the status is 2.
    return bReadFailed ? 2 : session.LineFailed() ? 1 : 0;
}
