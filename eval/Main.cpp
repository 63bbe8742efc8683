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
#include "formats/Documents.h"
#include "formats/LatexWriter.h"
#include "formats/MathmlWriter.h"
#include "language/Lexer.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"

namespace
{
const char s_szUsage[] =
    "usage: quorvel-eval [--mode decimal|hexadecimal|binary|mixed]\n"
    "                    [--format text|latex|mathml|html] [FILE...]\n"
    "       quorvel-eval --help | --version\n"
    "Reads lines from the files, or from standard input when none is given, and\n"
    "carries out each as the calculator's Enter does: variables and functions\n"
    "carry over to later lines. Prints \"expression = result\" per accepted line:\n"
    "as text (the default), as one LaTeX math line, or as one MathML <math>\n"
    "element; html prints one web page of all the lines at the end.\n"
    "With no FILE and a terminal on standard input it prompts for each line,\n"
    "with editing and history; Ctrl+D ends.\n"
    "Exit status: 0 all lines accepted, 1 some line failed, 2 usage or read error.\n";

// How each accepted line is written.
enum OutputFormat { OutText, OutLatex, OutMathml, OutHtml };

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
    explicit CEvalSession(int iFormat) : m_iFormat(iFormat), m_bLineFailed(false) {}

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

    // What is still to be written once every input is read: the page of an
    // html run, which is one document however many inputs fed it.
    void Finish()
    {
        if (m_iFormat != OutHtml)
            return;
        std::string sPage = HtmlPageStart();
        for (const std::string& sRow : m_vRows)
            sPage += sRow;
        sPage += HtmlPageEnd();
        std::fwrite(sPage.data(), 1, sPage.size(), stdout);
    }

private:
    void RunLine(const std::string& sLine, const std::string& sInput, long iLine)
    {
        // commas are decimal points, as in the window's input box; the text
        // goes to one buffer of the run, which CommasToPoints takes and gives
        // back, so that a line needs no memory of its own
        m_sText.assign(sLine);
        m_sText = CommasToPoints(std::move(m_sText));
        const std::string& sText = m_sText;
        const EnteredLine line = EnterLine(m_Symbols, sText);
        switch (line.m_iStatus) {
        case EntryAccepted:
        case EntryHeading:
            Write(line);
            return;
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
            Fail(sInput, iLine, RefusalMessage(SplitNote(sText).m_sCode));
            return;
        }
    }

    // An accepted line with its note, or a heading: only its note.
    void Write(const EnteredLine& line)
    {
        const std::string& sNote = line.m_sNote;
        const bool bHeading = line.m_bHeading;
        std::string sOut;
        switch (m_iFormat) {
        case OutLatex:
            sOut = (bHeading ? LatexHeading(sNote) : LatexLine(*line.m_pExpression, *line.m_pResult, sNote)) + "\n";
            break;
        case OutMathml:
            sOut = (bHeading ? MathmlHeading(sNote) : MathmlLine(*line.m_pExpression, *line.m_pResult, sNote)) + "\n";
            break;
        case OutHtml:
            m_vRows.push_back(bHeading ? HtmlPageHeading(sNote)
                                       : HtmlPageRow(*line.m_pExpression, *line.m_pResult, sNote));
            return;
        default:
            sOut = bHeading ? ExportHeading(sNote) : ExportLine(*line.m_pExpression, *line.m_pResult, sNote);
            break;
        }
        // quorvel-eval writes from one thread: the stream needs no lock for each line
        fwrite_unlocked(sOut.data(), 1, sOut.size(), stdout);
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
    std::string m_sText;   // the line being carried out, commas turned into points
    int m_iFormat;
    bool m_bLineFailed;
    std::vector<std::string> m_vRows;   // the page's rows of an html run
};

int UsageError(const std::string& sMessage)
{
    std::fprintf(stderr, "quorvel-eval: %s\n%s", sMessage.c_str(), s_szUsage);
    return 2;
}

// The index of sName in the list, which is the enum value it names.
template <std::size_t iCount>
bool ParseChoice(const char* const (&names)[iCount], const std::string& sName, int& iChoice)
{
    for (std::size_t i = 0; i < iCount; ++i) {
        if (sName == names[i]) {
            iChoice = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

const char* const s_ModeNames[] = {"decimal", "hexadecimal", "binary", "mixed"};
const char* const s_FormatNames[] = {"text", "latex", "mathml", "html"};

// An option that takes a value, given as "--name value" or "--name=value".
// Returns false when the argument is not that option; sValue is then untouched.
bool OptionValue(const std::string& sName, int argc, char** argv, int& i, std::string& sValue, bool& bMissing)
{
    const std::string sArg = argv[i];
    bMissing = false;
    if (sArg == sName) {
        if (i + 1 == argc)
            bMissing = true;
        else
            sValue = argv[++i];
        return true;
    }
    if (sArg.compare(0, sName.size() + 1, sName + "=") == 0) {
        sValue = sArg.substr(sName.size() + 1);
        return true;
    }
    return false;
}
}

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);

    int iMode = ModeDecimal;
    int iFormat = OutText;
    std::vector<std::string> vFiles;
    bool bOptions = true;
    for (int i = 1; i < argc; ++i) {
        const std::string sArg = argv[i];
        std::string sValue;
        bool bMissing;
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
        } else if (OptionValue("--mode", argc, argv, i, sValue, bMissing)) {
            if (bMissing)
                return UsageError("--mode needs a value");
            if (!ParseChoice(s_ModeNames, sValue, iMode))
                return UsageError("unknown mode '" + sValue + "'");
        } else if (OptionValue("--format", argc, argv, i, sValue, bMissing)) {
            if (bMissing)
                return UsageError("--format needs a value");
            if (!ParseChoice(s_FormatNames, sValue, iFormat))
                return UsageError("unknown format '" + sValue + "'");
        } else {
            return UsageError("unknown option '" + sArg + "'");
        }
    }
    SetDisplayMode(iMode);

    CEvalSession session(iFormat);
    bool bReadFailed = false;
    std::unique_ptr<std::istream> pTerminal;  // null unless standard input is a terminal
    if (vFiles.empty()) {
        pTerminal = OpenTerminalInput("quorvel-eval");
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
        if (!in.is_open() || in.bad()) {
            const int iError = errno;
            std::fflush(stdout);
            std::fprintf(stderr, "quorvel-eval: cannot read %s: %s\n", sFile.c_str(), std::strerror(iError));
            bReadFailed = true;
        }
    }
    session.Finish();
    std::fflush(stdout);
    return bReadFailed ? 2 : session.LineFailed() ? 1 : 0;
}
