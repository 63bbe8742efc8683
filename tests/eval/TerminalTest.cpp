// Drives the built quorvel-eval through a pseudo-terminal as a person at a
// terminal would, and checks that piped input is read as it always was.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// quorvel-eval on the slave side of a pseudo-terminal of 80 x 24.
class TerminalSession
{
public:
    explicit TerminalSession(const char* pszArgument = nullptr)
    {
        struct winsize size = {};
        size.ws_row = 24;
        size.ws_col = 80;
        m_iPid = forkpty(&m_iMaster, nullptr, nullptr, &size);
        if (m_iPid == 0) {
            // a known terminal type, and no ~/.editrc of the person running the tests
            setenv("TERM", "xterm", 1);
            setenv("HOME", "/nonexistent", 1);
            unsetenv("EDITRC");
            execl(QUORVEL_EVAL_PATH, QUORVEL_EVAL_PATH, pszArgument, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~TerminalSession()
    {
        if (m_iPid > 0 && !m_bExited) {
            kill(m_iPid, SIGKILL);
            waitpid(m_iPid, nullptr, 0);
        }
        if (m_iMaster >= 0)
            close(m_iMaster);
    }

    bool Started() const { return m_iPid > 0 && m_iMaster >= 0; }

    // Keys typed while the line editor is between two lines would meet the
    // terminal's own line discipline (which takes Ctrl+D and echoes arrows as
    // text), so typing waits until the editor has the terminal in raw mode.
    void Type(const std::string& sKeys)
    {
        ASSERT_TRUE(WaitForRawMode()) << m_sScreen;
        ASSERT_EQ(write(m_iMaster, sKeys.data(), sKeys.size()), (ssize_t)sKeys.size());
    }

    bool WaitForRawMode()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        struct termios mode = {};
        while (tcgetattr(m_iMaster, &mode) == 0 && (mode.c_lflag & ICANON)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            usleep(5000);
        }
        return true;
    }

    // Reads until the screen output holds sText iCount times after the start
    // of the session, or the program closes the terminal. A hung program
    // fails the test instead of hanging it.
    bool WaitFor(const std::string& sText, int iCount = 1)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Count(sText) < iCount) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
                return false;
        }
        return true;
    }

    // Reads everything up to the program's end and returns its exit status.
    int Finish()
    {
        while (ReadSome(20000)) {
        }
        // A program that did not end within the reads above is killed: the
        // test fails instead of hanging.
        int iRaw = 0;
        pid_t iDone = 0;
        for (int i = 0; i < 200 && (iDone = waitpid(m_iPid, &iRaw, WNOHANG)) == 0; ++i)
            usleep(10000);
        if (iDone != m_iPid)
            return -1;
        m_bExited = true;
        return WIFEXITED(iRaw) ? WEXITSTATUS(iRaw) : -1;
    }

    int Count(const std::string& sText) const
    {
        int iCount = 0;
        for (size_t i = m_sScreen.find(sText); i != std::string::npos; i = m_sScreen.find(sText, i + 1))
            ++iCount;
        return iCount;
    }

    const std::string& Screen() const { return m_sScreen; }

private:
    bool ReadSome(int iMilliseconds)
    {
        struct pollfd wait = {m_iMaster, POLLIN, 0};
        if (poll(&wait, 1, iMilliseconds) <= 0)
            return false;
        char buffer[4096];
        const ssize_t iRead = read(m_iMaster, buffer, sizeof buffer);
        if (iRead <= 0)
            return false;  // EIO: the program closed the terminal
        m_sScreen.append(buffer, iRead);
        return true;
    }

    int m_iMaster = -1;
    pid_t m_iPid = -1;
    bool m_bExited = false;
    std::string m_sScreen;
};

const char s_szLeft[] = "\x1b[D";
const char s_szUp[] = "\x1b[A";
}

// Lines are entered with a prompt; the arrow keys edit the line and recall
// the session's lines; Ctrl+D on an empty line ends with the usual status.
TEST(Terminal, PromptEditingHistoryAndCtrlD)
{
    TerminalSession session;
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitFor("> ")) << session.Screen();

    // Keys go only after the prompt that follows the result: the editor puts
    // the terminal in its mode before it prints the prompt, and a key typed
    // sooner meets the terminal's own line editing (where Ctrl+D can be lost).
    // Counting prompts would not do: redrawing an edited line prints one too.
    session.Type("1+2\r");
    ASSERT_TRUE(session.WaitFor("1+2 = 3\r\n> ")) << session.Screen();

    // 2*3, two steps left to before the "*", then a 0: 20*3
    session.Type(std::string("2*3") + s_szLeft + s_szLeft + "0\r");
    ASSERT_TRUE(session.WaitFor("20*3 = 60\r\n> ")) << session.Screen();

    // Up twice recalls 1+2, edited into 1+25
    session.Type(std::string(s_szUp) + s_szUp + "5\r");
    ASSERT_TRUE(session.WaitFor("1+25 = 26\r\n> ")) << session.Screen();

    session.Type("\x04");
    EXPECT_EQ(session.Finish(), 0) << session.Screen();
    EXPECT_EQ(session.Count("20*3 = 60"), 1);
    EXPECT_EQ(session.Count("^D"), 0);  // Ctrl+D ends quietly, as in a shell
}

// A failed line is reported and the session goes on; the status says so at the end.
TEST(Terminal, FailedLineIsReportedAndSessionGoesOn)
{
    TerminalSession session;
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitFor("> ")) << session.Screen();
    session.Type("2 3\r");
    ASSERT_TRUE(session.WaitFor("quorvel-eval: stdin:1: does not parse: 2 3\r\n")) << session.Screen();
    ASSERT_TRUE(session.WaitFor("> ", 2)) << session.Screen();
    session.Type("7*6\r");
    ASSERT_TRUE(session.WaitFor("7*6 = 42\r\n")) << session.Screen();
    ASSERT_TRUE(session.WaitFor("> ", 3)) << session.Screen();
    session.Type("\x04");
    EXPECT_EQ(session.Finish(), 1) << session.Screen();
}

// A file given on a terminal is read as it is: no prompt, no editing.
TEST(Terminal, FileIsReadWithoutPrompt)
{
    char szPath[] = "/tmp/quorvel-terminal-test.XXXXXX";
    const int iFile = mkstemp(szPath);
    ASSERT_GE(iFile, 0);
    const std::string sLines = "1+2\nx = 4\n";
    ASSERT_EQ(write(iFile, sLines.data(), sLines.size()), (ssize_t)sLines.size());
    close(iFile);

    TerminalSession session(szPath);
    ASSERT_TRUE(session.Started());
    const int iStatus = session.Finish();
    std::remove(szPath);
    EXPECT_EQ(iStatus, 0);
    EXPECT_EQ(session.Screen(), "1+2 = 3\r\nx = 4 = 4\r\n");
}

// Through a pipe the program prints the same bytes as from a file: no prompt
// and no editor output, whatever a terminal elsewhere would get.
TEST(Terminal, PipedInputIsReadAsItIs)
{
    const std::string sCommand =
        "printf '1+2\\n\\033[D2 3\\n\\004x = 4\\n' | '" QUORVEL_EVAL_PATH "' 2>&1; echo \"status $?\"";
    FILE* pPipe = popen(sCommand.c_str(), "r");
    ASSERT_NE(pPipe, nullptr);
    std::string sOut;
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pPipe)) > 0;)
        sOut.append(buffer, n);
    pclose(pPipe);
    EXPECT_EQ(sOut,
              "1+2 = 3\n"
              "quorvel-eval: stdin:2: does not parse: \\x1b[D2 3\n"
              "quorvel-eval: stdin:3: does not parse: \\x04x = 4\n"
              "status 1\n");
}
