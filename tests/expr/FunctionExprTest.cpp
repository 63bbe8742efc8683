/*
 * Checks the one-operand nodes, the named functions and negation, against the value operations
 * they apply. A table gives the class, printed name and operation, and each row is evaluated,
 * folded, substituted into and cloned, with the sources deleted before the results are examined. A
 * separate test follows the sign of zero through negation, which an equality check cannot see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "expr/TreeDescribe.h"
#include "language/NameExpr.h"

namespace
{

struct FunctionRow
{
    const char* pszName;
    std::function<CExpr*(CExpr*)> make;
    CValue (*op)(const CValue&);
};

// A class cannot be passed as an ordinary argument, so the macro writes the factory lambda for
// each row; it is undefined again right after the table.
#define ROW(Class, pszName, Op) {pszName, [](CExpr* p) -> CExpr* { return new Class(p); }, Op}
const FunctionRow g_Functions[] = {
    ROW(CSinExpr, "sin", Sin),       ROW(CCosExpr, "cos", Cos),       ROW(CTanExpr, "tan", Tan),
    ROW(CSindExpr, "sind", Sind),    ROW(CCosdExpr, "cosd", Cosd),    ROW(CTandExpr, "tand", Tand),
    ROW(CAsinExpr, "asin", Asin),    ROW(CAcosExpr, "acos", Acos),    ROW(CAtanExpr, "atan", Atan),
    ROW(CSqrtExpr, "sqrt", Sqrt),    ROW(CLnExpr, "ln", Ln),          ROW(CLogExpr, "log", Log),
    ROW(CLog2Expr, "log2", Log2),    ROW(CLog16Expr, "log16", Log16), ROW(CCeilExpr, "ceil", Ceil),
    ROW(CFloorExpr, "floor", Floor), ROW(CRoundExpr, "round", Round),
    ROW(CNegateExpr, "neg", Negate),
};
#undef ROW

// Each one-operand class applies its own operation, folds a number argument
// into a number, keeps its class around anything else, and clones to its class.
TEST(FunctionExpr, EachClassKeepsItsOperationNameAndClass)
{
    // Lies within the domain of every row: asin and acos need at most 1, ln more than 0. It is
    // exact in binary, so it prints as 0.375, and its hexadecimal notation shows whether a result
    // wrongly inherits the notation of its argument.
    const CValue x(0.375L, Hexadecimal);
    for (const FunctionRow& row : g_Functions) {
        SCOPED_TRACE(row.pszName);
        const long double ldExpected = row.op(x).GetValue();
        CExpr* pConstant = row.make(new CNumber(x));
        CExpr* pOpen = row.make(new CVar("x"));
        // A node that is no CFunctionExpr has no function name to compare here and must bind one
        // step looser, at 7 instead of 8.
        if (const CFunctionExpr* pFunction = dynamic_cast<const CFunctionExpr*>(pConstant)) {
            EXPECT_EQ(pFunction->m_sName, row.pszName);
            EXPECT_EQ(pFunction->Precedence(), 8);
        } else {
            EXPECT_EQ(pConstant->Precedence(), 7);
        }
        EXPECT_EQ(pConstant->Evaluate().GetValue(), ldExpected);
        EXPECT_EQ(pConstant->Evaluate().GetNotation(), Decimal);
        EXPECT_EQ(pOpen->EvaluateWith("x", x).GetValue(), ldExpected);

        // On the stack, so the substituted tree must hold a copy and not this node.
        CNumber replacement(x);
        CExpr* pFolded = pConstant->Simplify();
        CExpr* pSubstituted = pOpen->Substitute("x", &replacement);
        CExpr* pKept = pOpen->Simplify();
        CExpr* pClone = pConstant->Clone();
        delete pConstant;
        delete pOpen;
        // Folding and substituting a number end alike: one CNumber with the computed value, in
        // Decimal although the argument was hexadecimal.
        for (CExpr* pNumber : {pFolded, pSubstituted}) {
            ASSERT_NE(dynamic_cast<CNumber*>(pNumber), nullptr);
            EXPECT_EQ(pNumber->Evaluate().GetValue(), ldExpected);
            EXPECT_EQ(pNumber->Evaluate().GetNotation(), Decimal);
        }
        EXPECT_EQ(Describe(pKept), std::string("(") + row.pszName + " x)");
        // Clone does not fold, so the argument keeps both its node and its notation.
        EXPECT_EQ(Describe(pClone), std::string("(") + row.pszName + " 0.375@hex)");
        for (CExpr* p : {pFolded, pSubstituted, pKept, pClone})
            delete p;
    }
}

TEST(FunctionExpr, NegationOfZeroIsNegativeZero)
{
    // 0.0 == -0.0 holds, so the sign bit is tested instead of the value. Computing 0 - x would
    // give positive zero and fail here, and folding has to carry the sign over as well.
    CNegateExpr negation(new CNumber(CValue(0.0L)));
    EXPECT_TRUE(std::signbit(negation.Evaluate().GetValue()));
    CExpr* pFolded = negation.Simplify();
    EXPECT_TRUE(std::signbit(pFolded->Evaluate().GetValue()));
    delete pFolded;
}

} // namespace
