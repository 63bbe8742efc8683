// The one-line text form of every node, in the syntax the parser reads back.
#include <string_view>

#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"

std::string CExpr::ToString() const
{
    std::string sText;
    AppendText(sText);
    return sText;
}

std::string CExpr::ToStringParen(const std::string& sText, int iMinPrec) const
{
    return Precedence() < iMinPrec ? "(" + sText + ")" : sText;
}

namespace
{
// The operand's text, in parentheses when its Precedence() is below iMinPrec.
void AppendOperand(std::string& sText, const CExpr& operand, int iMinPrec)
{
    if (operand.Precedence() < iMinPrec) {
        sText += '(';
        operand.AppendText(sText);
        sText += ')';
    } else {
        operand.AppendText(sText);
    }
}

// Left operand, operator, right operand, each operand bracketed below its minimum.
void AppendInfix(std::string& sText, const CBinaryExpr& expr, std::string_view sOperator, int iLeftMin,
                 int iRightMin)
{
    AppendOperand(sText, *expr.m_pLeft, iLeftMin);
    sText += sOperator;
    AppendOperand(sText, *expr.m_pRight, iRightMin);
}
}

void CNumber::AppendText(std::string& sText) const
{
    AppendValue(sText, GetValue());
}

void CVar::AppendText(std::string& sText) const
{
    sText += m_sName;
}

void CNumberVar::AppendText(std::string& sText) const
{
    sText += m_sName;
}

void CAssignExpr::AppendText(std::string& sText) const
{
    sText += m_sName;
    sText += " = ";
    m_pExpr->AppendText(sText);
}

void CFunctionDefinitionExpr::AppendText(std::string& sText) const
{
    sText += m_sName;
    sText += '(';
    sText += m_sParam;
    sText += ") = ";
    m_pBody->AppendText(sText);
}

void CNegateExpr::AppendText(std::string& sText) const
{
    sText += '-';
    AppendOperand(sText, *m_pArg, Precedence());
}

void CFunctionExpr::AppendText(std::string& sText) const
{
    sText += m_sName;
    sText += '(';
    m_pArg->AppendText(sText);
    sText += ')';
}

// a+(b+c) and a*(b/c) mean the same as a+b+c and a*b/c, so sums and products
// leave a right operand of their own level bare; the other operators do not.
void COrExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, " or ", Precedence(), Precedence() + 1); }
void CXorExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, " xor ", Precedence(), Precedence() + 1); }
void CAndExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, " and ", Precedence(), Precedence() + 1); }
void CAddExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, "+", Precedence(), Precedence()); }
void CSubExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, "-", Precedence(), Precedence() + 1); }
void CDivExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, "/", Precedence(), Precedence() + 1); }
void CModExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, "%", Precedence(), Precedence() + 1); }
void CDivFloorExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, "//", Precedence(), Precedence() + 1); }
void CPowerExpr::AppendText(std::string& sText) const { AppendInfix(sText, *this, "^", BaseMinimum(), Precedence() + 1); }

void CMulExpr::AppendText(std::string& sText) const
{
    // a*b%c reads back as (a*b)%c, a different value: a remainder or floor
    // division on the right keeps its brackets. Only a product can be either,
    // which spares the casts for every other operand.
    const bool bRegroups = m_pRight->Precedence() == PrecProduct
                        && (dynamic_cast<const CModExpr*>(m_pRight) != nullptr
                            || dynamic_cast<const CDivFloorExpr*>(m_pRight) != nullptr);
    AppendInfix(sText, *this, "*", Precedence(), bRegroups ? Precedence() + 1 : Precedence());
}
