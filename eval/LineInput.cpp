#include "LineInput.h"

#include <histedit.h>
#include <unistd.h>

#include <cstdio>
#include <streambuf>
#include <string>

namespace
{
const char* Prompt(EditLine*)
{
    return "> ";
}

// Ctrl+D: delete the character under the cursor, or end the input on an
// empty line without the "^D" that libedit's own binding writes there.
unsigned char DeleteOrEnd(EditLine* pEditor, int)
{
    const LineInfo* pLine = el_line(pEditor);
    if (pLine->buffer == pLine->lastchar)
        return CC_EOF;
    if (pLine->cursor == pLine->lastchar)
        return CC_ERROR;
    el_cursor(pEditor, 1);
    el_deletestr(pEditor, 1);
    return CC_REFRESH;
}

// Each refill of the buffer asks the editor for one line, so a line's result
// is printed before the next prompt appears.
class CEditLineBuffer : public std::streambuf
{
public:
    explicit CEditLineBuffer(const char* pszProgram)
    {
        // The prompt and the editing go to standard error, like a shell's,
        // so that results sent to a file or a pipe stay clean.
        FILE* pOutput = isatty(STDERR_FILENO) ? stderr : stdout;
        m_pHistory = history_init();
        HistEvent event;
        history(m_pHistory, &event, H_SETSIZE, 1000);
        history(m_pHistory, &event, H_SETUNIQUE, 1);
        m_pEditor = el_init(pszProgram, stdin, pOutput, stderr);
        el_set(m_pEditor, EL_EDITOR, "emacs");
        el_set(m_pEditor, EL_SIGNAL, 1);  // Ctrl+C and Ctrl+Z leave the terminal as it was
        el_set(m_pEditor, EL_PROMPT, Prompt);
        el_set(m_pEditor, EL_HIST, history, m_pHistory);
        // the wide call keeps the static names; the narrow one copies them and never frees the copies
        el_wset(m_pEditor, EL_ADDFN, L"quorvel-delete-or-end", L"Delete a character, or end on an empty line",
                DeleteOrEnd);
        el_set(m_pEditor, EL_BIND, "^D", "quorvel-delete-or-end", nullptr);
        el_source(m_pEditor, nullptr);  // the user's ~/.editrc, as other libedit programs read it
        m_pOutput = pOutput;
    }

    ~CEditLineBuffer() override
    {
        el_end(m_pEditor);
        history_end(m_pHistory);
    }

    CEditLineBuffer(const CEditLineBuffer&) = delete;
    CEditLineBuffer& operator=(const CEditLineBuffer&) = delete;

protected:
    int_type underflow() override
    {
        int iCount = 0;
        const char* pszLine = el_gets(m_pEditor, &iCount);
        if (!pszLine || iCount <= 0) {
            // end the prompt's line, so the shell's prompt starts on its own
            std::fputc('\n', m_pOutput);
            std::fflush(m_pOutput);
            return traits_type::eof();
        }
        m_sLine.assign(pszLine, iCount);
        if (m_sLine.find_first_not_of(" \t\r\n") != std::string::npos) {
            HistEvent event;
            history(m_pHistory, &event, H_ENTER, pszLine);
        }
        setg(&m_sLine[0], &m_sLine[0], &m_sLine[0] + m_sLine.size());
        return traits_type::to_int_type(m_sLine[0]);
    }

private:
    EditLine* m_pEditor;
    History* m_pHistory;
    FILE* m_pOutput;
    std::string m_sLine;
};

class CTerminalStream : public std::istream
{
public:
    explicit CTerminalStream(const char* pszProgram) : std::istream(nullptr), m_Buffer(pszProgram)
    {
        rdbuf(&m_Buffer);
    }

private:
    CEditLineBuffer m_Buffer;
};
}

std::unique_ptr<std::istream> OpenTerminalInput(const char* pszProgram)
{
    if (!isatty(STDIN_FILENO))
        return nullptr;
    return std::unique_ptr<std::istream>(new CTerminalStream(pszProgram));
}
