#include "speech/ListVoice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "render/FormulaList.h"
#include "session/Session.h"

namespace
{
// The input box: every change of its text reaches the session. ASCII only.
class CBox : public CInputBox
{
public:
    void SetBoxText(const std::wstring& sText, long) override { Set(std::string(sText.begin(), sText.end())); }
    void Set(const std::string& sText)
    {
        m_sText = sText;
        m_pSession->TextChanged(std::wstring(sText.begin(), sText.end()), CommasToPoints(sText));
    }

    CSession* m_pSession = nullptr;
    std::string m_sText;
};

struct StepRow
{
    const char* pszStep;
    const char* pszChanges;   // as Follow gave them, in order
    const char* pszSaid;
    const char* pszNames;
};

// A session and the voice that follows its list, as the window has them. Steps:
//   "=text"  the box's text becomes text     "+text"  text typed and entered
//   "up", "down", "left", "right", "escape"   the pick moves as the keys move it
//   "delete", "undo", "redo"
class ListVoice : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-voice");
        m_pSession = std::make_unique<CSession>(m_Symbols, m_List, m_Box, m_sDir);
        m_Box.m_pSession = m_pSession.get();
        m_pSession->Replay();
    }
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    // Carries the step out, follows the list and returns what was announced.
    std::string Do(const std::string& sStep)
    {
        ListCommand command = CommandNone;
        bool bDone = true;
        if (sStep[0] == '=') {
            m_Box.Set(sStep.substr(1));
        } else if (sStep[0] == '+') {
            m_Box.Set(sStep.substr(1));
            Follow();
            command = CommandEnter;
            bDone = m_pSession->Enter(CommasToPoints(m_Box.m_sText)).m_bDone;
            if (bDone)
                m_Box.Set("");
        } else if (sStep == "up") {
            m_List.SelectOlder();
        } else if (sStep == "down") {
            m_List.SelectNewer();
        } else if (sStep == "left") {
            m_List.SelectExpressionPart();
        } else if (sStep == "right") {
            m_List.SelectResultPart();
        } else if (sStep == "escape") {
            m_List.ClearSelection();
        } else if (sStep == "delete") {
            command = CommandDelete;
            bDone = m_pSession->DeleteSelected().m_bDone;
        } else if (sStep == "undo") {
            command = CommandUndo;
            bDone = m_pSession->Undo().m_bDone;
        } else if (sStep == "redo") {
            command = CommandRedo;
            bDone = m_pSession->Redo().m_bDone;
        } else {
            ADD_FAILURE() << "no step " << sStep;
        }
        Follow();
        return m_Voice.TakeAnnouncement(m_List, command, bDone);
    }

    // Follows the list, keeping what changed as "+index" and "-index".
    void Follow()
    {
        for (const VoiceChange& change : m_Voice.Follow(m_List))
            m_sChanges += (m_sChanges.empty() ? "" : " ") + std::string(change.m_bAdded ? "+" : "-") +
                          std::to_string(change.m_iIndex);
    }

    std::string TakeChanges()
    {
        std::string s;
        s.swap(m_sChanges);
        return s;
    }

    // Runs the steps, checking what each said, changed and left as names.
    template <size_t N>
    void RunSteps(const StepRow (&rows)[N])
    {
        for (const StepRow& row : rows) {
            SCOPED_TRACE(row.pszStep);
            EXPECT_EQ(Do(row.pszStep), row.pszSaid);
            EXPECT_EQ(TakeChanges(), row.pszChanges);
            EXPECT_EQ(Names(), row.pszNames);
        }
    }

    // Every child's name, oldest first, "|" between them.
    std::string Names() const
    {
        std::string s;
        for (int i = 0; i < m_Voice.GetChildCount(); ++i)
            s += (i ? " | " : "") + CListVoice::NameOf(m_List, i);
        return s;
    }

    CSymbolTable m_Symbols;
    CFormulaList m_List;
    CBox m_Box;
    std::unique_ptr<CSession> m_pSession;
    CListVoice m_Voice;
    std::string m_sChanges;
};

} // namespace

// The children follow the list one change at a time: an entered line comes in
// just above the line being typed, a deleted one goes and comes back in its
// place, and each command says what it did.
TEST_F(ListVoice, ChildrenFollowEnterDeleteAndUndo)
{
    const StepRow rows[] = {
        {"=1+", "", "", "empty line"},
        {"=1+2", "", "", "1 plus 2, equals 3"},
        {"+1+2", "+0", "equals 3", "1 plus 2, equals 3 | empty line"},
        {"+x = 2^3", "+1", "equals 8", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"+1+", "", "not entered, the line does not parse",
         "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"=", "", "", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"+pi = 3", "", "not entered", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | pi is 3, equals 3"},
        {"=", "", "", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"up", "", "x is 2 cubed, equals 8", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"up", "", "1 plus 2, equals 3", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"delete", "-0", "deleted 1 plus 2, equals 3", "x is 2 cubed, equals 8 | empty line"},
        {"undo", "+0", "undo, brought back 1 plus 2, equals 3",
         "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"redo", "-0", "redo, deleted 1 plus 2, equals 3", "x is 2 cubed, equals 8 | empty line"},
        {"undo", "+0", "undo, brought back 1 plus 2, equals 3",
         "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"escape", "", "", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        // the line being typed cannot be deleted: nothing goes, nothing is said
        {"delete", "", "", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"=x*", "", "", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | empty line"},
        {"=x*2", "", "", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | x times 2, equals 16"},
        {"=x*", "", "", "1 plus 2, equals 3 | x is 2 cubed, equals 8 | x times 2, equals 16, line does not parse"},
    };
    RunSteps(rows);
}

// Up, Down, Left and Right move the picked child; the first move onto a line
// says the line, a move within it only the part.
TEST_F(ListVoice, PickSaysTheLineThenThePart)
{
    for (const char* pszLine : {"+2*3", "+sqrt(16)"})
        Do(pszLine);
    TakeChanges();
    struct PickRow
    {
        const char* pszStep;
        int iPicked;
        const char* pszSaid;
    };
    const PickRow rows[] = {
        {"up", 1, "square root of 16, equals 4"},
        {"left", 1, "expression, square root of 16"},
        {"right", 1, "result, 4"},
        {"right", 1, ""},
        {"up", 0, "2 times 3, equals 6"},
        {"up", 0, ""},
        {"down", 1, "square root of 16, equals 4"},
        {"down", 2, "empty line"},
        {"down", -1, ""},
        {"=1", -1, ""},
        {"up", 2, "1, equals 1"},
        {"escape", -1, ""},
    };
    for (const PickRow& row : rows) {
        SCOPED_TRACE(row.pszStep);
        EXPECT_EQ(Do(row.pszStep), row.pszSaid);
        EXPECT_EQ(m_Voice.GetPickedIndex(), row.iPicked);
    }
    EXPECT_EQ(TakeChanges(), "");
}

// Names are the words of the line in the display mode in force; descriptions
// the text form; the line being typed is known by one key while its record
// changes at every key.
TEST_F(ListVoice, NamesDescriptionsAndKeys)
{
    Do("+0xff+1");
    Do("=a");
    EXPECT_EQ(m_Voice.GetChildCount(), 2);
    EXPECT_EQ(m_Voice.KeyOf(1), m_Voice.GetCurrentKey());
    EXPECT_EQ(m_Voice.IndexOf(m_Voice.GetCurrentKey()), 1);
    EXPECT_EQ(m_Voice.IndexOf(m_List.GetLine(2)), 0);
    EXPECT_EQ(m_Voice.KeyOf(2), nullptr);
    EXPECT_EQ(CListVoice::DescriptionOf(m_List, 0), "255+1 = 256");
    EXPECT_EQ(CListVoice::DescriptionOf(m_List, 1), "");

    struct ModeRow
    {
        int iMode;
        const char* pszName;
    };
    const ModeRow modes[] = {
        {ModeDecimal, "255 plus 1, equals 256"},
        {ModeHexadecimal, "hex F F plus hex 1, equals hex 1 0 0"},
        {ModeBinary, "binary 1 1 1 1, 1 1 1 1 plus binary 1, equals binary 1, 0 0 0 0, 0 0 0 0"},
        {ModeMixed, "hex F F plus 1, equals 256"},
    };
    for (const ModeRow& row : modes) {
        SCOPED_TRACE(row.iMode);
        SetDisplayMode(row.iMode);
        EXPECT_EQ(CListVoice::NameOf(m_List, 0), row.pszName);
    }
}

// A note is heard after its line and kept in the text; a heading is its note alone.
TEST_F(ListVoice, NotesAndHeadings)
{
    EXPECT_EQ(Do("+1+2 # three, ="), "equals 3");
    EXPECT_EQ(Do("+# Heating"), "heading, Heating");
    EXPECT_EQ(CListVoice::NameOf(m_List, 0), "1 plus 2, equals 3, note, three, =");
    EXPECT_EQ(CListVoice::DescriptionOf(m_List, 0), "1+2 = 3  # three, =");
    EXPECT_EQ(CListVoice::NameOf(m_List, 1), "heading, Heating");
    EXPECT_EQ(CListVoice::DescriptionOf(m_List, 1), "# Heating");
}

// The input box's description and what a pause says, for each state of the
// line being typed.
TEST_F(ListVoice, TypedLineAtAPause)
{
    struct TypedRow
    {
        const char* pszBox;
        const char* pszDescription;
        const char* pszPause;
    };
    const TypedRow rows[] = {
        {"", "", ""},
        {"2^10", "equals 1024", ""},
        {"2^10-", "line does not parse", "line does not parse"},
        {"", "", ""},
        {")", "line does not parse", "line does not parse"},
        {"1/0", "equals positive infinity", ""},
    };
    for (const TypedRow& row : rows) {
        SCOPED_TRACE(row.pszBox);
        m_Box.Set(row.pszBox);
        const bool bEmpty = m_Box.m_sText.empty();
        EXPECT_EQ(CListVoice::DescribeTyped(m_List, bEmpty), row.pszDescription);
        EXPECT_EQ(CListVoice::PauseAnnouncement(m_List, bEmpty), row.pszPause);
    }
}

// Lines put in below the oldest at start-up, and a list that changed by more
// than one line between two calls, come out as removals then additions whose
// indexes are right when applied in order.
TEST_F(ListVoice, ManyChangesApplyInOrder)
{
    for (const char* pszLine : {"+1", "+2", "+3"})
        Do(pszLine);
    TakeChanges();
    std::vector<const void*> vChildren;
    for (int i = 0; i < m_Voice.GetChildCount(); ++i)
        vChildren.push_back(m_Voice.KeyOf(i));

    // two lines deleted and one entered between two calls
    m_List.SelectOlder();
    m_List.SelectOlder();
    ASSERT_TRUE(m_pSession->DeleteSelected().m_bDone);
    m_List.SelectOlder();
    ASSERT_TRUE(m_pSession->DeleteSelected().m_bDone);
    m_Box.Set("4");
    ASSERT_TRUE(m_pSession->Enter("4").m_bDone);
    std::vector<const void*> vGone;
    for (const VoiceChange& change : m_Voice.Follow(m_List)) {
        if (change.m_bAdded) {
            vChildren.insert(vChildren.begin() + change.m_iIndex, change.m_pKey);
        } else {
            ASSERT_EQ(vChildren[change.m_iIndex], change.m_pKey);
            vChildren.erase(vChildren.begin() + change.m_iIndex);
            vGone.push_back(change.m_pKey);
        }
    }
    ASSERT_EQ(static_cast<int>(vChildren.size()), m_Voice.GetChildCount());
    for (int i = 0; i < m_Voice.GetChildCount(); ++i) {
        EXPECT_EQ(vChildren[i], m_Voice.KeyOf(i)) << i;
        EXPECT_EQ(m_Voice.IndexOf(vChildren[i]), i);
    }
    for (const void* pGone : vGone)
        EXPECT_EQ(m_Voice.IndexOf(pGone), -1);
    EXPECT_EQ(Names(), "3, equals 3 | 4, equals 4 | empty line");
}

