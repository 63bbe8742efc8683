#include "session/UndoHistory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A box and a list of lines, each line named by its number.
class CFakeTarget : public CUndoTarget
{
public:
    void SetText(const std::wstring& sText, long iCursor) override
    {
        m_sText = sText;
        m_iCursor = iCursor;
        m_pHistory->TextChanged(sText);  // as the box's text event would
    }
    void RestoreLine(int iLine) override
    {
        m_Lines.insert(iLine);
        m_sCalls += "+" + std::to_string(iLine);
    }
    bool DeleteLine(int iLine) override
    {
        m_sCalls += "-" + std::to_string(iLine);
        return m_Lines.erase(iLine) == 1;
    }
    void ForgetDeletion(int iLine) override { m_sCalls += "~" + std::to_string(iLine); }

    std::string Lines() const
    {
        std::string s;
        for (int iLine : m_Lines)
            s += (s.empty() ? "" : " ") + std::to_string(iLine);
        return s;
    }

    CUndoHistory* m_pHistory = nullptr;
    std::wstring m_sText;
    long m_iCursor = 0;
    std::set<int> m_Lines;
    std::string m_sCalls;   // the lines that came back, went again or were forgotten: "+2-2~1"
};

// Runs one event on the history and the fake box and list:
//   "=text"  the box's text becomes text (typed, deleted, pasted)
//   "!text"  a command sets the box's text, "!a|b" twice within one command
//   "del n"  line n is deleted
//   "enter"  the box's text, a number, becomes line that number and the box empties
//   "undo", "redo"; "undo?" and "redo?" must find nothing to do
class UndoHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Target.m_pHistory = &m_History;
        m_Target.m_Lines = {1, 2, 3, 4};
    }

    void Type(const std::wstring& sText)
    {
        m_Target.m_sText = sText;
        m_History.TextChanged(sText);
    }

    void Run(const std::string& sEvent)
    {
        const std::wstring sArgument(sEvent.begin() + (sEvent.size() > 1 ? 1 : 0), sEvent.end());
        if (sEvent[0] == '=') {
            Type(sArgument);
        } else if (sEvent[0] == '!') {
            const CCommandStep step(m_History);
            size_t iBar = sArgument.find(L'|');
            if (iBar != std::wstring::npos)
                Type(sArgument.substr(0, iBar));
            Type(iBar == std::wstring::npos ? sArgument : sArgument.substr(iBar + 1));
        } else if (sEvent.compare(0, 4, "del ") == 0) {
            const int iLine = std::stoi(sEvent.substr(4));
            m_Target.m_Lines.erase(iLine);
            m_History.LineDeleted(iLine);
        } else if (sEvent == "enter") {
            m_Target.m_Lines.insert(std::stoi(m_Target.m_sText));
            m_History.LineEntered();
            Type(L"");
        } else if (sEvent == "undo" || sEvent == "redo") {
            EXPECT_TRUE(sEvent == "undo" ? m_History.Undo() : m_History.Redo());
        } else if (sEvent == "undo?" || sEvent == "redo?") {
            EXPECT_FALSE(sEvent == "undo?" ? m_History.Undo() : m_History.Redo());
        } else {
            FAIL() << "unknown event " << sEvent;
        }
    }

    // The box as "text|cursor"; only undo and redo move the fake's cursor.
    std::string Box() const
    {
        return std::string(m_Target.m_sText.begin(), m_Target.m_sText.end()) + "|" + std::to_string(m_Target.m_iCursor);
    }

    struct Row { const char* pszEvent; const char* pszBox; };
    void RunRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.pszEvent);
            Run(row.pszEvent);
            if (testing::Test::HasFatalFailure())
                return;
            EXPECT_EQ(Box(), row.pszBox);
        }
    }

    CFakeTarget m_Target;
    CUndoHistory m_History{m_Target};
};

}  // namespace

// Typed characters in a row are one step, Backspace or Delete in a row
// another; anything else, or typing somewhere else, starts a new one.
// The cursor after an undo or redo is at the end of what came back.
TEST_F(UndoHistory, RunsOfTypingAndOfDeletingAreStepsOfTheirOwn)
{
    RunRows({
        {"=1", "1|0"}, {"=12", "12|0"}, {"=123", "123|0"},   // typing: one step
        {"=12", "12|0"}, {"=1", "1|0"},                      // Backspace twice: one step
        {"=19", "19|0"},                                     // typing again: a new step
        {"=x19", "x19|0"},                                   // typed elsewhere: a new step
        {"undo", "19|0"},
        {"undo", "1|1"},
        {"undo", "123|3"},                                   // back to before the Backspaces
        {"undo", "|0"},
        {"undo?", "|0"},
        {"redo", "123|3"},
        {"redo", "1|1"},
        {"redo", "19|2"},
        {"redo", "x19|1"},
        {"redo?", "x19|1"},
    });
}

TEST_F(UndoHistory, DeleteKeyRunsPasteAndCommands)
{
    RunRows({
        {"=abcd", "abcd|0"},        // pasted: a step of its own
        {"=bcd", "bcd|0"},          // Delete at the start, twice: one step
        {"=cd", "cd|0"},
        {"=cxd", "cxd|0"},
        {"!(cx)d", "(cx)d|0"},      // Shift+Enter wraps: its own step, not part of the typing
        {"=(cx)de", "(cx)de|0"},    // nor is the next character part of the command
        {"!|(cx)desqrt(", "(cx)desqrt(|0"},   // a command that empties the box first: still one step
        {"!(cx)desqrt(3", "(cx)desqrt(3|0"},  // one inserted character by a command is no typing
        {"=(cx)desqrt(34", "(cx)desqrt(34|0"},
        {"undo", "(cx)desqrt(3|12"},
        {"undo", "(cx)desqrt(|11"},
        {"undo", "(cx)de|6"},
        {"undo", "(cx)d|5"},
        {"undo", "cxd|2"},
        {"undo", "cd|1"},
        {"undo", "abcd|0"},         // the Delete key left the cursor before the run
        {"undo", "|0"},
        {"undo?", "|0"},
        {"redo", "abcd|4"},
    });
    // a new change drops what could be redone
    RunRows({{"=abcde", "abcde|4"}, {"redo?", "abcde|4"}, {"undo", "abcd|4"}});
}

// Deleted lines come back by their numbers; Enter drops the text steps but not the deletions.
TEST_F(UndoHistory, DeletedLinesComeBackByTheirNumbers)
{
    struct Row { const char* pszEvent; const char* pszLines; const char* pszBox; };
    const Row rows[] = {
        {"del 2", "1 3 4", "|0"},
        {"=7", "1 3 4", "7|0"},
        {"del 3", "1 4", "7|0"},
        {"undo", "1 3 4", "7|0"},
        {"undo", "1 3 4", "|0"},
        {"undo", "1 2 3 4", "|0"},
        {"redo", "1 3 4", "|0"},
        {"redo", "1 3 4", "7|1"},
        {"=75", "1 3 4", "75|1"},
        {"enter", "1 3 4 75", "|1"},
        {"redo?", "1 3 4 75", "|1"},
        {"undo", "1 2 3 4 75", "|1"},   // the text 75 is gone from the history, the deletion is not
        {"undo?", "1 2 3 4 75", "|1"},
        {"redo", "1 3 4 75", "|1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszEvent);
        Run(row.pszEvent);
        EXPECT_EQ(m_Target.Lines(), row.pszLines);
        EXPECT_EQ(Box(), row.pszBox);
    }
    EXPECT_EQ(m_Target.m_sCalls, "+3+2-2+2-2");
}

// Past the limit the oldest steps go; a deletion that goes can no longer be
// undone, and the target hears of it so that it can let the line's record go.
TEST(UndoHistoryLimit, KeepsTheNewestSteps)
{
    CFakeTarget target;
    CUndoHistory history(target, 3);
    target.m_pHistory = &history;
    history.LineDeleted(1);
    history.LineDeleted(2);
    for (const wchar_t* psz : {L"a", L"ab ", L"ab c"})
        history.TextChanged(psz);   // three steps: no two typed characters in a row
    EXPECT_EQ(target.m_sCalls, "~1~2");
    int iUndone = 0;
    while (history.Undo())
        ++iUndone;
    EXPECT_EQ(iUndone, 3);
    EXPECT_EQ(target.m_sText, L"");
    EXPECT_EQ(target.m_sCalls, "~1~2");   // no line came back
}
