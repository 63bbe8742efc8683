#pragma once

#include <string>

#include "expr/Expr.h"

// The signs of the operators drawn between their operands.
enum InfixSign
{
    SignPlus, SignMinus, SignTimes, SignRemainder, SignFloorDivide, SignAnd, SignOr, SignXor,
    SignCount
};

// How a number's text is set: digits and point (with an exponent part),
// the digits of a hexadecimal or binary literal, or a word such as NaN.
enum NumberFace
{
    FaceDecimal, FaceTypewriter, FaceWord
};

// The text of FormatValue taken apart: a leading sign, then the rest.
struct NumberText
{
    char m_cSign;           // '-', '+' or 0
    std::string m_sBody;
    int m_iFace;            // NumberFace
};

NumberText SplitNumberText(const std::string& sText);

// A built-in function's name as it is typeset: an upright name, a base set
// below it (log2 is log with the base 2), and whether LaTeX has an operator
// of that name (\sin, \ln). A name missing from the table is set upright whole.
struct FunctionName
{
    const char* m_pszTyped;
    const char* m_pszUpright;
    const char* m_pszBase;      // empty for none
    bool m_bLatexOperator;
};

FunctionName FunctionNameOf(const std::string& sTyped);

// Writes a tree in a math language. The walk makes the decisions the window's
// layout makes (which operands are bracketed, what is a fraction, a power or a
// radical, how each number reads in the current display mode); a subclass
// spells each piece. The markup is written front to back into one string,
// each hook appending its part and the walk writing the operands between the
// hooks, so that a tree nested 2,000 levels deep costs no copy of its parts.
// Every piece's markup is one unit of its language (one group, one element),
// so that a parent may place it anywhere.
class CMathWriter : private CExprVisitor
{
public:
    // The markup of the whole tree.
    std::string Write(const CExpr& tree);

protected:
    virtual void Number(const NumberText& number) = 0;
    // A variable, a constant or a parameter.
    virtual void Name(const std::string& sName) = 0;
    virtual void BeginBrackets() = 0;
    virtual void EndBrackets() = 0;
    // Left operand, Sign, right operand.
    virtual void BeginInfix() = 0;
    virtual void Sign(InfixSign iSign) = 0;
    virtual void EndInfix() = 0;
    // Numerator, FractionBar, denominator.
    virtual void BeginFraction() = 0;
    virtual void FractionBar() = 0;
    virtual void EndFraction() = 0;
    // Base, Raise, exponent. The base was written from iBaseStart on, in
    // brackets when bBaseBracketed.
    virtual void BeginPower() = 0;
    virtual void Raise(std::size_t iBaseStart, bool bBaseBracketed) = 0;
    virtual void EndPower() = 0;
    virtual void BeginRoot() = 0;
    virtual void EndRoot() = 0;
    // The operand was written from iOperandStart on.
    virtual void BeginNegation() = 0;
    virtual void EndNegation(std::size_t iOperandStart) = 0;
    // The argument comes between, bracketed as the window brackets it.
    virtual void BeginBuiltin(const FunctionName& name) = 0;
    virtual void EndBuiltin() = 0;
    virtual void BeginCall(const std::string& sName) = 0;
    virtual void EndCall() = 0;
    // The value or the body comes between.
    virtual void BeginAssignment(const std::string& sName) = 0;
    virtual void EndAssignment() = 0;
    virtual void BeginDefinition(const std::string& sName, const std::string& sParam) = 0;
    virtual void EndDefinition() = 0;

    std::string m_sOut;     // the markup written so far

private:
    // Writes pExpr, bracketed when it binds looser than iMinPrec.
    void Operand(const CExpr* pExpr, int iMinPrec);

    void Visit(const CNumber& number) override;
    void Visit(const CNumberVar& named) override;
    void Visit(const CVar& parameter) override;
    void Visit(const CBinaryExpr& binary) override;
    void Visit(const CNegateExpr& negation) override;
    void Visit(const CFunctionExpr& function) override;
    void Visit(const CCallExpr& call) override;
    void Visit(const CAssignExpr& assignment) override;
    void Visit(const CFunctionDefinitionExpr& definition) override;
};
