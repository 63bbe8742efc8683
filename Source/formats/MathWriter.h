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
// spells each piece from the markup of its parts. Every piece's markup is one
// unit of its language (one group, one element), so that a parent may place it
// anywhere.
class CMathWriter : private CExprVisitor
{
public:
    // The markup of the whole tree.
    std::string Write(const CExpr& tree);

protected:
    virtual std::string Number(const NumberText& number) = 0;
    // A variable, a constant or a parameter.
    virtual std::string Name(const std::string& sName) = 0;
    virtual std::string Bracketed(const std::string& sInner) = 0;
    virtual std::string Infix(const std::string& sLeft, InfixSign iSign, const std::string& sRight) = 0;
    virtual std::string Fraction(const std::string& sNumerator, const std::string& sDenominator) = 0;
    // bBaseBracketed: sBase is already in brackets.
    virtual std::string Power(const std::string& sBase, bool bBaseBracketed, const std::string& sExponent) = 0;
    virtual std::string Root(const std::string& sArgument) = 0;
    virtual std::string Negation(const std::string& sOperand) = 0;
    // sArgument comes bracketed as the window brackets it.
    virtual std::string Builtin(const FunctionName& name, const std::string& sArgument) = 0;
    virtual std::string Call(const std::string& sName, const std::string& sArgument) = 0;
    virtual std::string Assignment(const std::string& sName, const std::string& sValue) = 0;
    virtual std::string Definition(const std::string& sName, const std::string& sParam, const std::string& sBody) = 0;

private:
    // The markup of pExpr, bracketed when it binds looser than iMinPrec.
    std::string Operand(const CExpr* pExpr, int iMinPrec);

    void Visit(const CNumber& number) override;
    void Visit(const CNumberVar& named) override;
    void Visit(const CVar& parameter) override;
    void Visit(const CBinaryExpr& binary) override;
    void Visit(const CNegateExpr& negation) override;
    void Visit(const CFunctionExpr& function) override;
    void Visit(const CCallExpr& call) override;
    void Visit(const CAssignExpr& assignment) override;
    void Visit(const CFunctionDefinitionExpr& definition) override;

    std::string m_sOut;     // the markup of the node visited last
};
