#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "expr/Expr.h"
#include "language/LineEvaluation.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"

namespace
{
// One run of the calculator: lines entered in order share the table.
class LineEvaluation : public ::testing::Test
{
public:
    void TearDown() override { SetDisplayMode(ModeDecimal); }

    // "expression = result" as the export writes it, or the status when refused.
    std::string Enter(const std::string& sLine)
    {
        const EnteredLine line = EnterLine(m_Symbols, sLine);
        if (line.m_iStatus != EntryAccepted) {
            EXPECT_EQ(line.m_pExpression, nullptr);
            EXPECT_EQ(line.m_pResult, nullptr);
            return line.m_iStatus == EntryNotParsed ? "<not parsed>" : "<constant refused>";
        }
        return line.m_pExpression->ToString() + " = " + line.m_pResult->ToString();
    }

    // "expression = simplified" as the preview shows it, or "<none>".
    std::string Preview(const std::string& sLine)
    {
        const LineTrees preview = PreviewLine(m_Symbols, CommasToPoints(sLine));
        if (!preview.m_pExpression) {
            EXPECT_EQ(preview.m_pResult, nullptr);
            return "<none>";
        }
        return preview.m_pExpression->ToString() + " = " + preview.m_pResult->ToString();
    }

    std::string Stored(const char* pszName)
    {
        CExpr* pNode = m_Symbols.FindVariable(pszName);
        return pNode ? FormatValue(pNode->Evaluate()) : "<none>";
    }

    CSymbolTable m_Symbols;
};

struct SessionRow { const char* sLine; const char* sExpected; };

void RunSession(LineEvaluation* pTest, std::string (LineEvaluation::*pEnter)(const std::string&),
                const SessionRow* pRows, size_t iCount)
{
    for (size_t i = 0; i < iCount; ++i) {
        SCOPED_TRACE(pRows[i].sLine);
        EXPECT_EQ((pTest->*pEnter)(pRows[i].sLine), pRows[i].sExpected);
    }
}
}

// Assignments store values, definitions store folded bodies, expressions are
// evaluated; later lines see what earlier lines stored.
TEST_F(LineEvaluation, SessionStoresAndEvaluates)
{
    EXPECT_EQ(Enter("x = 2+3"), "x = 2+3 = 5");
    EXPECT_EQ(Stored("x"), "5");
    EXPECT_EQ(Enter("x*2"), "x*2 = 10");
    EXPECT_EQ(Enter("f(x) = x*2+3*4"), "f(x) = x*2+3*4 = x*2+12");
    EXPECT_EQ(m_Symbols.FindFunction("f")->m_pBody->ToString(), "x*2+12");
    EXPECT_EQ(Enter("f(3)"), "f(3) = 18");
    EXPECT_EQ(Enter("y = x + 1"), "y = x+1 = 6");
    EXPECT_EQ(Enter("x = 10"), "x = 10 = 10");
    EXPECT_EQ(Stored("y"), "6");                       // a variable holds a value, not a formula
    EXPECT_EQ(Enter("1.5*2"), "1.5*2 = 3");
    EXPECT_EQ(Enter("1/0"), "1/0 = +infinity");
}

// Lines that do not parse and names of constants change nothing.
TEST_F(LineEvaluation, FailuresLeaveTheTableAlone)
{
    const SessionRow rows[] = {
        {"x = 1", "x = 1 = 1"},
        {"", "<not parsed>"},
        {"2 3", "<not parsed>"},
        {"x = ", "<not parsed>"},
        {"1,5", "<not parsed>"},                       // the caller turns commas into points
        {"pi = 3", "<constant refused>"},
        {"e(x) = x", "<constant refused>"},
        {"pi", "pi = 3.141592654"},
        {"e", "e = 2.718281828"},
        {"x", "x = 1"},
    };
    RunSession(this, &LineEvaluation::Enter, rows, std::size(rows));
    EXPECT_EQ(m_Symbols.FindFunction("e"), nullptr);
    EXPECT_EQ(m_Symbols.FindVariable("pi"), nullptr);
}

// A NUL inside the line must not cut it into a shorter line that parses.
TEST_F(LineEvaluation, EmbeddedNulFailsTheLine)
{
    EXPECT_EQ(Enter(std::string("1+1\0+", 5)), "<not parsed>");
    EXPECT_EQ(Enter(std::string("x = 2\0 3", 8)), "<not parsed>");
    EXPECT_EQ(Stored("x"), "<none>");
}

// An assigned literal keeps its notation; any computation drops it.
TEST_F(LineEvaluation, AssignedLiteralKeepsItsNotation)
{
    SetDisplayMode(ModeMixed);
    EXPECT_EQ(Enter("x = 0x10"), "x = 0x10 = 0x10");
    EXPECT_EQ(Enter("x"), "x = 0x10");
    EXPECT_EQ(Enter("x + 0"), "x+0 = 16");
    EXPECT_EQ(Enter("-0x10"), "-0x10 = -16");
}

// A function captures values and definitions when it is defined.
TEST_F(LineEvaluation, FunctionsCaptureAtDefinition)
{
    const SessionRow rows[] = {
        {"a = 1", "a = 1 = 1"},
        {"f(x) = x + a", "f(x) = x+a = x+a"},    // a named number stays named
        {"a = 5", "a = 5 = 5"},
        {"f(0)", "f(0) = 1"},
        {"g(x) = f(x) * 2", "g(x) = f(x)*2 = (x+a)*2"},
        {"g(3)", "g(3) = 8"},
        {"f(x) = f(x) + 1", "f(x) = f(x)+1 = x+a+1"},
        {"f(0)", "f(0) = 2"},
        {"g(3)", "g(3) = 8"},
    };
    RunSession(this, &LineEvaluation::Enter, rows, std::size(rows));
}

// The preview shows the typed tree and its simplified form, and stores nothing.
TEST_F(LineEvaluation, PreviewStoresNothing)
{
    ASSERT_EQ(Enter("a = 2"), "a = 2 = 2");
    const SessionRow rows[] = {
        {"y = a+3*4", "y = a+3*4 = 14"},
        {"f(x) = x*2+3*4", "f(x) = x*2+3*4 = x*2+12"},
        {"1,5*2", "1.5*2 = 3"},                        // commas are points
        {"y", "<none>"},                               // nothing was stored
        {"f(1)", "<none>"},
        {"2 3", "<none>"},
    };
    RunSession(this, &LineEvaluation::Preview, rows, std::size(rows));
    EXPECT_EQ(Preview(std::string("1+1\0+", 5)), "<none>");
}
