#include <gtest/gtest.h>

#include "expr/TreeDescribe.h"

namespace
{

TEST(SymbolTable, StartsWithPiAndAShortE)
{
    CSymbolTable symbols;
    const CExpr* pPi = symbols.FindConstant("pi");
    const CExpr* pE = symbols.FindConstant("e");
    ASSERT_NE(pPi, nullptr);
    ASSERT_NE(pE, nullptr);
    // the doubles nearest these decimals, widened: not the extended-precision constants
    EXPECT_EQ(pPi->Evaluate().GetValue(), (long double)3.141592653589793);
    EXPECT_EQ(pE->Evaluate().GetValue(), (long double)2.718281828459);
    EXPECT_EQ(pPi->Evaluate().GetNotation(), Decimal);
    EXPECT_EQ(Describe(pPi), "pi=3.141592654");
    EXPECT_EQ(symbols.FindVariable("pi"), nullptr);
    EXPECT_EQ(symbols.FindConstant("PI"), nullptr);
    EXPECT_EQ(symbols.FindFunction("e"), nullptr);
}

// A constant's name is refused and the offered node stays the caller's.
TEST(SymbolTable, RefusesConstantNames)
{
    CSymbolTable symbols;
    CNumberVar* pVar = new CNumberVar(CValue(3.0L), "pi");
    EXPECT_FALSE(symbols.SetVariable("pi", pVar));
    delete pVar;
    CFunctionDefinitionExpr* pDef = new CFunctionDefinitionExpr(new CVar("x"), "e", "x");
    EXPECT_FALSE(symbols.DefineFunction(pDef));
    delete pDef;
    EXPECT_EQ(symbols.FindVariable("pi"), nullptr);
    EXPECT_EQ(symbols.FindFunction("e"), nullptr);
    EXPECT_EQ(symbols.FindConstant("pi")->Evaluate().GetValue(), (long double)3.141592653589793);

    // the same through lines: both parse, neither is stored
    EXPECT_FALSE(StoreLine(symbols, "pi = 3"));
    EXPECT_FALSE(StoreLine(symbols, "e(x) = x"));
    EXPECT_EQ(ValueOf(symbols, "e"), (long double)2.718281828459);
}

// Storing a name again destroys its old node (the sanitizer build catches a leak
// or a double destruction); a variable and a function may share a name.
TEST(SymbolTable, ReplacesWhatANameHeld)
{
    CSymbolTable symbols;
    EXPECT_TRUE(symbols.SetVariable("x", new CNumberVar(CValue(1.0L), "x")));
    EXPECT_TRUE(symbols.SetVariable("x", new CNumberVar(CValue(2.0L), "x")));
    EXPECT_EQ(symbols.FindVariable("x")->Evaluate().GetValue(), 2);

    EXPECT_TRUE(symbols.DefineFunction(new CFunctionDefinitionExpr(new CVar("t"), "x", "t")));
    EXPECT_TRUE(symbols.DefineFunction(new CFunctionDefinitionExpr(new CNumber(CValue(7.0L)), "x", "t")));
    EXPECT_EQ(Describe(symbols.FindFunction("x")), "(def x t 7)");
    EXPECT_EQ(symbols.FindVariable("x")->Evaluate().GetValue(), 2);

    // the variable x stays stored, but the name means the function
    EXPECT_TRUE(StoreLine(symbols, "x = 5"));
    EXPECT_EQ(symbols.FindVariable("x")->Evaluate().GetValue(), 5);
    EXPECT_EQ(ParseLine(symbols, "x"), nullptr);
    EXPECT_EQ(ValueOf(symbols, "x(1)"), 7);
}

// An assigned bare hexadecimal literal keeps its notation in the table.
TEST(SymbolTable, StoredValuesKeepTheirNotation)
{
    CSymbolTable symbols;
    ASSERT_TRUE(StoreLine(symbols, "x = 0x10"));
    ASSERT_TRUE(StoreLine(symbols, "y = 0x10 + 0"));
    EXPECT_EQ(symbols.FindVariable("x")->Evaluate().GetNotation(), Hexadecimal);
    EXPECT_EQ(symbols.FindVariable("y")->Evaluate().GetNotation(), Decimal);
}

} // namespace
