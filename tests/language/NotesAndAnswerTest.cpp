// Notes after "#" and the last answer "ans", as Enter and the preview carry
// lines out on one symbol table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/Expr.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"

namespace
{
// A line as the export writes it (without its line feed), or why it was refused.
std::string Entered(CSymbolTable& symbols, const std::string& sLine)
{
    const EnteredLine line = EnterLine(symbols, sLine);
    std::string sOut;
    switch (line.m_iStatus) {
    case EntryAccepted: sOut = ExportLine(*line.m_pExpression, *line.m_pResult, line.m_sNote); break;
    case EntryHeading:
        EXPECT_EQ(line.m_pExpression, nullptr);
        EXPECT_EQ(line.m_pResult, nullptr);
        sOut = ExportHeading(line.m_sNote);
        break;
    case EntryConstantRefused: return "<constant refused>";
    default: return "<not parsed>";
    }
    sOut.pop_back();
    return sOut;
}

class NotesAndAnswer : public ::testing::Test
{
protected:
    void TearDown() override { SetDisplayMode(ModeDecimal); }
};
} // namespace

// The first "#" starts the note, blanks around it dropped; commas are points
// only before it.
TEST_F(NotesAndAnswer, TheFirstHashStartsTheNote)
{
    struct Row { const char* pszLine; const char* pszCode; const char* pszNote; bool bHasNote; };
    const Row rows[] = {
        {"1+2", "1+2", "", false},
        {"1+2 # three", "1+2 ", "three", true},
        {"1+2#  a # b = c  \t", "1+2", "a # b = c", true},
        {"#", "", "", true},
        {"  # Rent", "  ", "Rent", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszLine);
        const NotedLine noted = SplitNote(row.pszLine);
        EXPECT_EQ(noted.m_sCode, row.pszCode);
        EXPECT_EQ(noted.m_sNote, row.pszNote);
        EXPECT_EQ(noted.m_bHasNote, row.bHasNote);
    }
    EXPECT_EQ(CommasToPoints("1,5*2 # 1,5 apples, 2 pears"), "1.5*2 # 1,5 apples, 2 pears");
    EXPECT_EQ(CommasToPoints("1,5*2"), "1.5*2");
}

// A note goes with its line whatever it holds; a line of only a note is a
// heading; the part before "#" is read, refused and stored as without a note.
TEST_F(NotesAndAnswer, NotesGoWithTheirLines)
{
    const std::string sLong(4000, 'n');
    struct Row { std::string sLine; std::string sEntered; };
    const Row rows[] = {
        {"rent = 1450*12 # a year", "rent = 1450*12 = 17400  # a year"},
        {"rent/12 #", "rent/12 = 1450"},
        {"# Heating", "# Heating"},
        {"  #", "#"},
        {"f(t) = t^2 # square", "f(t) = t^2 = t^2  # square"},
        {"f(3) # x = 1, y = 2 # again", "f(3) = 9  # x = 1, y = 2 # again"},
        {"1/4 # Grüße, 温度 €", "1/4 = 0.25  # Grüße, 温度 €"},
        {"2 # " + sLong, "2 = 2  # " + sLong},
        {"# " + sLong, "# " + sLong},
        {"1+ # not a sum", "<not parsed>"},
        {"pi = 3 # no", "<constant refused>"},
        {"3 ## double", "3 = 3  # # double"},
    };
    CSymbolTable symbols;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sLine.substr(0, 40));
        EXPECT_EQ(Entered(symbols, CommasToPoints(row.sLine)), row.sEntered);
    }

    // the preview shows the note, and a heading as one
    LineTrees preview = PreviewLine(symbols, "rent*2 # two years");
    ASSERT_NE(preview.m_pExpression, nullptr);
    EXPECT_EQ(preview.m_pResult->ToString(), "34800");
    EXPECT_EQ(preview.m_sNote, "two years");
    EXPECT_FALSE(preview.m_bHeading);
    preview = PreviewLine(symbols, " # Water");
    EXPECT_EQ(preview.m_pExpression, nullptr);
    EXPECT_TRUE(preview.m_bHeading);
    EXPECT_EQ(preview.m_sNote, "Water");
    preview = PreviewLine(symbols, "1+ # no");
    EXPECT_EQ(preview.m_pExpression, nullptr);
    EXPECT_FALSE(preview.m_bHeading);
}

// "ans" is the value of the newest line entered whose result is a number.
// Each session starts on a table of its own, in its display mode.
TEST_F(NotesAndAnswer, AnsIsTheNewestNumericResult)
{
    struct Step { const char* pszLine; const char* pszEntered; };
    struct Session { const char* pszName; int iMode; std::vector<Step> vSteps; };
    const Session sessions[] = {
        {"before any answer", ModeDecimal, {{"ans", "<not parsed>"}, {"ans+1", "<not parsed>"}}},
        {"after an expression", ModeDecimal, {{"2+3", "2+3 = 5"}, {"ans*2", "ans*2 = 10"}, {"ans", "ans = 10"}}},
        {"after an assignment", ModeDecimal, {{"x = 7", "x = 7 = 7"}, {"ans+1", "ans+1 = 8"}}},
        {"a definition leaves it", ModeDecimal,
         {{"4", "4 = 4"}, {"f(t) = t+1", "f(t) = t+1 = t+1"}, {"ans", "ans = 4"}}},
        {"refused lines and headings leave it", ModeDecimal,
         {{"4", "4 = 4"}, {"1+", "<not parsed>"}, {"pi = 3", "<constant refused>"}, {"# total", "# total"},
          {"ans # still", "ans = 4  # still"}}},
        {"a function captures it when defined", ModeDecimal,
         {{"5", "5 = 5"}, {"g(t) = t*ans", "g(t) = t*ans = t*ans"}, {"6", "6 = 6"}, {"g(2)", "g(2) = 10"},
          {"ans", "ans = 10"}}},
        {"a user's own variable wins", ModeDecimal,
         {{"5", "5 = 5"}, {"ans = ans*20", "ans = ans*20 = 100"}, {"1", "1 = 1"}, {"ans", "ans = 100"}}},
        {"a user's own function wins", ModeDecimal,
         {{"5", "5 = 5"}, {"ans(t) = t+1", "ans(t) = t+1 = t+1"}, {"ans(1)", "ans(1) = 2"}, {"ans", "<not parsed>"}}},
        {"a parameter wins", ModeDecimal, {{"5", "5 = 5"}, {"h(ans) = ans*2", "h(ans) = ans*2 = ans*2"},
                                           {"h(3)", "h(3) = 6"}}},
        {"hexadecimal", ModeHexadecimal, {{"0xff", "0xff = 0xff"}, {"ans+1", "ans+0x1 = 0x100"}}},
        {"binary", ModeBinary, {{"5", "0b101 = 0b101"}, {"ans*2", "ans*0b10 = 0b1010"}}},
        // mixed: the answer keeps the notation its value has
        {"mixed", ModeMixed, {{"0x10", "0x10 = 0x10"}, {"ans", "ans = 0x10"}, {"ans+1", "ans+1 = 17"},
                              {"ans", "ans = 17"}}},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.pszName);
        SetDisplayMode(session.iMode);
        CSymbolTable symbols;
        for (const Step& step : session.vSteps) {
            SCOPED_TRACE(step.pszLine);
            EXPECT_EQ(Entered(symbols, step.pszLine), step.pszEntered);
        }
    }
}

// Only Enter moves it: the preview of a line shows the answer as it is.
TEST_F(NotesAndAnswer, ThePreviewNeitherMovesNorSeesAhead)
{
    CSymbolTable symbols;
    EXPECT_EQ(Entered(symbols, "3"), "3 = 3");
    LineTrees preview = PreviewLine(symbols, "40");
    preview = PreviewLine(symbols, "ans*2");
    ASSERT_NE(preview.m_pExpression, nullptr);
    EXPECT_EQ(FormatValue(preview.m_pExpression->Evaluate()), "6");
    EXPECT_EQ(Entered(symbols, "ans"), "ans = 3");
}
