#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "expr/TreeDescribe.h"

namespace
{

// One run of the calculator: lines are stored as Enter stores them.
class NameExpr : public ::testing::Test
{
protected:
    void Enter(const std::string& sLine) { ASSERT_TRUE(StoreLine(m_Symbols, sLine)) << sLine; }
    long double Value(const std::string& sLine) { return ValueOf(m_Symbols, sLine); }
    std::string StoredBody(const char* pszName)
    {
        const CFunctionDefinitionExpr* pDef = m_Symbols.FindFunction(pszName);
        return pDef ? Describe(pDef->m_pBody) : "<none>";
    }

    CSymbolTable m_Symbols;
};

// A binding names a parameter. The parameter answers it; a named number keeps
// the value it captured even when a binding has its name.
TEST_F(NameExpr, BindingsReachParametersOnly)
{
    CVar var("x");
    CNumberVar named(CValue(5.0L), "x");
    EXPECT_EQ(var.Evaluate().GetValue(), 0);
    EXPECT_EQ(var.EvaluateWith("x", CValue(7.0L)).GetValue(), 7);
    EXPECT_EQ(var.EvaluateWith("X", CValue(7.0L)).GetValue(), 0);
    EXPECT_EQ(named.EvaluateWith("x", CValue(7.0L)).GetValue(), 5);

    CNumber replacement(CValue(9.0L));
    for (const CExpr* pLeaf : {static_cast<const CExpr*>(&var), static_cast<const CExpr*>(&named)}) {
        CExpr* pOther = pLeaf->Substitute("y", &replacement);
        CExpr* pSame = pLeaf->Substitute("x", &replacement);
        EXPECT_EQ(Describe(pOther), Describe(pLeaf));
        EXPECT_EQ(Describe(pSame), pLeaf == &var ? "9" : "x=5");
        delete pOther;
        delete pSame;
    }
}

// A variable captured by one function is not the parameter of another function
// that happens to share its name and calls the first.
TEST_F(NameExpr, CapturedVariablesIgnoreParametersOfTheirName)
{
    Enter("y = 5");
    Enter("g(t) = t + y");
    Enter("f(y) = g(y) * 2");
    EXPECT_EQ(StoredBody("f"), "(* (+ y y=5) 2)");
    EXPECT_EQ(Value("f(1)"), 12);

    Enter("h(z) = f(z)");
    EXPECT_EQ(StoredBody("h"), "(* (+ z y=5) 2)");
    EXPECT_EQ(Value("h(1)"), 12);
}

// Variables hold values and functions hold copies, both taken when their line
// is entered; later lines never reach back into them.
TEST_F(NameExpr, CapturesByCopy)
{
    Enter("x = 2");
    Enter("y = x + 1");
    Enter("x = 10");
    EXPECT_EQ(Value("y"), 3);

    Enter("a = 1");
    Enter("f(x) = x + a");
    Enter("a = 5");
    EXPECT_EQ(Value("f(0)"), 1);

    Enter("g(x) = 2*x");
    Enter("h(x) = g(x) + 1");
    Enter("g(x) = 3*x");
    EXPECT_EQ(Value("h(1)"), 3);

    // the new f is built from the old one: no recursion
    Enter("f(x) = x + 1");
    Enter("f(x) = f(x) + 1");
    EXPECT_EQ(StoredBody("f"), "(+ (+ x 1) 1)");
    EXPECT_EQ(Value("f(0)"), 2);
}

// A call with a number argument folds to the function's value; with any other
// argument it is expanded into a copy of the body holding that argument.
TEST_F(NameExpr, SimplifyingACallFoldsOrExpands)
{
    Enter("f(x) = x + 1");
    Enter("g(x) = f(x) * 2");
    EXPECT_EQ(StoredBody("g"), "(* (+ x 1) 2)");
    EXPECT_EQ(Value("g(3)"), 8);

    Enter("s(x) = x^2");
    Enter("y = 2");
    EXPECT_EQ(Value("s(y + 1)"), 9);
    Enter("q(t) = s(t + 1) + s(3)");
    EXPECT_EQ(StoredBody("q"), "(+ (^ (+ t 1) 2) 9)");
    // a lone hexadecimal argument comes back with its notation
    Enter("id(x) = x");
    CExpr* pTree = ParseLine(m_Symbols, "id(0x10)");
    CExpr* pSimple = pTree->Simplify();
    EXPECT_EQ(Describe(pSimple), "16@hex");
    delete pSimple;
    delete pTree;
}

// Substitute keeps a call a call, with its own simplified copy of the definition,
// unless the argument becomes a number.
TEST_F(NameExpr, SubstitutingIntoACallKeepsTheCall)
{
    Enter("f(x) = x * 2");
    CExpr* pCall = new CCallExpr(new CVar("t"), m_Symbols.FindFunction("f")->CopySimplified());
    CVar other("u");
    CNumber three(CValue(3.0L));

    CExpr* pKept = pCall->Substitute("t", &other);
    EXPECT_EQ(Describe(pKept), "(call f u)");
    EXPECT_EQ(Describe(static_cast<CCallExpr*>(pKept)->m_pDef), "(def f x (* x 2))");
    EXPECT_EQ(pKept->EvaluateWith("u", CValue(4.0L)).GetValue(), 8);
    CExpr* pFolded = pCall->Substitute("t", &three);
    EXPECT_EQ(Describe(pFolded), "6");
    // the outer binding reaches the argument, never the body
    EXPECT_EQ(pCall->EvaluateWith("t", CValue(5.0L)).GetValue(), 10);
    EXPECT_EQ(pCall->EvaluateWith("x", CValue(5.0L)).GetValue(), 0);
    delete pCall;
    EXPECT_EQ(pKept->EvaluateWith("u", CValue(1.0L)).GetValue(), 2);
    delete pKept;
    delete pFolded;
}

// Assignment and definition nodes reduce to what they hold, without the name.
TEST_F(NameExpr, StatementsReduceToTheirExpression)
{
    Enter("k = 4");
    const struct
    {
        const char* pszLine;
        const char* pszSimple;
        double dValue;
    } rows[] = {
        {"z = k * 2 + 1", "9", 9},
        {"f(x) = x + 2 * k", "(+ x 8)", 8},  // the parameter is 0 outside a call
        {"f(x) = x + 1 + 2", "(+ (+ x 1) 2)", 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszLine);
        CExpr* pTree = ParseLine(m_Symbols, row.pszLine);
        ASSERT_NE(pTree, nullptr);
        CExpr* pSimple = pTree->Simplify();
        EXPECT_EQ(Describe(pSimple), row.pszSimple);
        EXPECT_EQ(pTree->Evaluate().GetValue(), (long double)row.dValue);
        delete pSimple;
        delete pTree;
    }
}

// Simplify, Clone and Substitute results share nothing with their sources:
// each survives the destruction of the other (the sanitizer build checks).
TEST_F(NameExpr, ResultsAreIndependentOfTheirSources)
{
    Enter("y = 3");
    Enter("f(x) = x * y");
    const std::string sLine = "g(x) = f(x + 1) + sin(x) - f(2) + y";
    const std::string sSimple = "(+ (- (+ (* (+ x 1) y=3) (sin x)) 6) y=3)";
    const std::function<CExpr*(const CExpr*, const CExpr*)> makers[] = {
        [](const CExpr* p, const CExpr*) { return p->Simplify(); },
        [](const CExpr* p, const CExpr*) { return p->Clone(); },
        [](const CExpr* p, const CExpr* pRepl) { return p->Substitute("x", pRepl); },
    };
    for (const auto& make : makers) {
        for (bool bSourceFirst : {true, false}) {
            CExpr* pSource = ParseLine(m_Symbols, sLine);
            CExpr* pReplacement = ParseLine(m_Symbols, "-y");
            ASSERT_NE(pSource, nullptr);
            CExpr* pResult = make(pSource, pReplacement);
            const std::string sResult = Describe(pResult);
            const long double ldResult = pResult->EvaluateWith("x", CValue(2.0L)).GetValue();
            if (bSourceFirst) {
                delete pSource;
                delete pReplacement;
                EXPECT_EQ(Describe(pResult), sResult);
                EXPECT_EQ(pResult->EvaluateWith("x", CValue(2.0L)).GetValue(), ldResult);
                delete pResult;
            } else {
                delete pResult;
                CExpr* pAgain = pSource->Simplify();
                EXPECT_EQ(Describe(pAgain), sSimple);
                delete pAgain;
                delete pSource;
                delete pReplacement;
            }
        }
    }
}

} // namespace
