#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "expr/Expr.h"
#include "expr/TreeLimits.h"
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
            switch (line.m_iStatus) {
            case EntryNotParsed: return "<not parsed>";
            case EntryConstantRefused: return "<constant refused>";
            case EntryTooDeep: return "<too deep>";
            case EntryTooLarge: return "<too large>";
            default: return "<functions full>";
            }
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

// Lines refused at the tree limits say which limit, and change nothing either.
TEST_F(LineEvaluation, LimitRefusalsSayWhich)
{
    std::string sSum = "1";  // 2,001 terms nest 2,001 levels deep
    for (int i = 0; i < 2000; ++i)
        sSum += "+1";
    const SessionRow rows[] = {
        {"x = 1", "x = 1 = 1"},
        {"f(t) = t*t", "f(t) = t*t = t*t"},
        {"g(t) = f(f(t))", "g(t) = f(f(t)) = t*t*t*t"},
    };
    RunSession(this, &LineEvaluation::Enter, rows, std::size(rows));
    // each body squares the last: i holds 2^8 factors, j would hold 2^16
    ASSERT_EQ(Enter("h(t) = g(g(t))").substr(0, 17), "h(t) = g(g(t)) = ");
    ASSERT_EQ(Enter("i(t) = h(h(t))").substr(0, 17), "i(t) = h(h(t)) = ");
    EXPECT_EQ(Enter("x = " + sSum), "<too deep>");
    EXPECT_EQ(Enter("j(t) = i(i(t))"), "<too large>");
    EXPECT_EQ(Preview(sSum), "<none>");
    EXPECT_EQ(Stored("x"), "1");
    EXPECT_EQ(m_Symbols.FindFunction("j"), nullptr);
}

// The stored functions share one budget of nodes: a definition that would
// pass it is refused, and replacing a function gives back what it held.
TEST_F(LineEvaluation, StoredFunctionsShareABudget)
{
    // five sums of 1,000 terms: 9,999 nodes, 10,000 under the definition node
    std::string sBody;
    for (int iGroup = 0; iGroup < 5; ++iGroup) {
        sBody += iGroup ? "+(t" : "(t";
        for (int i = 1; i < 1000; ++i)
            sBody += "+t";
        sBody += ")";
    }
    const int iCount = static_cast<int>(g_llMaxFunctionNodes / g_iMaxTreeNodes);
    for (int i = 0; i < iCount; ++i)
        ASSERT_EQ(EnterLine(m_Symbols, "g" + std::to_string(i) + "(t) = " + sBody).m_iStatus, EntryAccepted) << i;
    EXPECT_EQ(m_Symbols.GetFunctionNodes(), g_llMaxFunctionNodes);
    EXPECT_EQ(Enter("h(t) = t+1"), "<functions full>");
    EXPECT_EQ(Enter("x = 6*7"), "x = 6*7 = 42");  // other lines go on
    EXPECT_EQ(Enter("g0(t) = t"), "g0(t) = t = t");
    EXPECT_EQ(Enter("h(t) = t+1"), "h(t) = t+1 = t+1");
    EXPECT_EQ(m_Symbols.GetFunctionNodes(), g_llMaxFunctionNodes - g_iMaxTreeNodes + 2 + 4);
    EXPECT_EQ(Enter("pi(t) = t"), "<constant refused>");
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
