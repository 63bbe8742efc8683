// The one-line text form of every node, in the syntax the parser reads back.
#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"

std::string CExpr::ToStringParen(const std::string& sText, int iMinPrec) const
{
    return Precedence() < iMinPrec ? "(" + sText + ")" : sText;
}

namespace
{
// Appends the operand's text, in parentheses when its Precedence() is below
// iMinPrec. Texts are appended where they go rather than joined from copies:
// a line's text is written once per line at least.
void AppendOperand(std::string& sText, const CExpr& operand, int iMinPrec)
{
    if (operand.Precedence() < iMinPrec) {
        sText += '(';
        sText += operand.ToString();
        sText += ')';
    } else {
        sText += operand.ToString();
    }
}

// Left operand, operator, right operand, each operand bracketed below its minimum.
std::string Infix(const CBinaryExpr& expr, const char* pszOperator, int iLeftMin, int iRightMin)
{
    std::string sText;
    if (expr.m_pLeft->Precedence() < iLeftMin)
        AppendOperand(sText, *expr.m_pLeft, iLeftMin);
    else
        sText = expr.m_pLeft->ToString();  // taken over, not copied
    sText += pszOperator;
    AppendOperand(sText, *expr.m_pRight, iRightMin);
    return sText;
}
}

std::string CNumber::ToString() const
{
    return FormatValue(m_Value);
}

std::string CVar::ToString() const
{
    return m_sName;
}

std::string CNumberVar::ToString() const
{
    return m_sName;
}

std::string CAssignExpr::ToString() const
{
    std::string sText = m_sName;
    sText += " = ";
    sText += m_pExpr->ToString();
    return sText;
}

std::string CFunctionDefinitionExpr::ToString() const
{
    std::string sText = m_sName;
    sText += '(';
    sText += m_sParam;
    sText += ") = ";
    sText += m_pBody->ToString();
    return sText;
}

std::string CNegateExpr::ToString() const
{
    std::string sText = "-";
    AppendOperand(sText, *m_pArg, Precedence());
    return sText;
}

std::string CFunctionExpr::ToString() const
{
    std::string sText = m_sName;
    sText += '(';
    sText += m_pArg->ToString();
    sText += ')';
    return sText;
}

// a+(b+c) and a*(b/c) mean the same as a+b+c and a*b/c, so sums and products
// leave a right operand of their own level bare; the other operators do not.
std::string COrExpr::ToString() const { return Infix(*this, " or ", Precedence(), Precedence() + 1); }
std::string CXorExpr::ToString() const { return Infix(*this, " xor ", Precedence(), Precedence() + 1); }
std::string CAndExpr::ToString() const { return Infix(*this, " and ", Precedence(), Precedence() + 1); }
std::string CAddExpr::ToString() const { return Infix(*this, "+", Precedence(), Precedence()); }
std::string CSubExpr::ToString() const { return Infix(*this, "-", Precedence(), Precedence() + 1); }
std::string CDivExpr::ToString() const { return Infix(*this, "/", Precedence(), Precedence() + 1); }
std::string CModExpr::ToString() const { return Infix(*this, "%", Precedence(), Precedence() + 1); }
std::string CDivFloorExpr::ToString() const { return Infix(*this, "//", Precedence(), Precedence() + 1); }
std::string CPowerExpr::ToString() const { return Infix(*this, "^", BaseMinimum(), Precedence() + 1); }

std::string CMulExpr::ToString() const
{
    // a*b%c reads back as (a*b)%c, a different value: a remainder or floor
    // division on the right keeps its brackets. Only a product can be either,
    // which spares the casts for every other operand.
    const bool bRegroups = m_pRight->Precedence() == PrecProduct
                        && (dynamic_cast<const CModExpr*>(m_pRight) != nullptr
                            || dynamic_cast<const CDivFloorExpr*>(m_pRight) != nullptr);
    return Infix(*this, "*", Precedence(), bRegroups ? Precedence() + 1 : Precedence());
}
