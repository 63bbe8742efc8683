#include "session/LineJournal.h"

#include <gtest/gtest.h>

#include <string>

#include "session/SessionText.h"

namespace {

std::string Read(const std::string& sText, size_t* pnTaken = nullptr)
{
    CLineJournal lines;
    const size_t nTaken = lines.Read(sText.data(), sText.size());
    if (pnTaken)
        *pnTaken = nTaken;
    return StateOf(lines);
}

}  // namespace

// Each row is a file's text and the journal it reads as. What is not a record
// of ours is passed over without taking a line number.
TEST(LineJournal, ReadsRecordsAndPassesOverTheRest)
{
    struct Row { std::string sText; std::string sState; };
    using namespace std::string_literals;
    const Row rows[] = {
        {"", "|"},
        {"+ x = 10\n+ x*2\n- 1\n", "1:-x = 10 2:x*2 | 2"},
        {"+ a\n+ b\n+ c\n- 2\n- 1\n^ 2\n", "1:-a 2:b 3:c | 2 3"},
        {"+ a\n- 1\n- 1\n^ 1\n^ 1\n", "1:a | 1"},                     // twice is once
        {"+ a\\nb\\\\c\\r\n", "1:a\nb\\c\r | 1"},
        {"+ 1+2\r\n+ 3\r\n- 1\r\n", "1:-1+2 2:3 | 2"},                  // line ends of another system
        {"+ \n", "1: | 1"},                                              // an empty line is still a line
        {"+ ab\n+ \n+ c\n", "1:ab 2: 3:c | 1 2 3"},                       // and keeps its neighbours apart
        {"+ 1\0 2\n+ 3\n"s, "1:1\0 2 2:3 | 1 2"s},
        // garbled: no record
        {"+ a\\q\n+ b\\\n+ c\n", "1:c | 1"},                            // escapes we never write
        {"+x\n++ a\n-1\n+ a\nhello\n\n - 1\n", "1:a | 1"},
        {"+ a\n- 0\n- 2\n- -1\n- +1\n- 1x\n-  1\n- 1 \n- 9999999999\n^ 3\n", "1:a | 1"},
        {"- 1\n+ a\n", "1:a | 1"},                                       // before its line exists
        {"\xff\xfe\x01\n+ \xe4\n", "1:\xe4 | 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sText);
        EXPECT_EQ(Read(row.sText), row.sState);
    }
}

// A crash can cut the last record short; it does not count, and the bytes taken stop before it.
TEST(LineJournal, ALastLineWithoutItsLineFeedDoesNotCount)
{
    size_t nTaken = 0;
    EXPECT_EQ(Read("+ 1+2\n+ 12", &nTaken), "1:1+2 | 1");
    EXPECT_EQ(nTaken, 6u);
    EXPECT_EQ(Read("+ 1+2\n- 1", &nTaken), "1:1+2 | 1");
    EXPECT_EQ(nTaken, 6u);
    EXPECT_EQ(Read("+ 1+2\n", &nTaken), "1:1+2 | 1");
    EXPECT_EQ(nTaken, 6u);
}

TEST(LineJournal, StopsAtTheLineLimit)
{
    std::string sText;
    for (int i = 0; i <= CLineJournal::s_iMaxLines; ++i)
        sText += "+ 1\n";
    CLineJournal lines;
    EXPECT_EQ(lines.Read(sText.data(), sText.size()), sText.size() - 4);
    EXPECT_TRUE(lines.ReachedLimit());
    EXPECT_EQ(lines.GetCount(), CLineJournal::s_iMaxLines);
}

// The records written as things happen, and a snapshot of the end, both read
// back as the journal they came from; the lines shown keep the order of their numbers.
TEST(LineJournal, RecordsAndSnapshotReadBackAsTheJournal)
{
    struct Row { const char* pszEvent; const char* pszState; };
    const Row rows[] = {
        {"+x = 10", "1:x = 10 | 1"},
        {"+f(t) = t*x", "1:x = 10 2:f(t) = t*x | 1 2"},
        {"+a\\b\nc", "1:x = 10 2:f(t) = t*x 3:a\\b\nc | 1 2 3"},
        {"-2", "1:x = 10 2:-f(t) = t*x 3:a\\b\nc | 1 3"},
        {"-1", "1:-x = 10 2:-f(t) = t*x 3:a\\b\nc | 3"},
        {"^2", "1:-x = 10 2:f(t) = t*x 3:a\\b\nc | 2 3"},
        {"+x", "1:-x = 10 2:f(t) = t*x 3:a\\b\nc 4:x | 2 3 4"},
        {"^1", "1:x = 10 2:f(t) = t*x 3:a\\b\nc 4:x | 1 2 3 4"},
        {"-4", "1:x = 10 2:f(t) = t*x 3:a\\b\nc 4:-x | 1 2 3"},
    };
    CLineJournal lines;
    std::string sFile;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszEvent);
        const std::string sArgument = row.pszEvent + 1;
        switch (row.pszEvent[0]) {
        case '+':
            lines.Enter(sArgument);
            sFile += CLineJournal::EnteredRecord(sArgument);
            break;
        case '-':
            lines.Delete(std::stoi(sArgument));
            sFile += CLineJournal::DeletedRecord(std::stoi(sArgument));
            break;
        default:
            lines.Restore(std::stoi(sArgument));
            sFile += CLineJournal::RestoredRecord(std::stoi(sArgument));
            break;
        }
        EXPECT_EQ(StateOf(lines), row.pszState);
        EXPECT_EQ(Read(sFile), row.pszState);
        EXPECT_EQ(Read(lines.Snapshot()), row.pszState);
        // a shown line's place and the line at that place agree
        for (int i = 1; i <= lines.GetCount(); ++i) {
            EXPECT_EQ(lines.ShownAt(lines.ShownIndexOf(i)), lines.IsShown(i) ? i : 0) << i;
        }
    }
    EXPECT_EQ(lines.Snapshot(), "+ x = 10\n+ f(t) = t*x\n+ a\\\\b\\nc\n+ x\n- 4\n");

    // a refused line is never shown again, and the snapshot says so
    lines.Refuse(2);
    lines.Restore(2);
    EXPECT_EQ(StateOf(lines), "1:x = 10 2:-f(t) = t*x 3:a\\b\nc 4:-x | 1 3");
    EXPECT_EQ(Read(lines.Snapshot()), StateOf(lines));
    EXPECT_EQ(lines.ShownAt(0), 0);
    EXPECT_EQ(lines.ShownAt(3), 0);
}
