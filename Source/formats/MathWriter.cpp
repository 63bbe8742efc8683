/*
 * Walks an expression tree and drives the hooks of a subclass, so that each math language shares
 * one set of decisions on brackets, fractions, powers and radicals. Write starts the walk; a Visit
 * opens a piece, lets the operands write themselves through Accept or Operand, and closes it.
 * Hooks and walk append to the same m_sOut, so the order of the calls is the order of the markup.
 * Offsets into m_sOut tell Raise and EndNegation where an operand began.
 */
#include "formats/MathWriter.h"

#include <cassert>
#include <typeindex>
#include <typeinfo>

#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "expr/TypesetBrackets.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"

// Only the first character counts as a sign; an exponent's sign stays in the body. "-0x1F" gives
// '-', "0x1F" and FaceTypewriter; empty text gives no sign, an empty body and FaceWord.
NumberText SplitNumberText(const std::string& sText)
{
    NumberText number;
    number.m_cSign = 0;
    std::size_t iStart = 0;
    if (!sText.empty() && (sText[0] == '-' || sText[0] == '+')) {
        number.m_cSign = sText[0];
        iStart = 1;
    }
    number.m_sBody = sText.substr(iStart);
    const std::string& sBody = number.m_sBody;
    // Tested before the plain digits, because "0x1F" starts with a digit too.
    if (sBody.size() > 1 && sBody[0] == '0' && (sBody[1] == 'x' || sBody[1] == 'b'))
        number.m_iFace = FaceTypewriter;
    else if (!sBody.empty() && sBody[0] >= '0' && sBody[0] <= '9')
        number.m_iFace = FaceDecimal;
    else
        number.m_iFace = FaceWord;   // NaN, infinity, denormal
    return number;
}

// The match is exact, case included. A miss returns a null m_pszTyped, which the caller must test,
// but m_pszBase is then "" and can still be read.
FunctionName FunctionNameOf(const std::string& sTyped)
{
    // The degree functions keep their d: sind is not sin.
    static const FunctionName s_Names[] = {
        {"sin", "sin", "", true},     {"cos", "cos", "", true},     {"tan", "tan", "", true},
        {"sind", "sind", "", false},  {"cosd", "cosd", "", false},  {"tand", "tand", "", false},
        {"asin", "asin", "", false},  {"acos", "acos", "", false},  {"atan", "atan", "", false},
        {"ln", "ln", "", true},       {"log", "log", "", true},     {"log2", "log", "2", true},
        {"log16", "log", "16", true}, {"ceil", "ceil", "", false},  {"floor", "floor", "", false},
        {"round", "round", "", false},
    };
    for (const FunctionName& name : s_Names)
        if (sTyped == name.m_pszTyped)
            return name;
    return {nullptr, nullptr, "", false};
}

std::string CMathWriter::Write(const CExpr& tree)
{
    m_sOut.clear();
    tree.Accept(*this);
    // m_sOut is a member, so without the move it would be copied. The clear above makes the writer
    // usable again afterwards.
    return std::move(m_sOut);
}

// An operand whose precedence equals iMinPrec stays bare; a caller that wants brackets there must
// pass a higher minimum.
void CMathWriter::Operand(const CExpr* pExpr, int iMinPrec)
{
    const bool bBracketed = pExpr->Precedence() < iMinPrec;
    if (bBracketed)
        BeginBrackets();
    pExpr->Accept(*this);
    if (bBracketed)
        EndBrackets();
}

void CMathWriter::Visit(const CNumber& number)
{
    Number(SplitNumberText(FormatValue(number.GetValue())));
}

// A named number shows its name, never its value.
void CMathWriter::Visit(const CNumberVar& named)
{
    Name(named.m_sName);
}

// Shares the Name hook with CNumberVar, so a subclass cannot tell the two apart.
void CMathWriter::Visit(const CVar& parameter)
{
    Name(parameter.m_sName);
}

namespace
{
// Indexed by InfixSign: the order must follow the enum, and a new operator needs an entry in both.
const std::type_index s_SignClasses[SignCount] = {
    typeid(CAddExpr), typeid(CSubExpr), typeid(CMulExpr), typeid(CModExpr),
    typeid(CDivFloorExpr), typeid(CAndExpr), typeid(COrExpr), typeid(CXorExpr),
};
} // namespace

void CMathWriter::Visit(const CBinaryExpr& binary)
{
    // The bar already separates the operands, so they skip Operand and get no brackets: (a + b) /
    // c has a bare a + b on top.
    if (dynamic_cast<const CDivExpr*>(&binary)) {
        BeginFraction();
        binary.m_pLeft->Accept(*this);
        FractionBar();
        binary.m_pRight->Accept(*this);
        EndFraction();
        return;
    }
    if (const CPowerExpr* pPower = dynamic_cast<const CPowerExpr*>(&binary)) {
        BeginPower();
        // Taken after BeginPower, so that the offset marks the base itself and not the opening
        // markup.
        const std::size_t iBaseStart = m_sOut.size();
        Operand(pPower->m_pLeft, pPower->BaseMinimum());
        // This repeats the test inside Operand to report whether brackets were written; the two
        // must stay the same.
        Raise(iBaseStart, pPower->m_pLeft->Precedence() < pPower->BaseMinimum());
        Operand(pPower->m_pRight, TypesetMinimum::Exponent);
        EndPower();
        return;
    }
    const std::type_index type(typeid(binary));
    int iSign = 0;
    while (iSign < SignCount && s_SignClasses[iSign] != type)
        ++iSign;
    assert(iSign < SignCount && "an operator class without a sign");
    // Where assert is compiled out, an unlisted class is written as a plus, which keeps iSign
    // inside a subclass's table of signs.
    if (iSign == SignCount)
        iSign = SignPlus;
    const int iPrec = binary.Precedence();
    BeginInfix();
    // Each side has its own minimum, since a - (b - c) needs brackets that (a - b) - c can do
    // without.
    Operand(binary.m_pLeft, TypesetMinimum::LeftOperand(iPrec));
    Sign(static_cast<InfixSign>(iSign));
    Operand(binary.m_pRight, TypesetMinimum::RightOperand(iPrec));
    EndInfix();
}

void CMathWriter::Visit(const CNegateExpr& negation)
{
    BeginNegation();
    const std::size_t iOperandStart = m_sOut.size();
    Operand(negation.m_pArg, TypesetMinimum::Negated);
    EndNegation(iOperandStart);
}

void CMathWriter::Visit(const CFunctionExpr& function)
{
    // The radical encloses its argument, so no brackets are asked for. This must come before the
    // name look-up, which has no entry for a root.
    if (dynamic_cast<const CSqrtExpr*>(&function)) {
        BeginRoot();
        function.m_pArg->Accept(*this);
        EndRoot();
        return;
    }
    FunctionName name = FunctionNameOf(function.m_sName);
    // Both pointers borrow the node's own string, which lives as long as the tree being walked.
    if (!name.m_pszTyped)
        name.m_pszTyped = name.m_pszUpright = function.m_sName.c_str();
    BeginBuiltin(name);
    Operand(function.m_pArg, TypesetMinimum::FunctionArgument);
    EndBuiltin();
}

// The call shows the name and the argument; the definition it carries is not shown.
void CMathWriter::Visit(const CCallExpr& call)
{
    BeginCall(call.m_sName);
    Operand(call.m_pArg, TypesetMinimum::FunctionArgument);
    EndCall();
}

void CMathWriter::Visit(const CAssignExpr& assignment)
{
    BeginAssignment(assignment.m_sName);
    Operand(assignment.m_pExpr, TypesetMinimum::LabelledValue);
    EndAssignment();
}

// The parameter goes to the hook as a string, not as a node, so the hook has to write it.
void CMathWriter::Visit(const CFunctionDefinitionExpr& definition)
{
    BeginDefinition(definition.m_sName, definition.m_sParam);
    Operand(definition.m_pBody, TypesetMinimum::LabelledValue);
    EndDefinition();
}
