#include "speech/SpokenForm.h"

#include <typeinfo>
#include <vector>

#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"

namespace
{
// A part that the drawing sets apart without brackets of its own (a fraction's
// numerator and denominator, an exponent, a radicand) or brackets always (an
// argument) is spoken bare when it is one unit: a number, a name, a function
// of a unit or of a bracketed group, or the negation of one. Anything looser
// is spoken in brackets, or "1 over x plus 1" could be either tree.
const int c_iGroupMinimum = PrecNegate;

// Spoken digits are taken in groups of four, counted from the point.
const unsigned c_iDigitGroup = 4;

struct FunctionWords
{
    const char* m_pszName;
    const char* m_pszWords;
};

// The built-in functions as they are said; a function missing here is said by its name.
const FunctionWords c_Functions[] = {
    {CSqrtExpr::c_pszName, "square root of"},
    {CSinExpr::c_pszName, "sine of"},
    {CCosExpr::c_pszName, "cosine of"},
    {CTanExpr::c_pszName, "tangent of"},
    {CSindExpr::c_pszName, "sine in degrees of"},
    {CCosdExpr::c_pszName, "cosine in degrees of"},
    {CTandExpr::c_pszName, "tangent in degrees of"},
    {CAsinExpr::c_pszName, "arc sine of"},
    {CAcosExpr::c_pszName, "arc cosine of"},
    {CAtanExpr::c_pszName, "arc tangent of"},
    {CLnExpr::c_pszName, "natural log of"},
    {CLogExpr::c_pszName, "log base 10 of"},
    {CLog2Expr::c_pszName, "log base 2 of"},
    {CLog16Expr::c_pszName, "log base 16 of"},
    {CCeilExpr::c_pszName, "ceiling of"},
    {CFloorExpr::c_pszName, "floor of"},
    {CRoundExpr::c_pszName, "round of"},
};

struct OperatorWords
{
    const std::type_info& m_Type;
    const char* m_pszWords;
};

// The operators drawn between their operands; fractions and powers have their own shapes.
const OperatorWords c_Operators[] = {
    {typeid(CAddExpr), "plus"},
    {typeid(CSubExpr), "minus"},
    {typeid(CMulExpr), "times"},
    {typeid(CDivFloorExpr), "floor divided by"},
    {typeid(CModExpr), "modulo"},
    {typeid(CAndExpr), "bitwise and"},
    {typeid(COrExpr), "bitwise or"},
    {typeid(CXorExpr), "bitwise exclusive or"},
};

// The words of a built-in function, or null when it has none.
const char* WordsOfFunction(const std::string& sName)
{
    for (const FunctionWords& function : c_Functions)
        if (sName == function.m_pszName)
            return function.m_pszWords;
    return nullptr;
}

const char* WordsOfOperator(const CBinaryExpr& binary)
{
    for (const OperatorWords& op : c_Operators)
        if (typeid(binary) == op.m_Type)
            return op.m_pszWords;
    return "with";  // no operator reaches this; a new one without words still reads
}

// "squared" or "cubed" for an exponent that is the number 2 or 3, else null.
// Only a number leaf counts: a named number is said by its name.
const char* PowerWord(const CExpr* pExponent)
{
    const CNumber* pNumber = dynamic_cast<const CNumber*>(pExponent);
    if (!pNumber)
        return nullptr;
    const long double ldValue = pNumber->GetValue().GetValue();
    if (ldValue == 2.0L)
        return "squared";
    if (ldValue == 3.0L)
        return "cubed";
    return nullptr;
}

// Hexadecimal and binary digits one by one, a comma between groups of four,
// so that a long run can be followed: "F F", "1, 0 0 0 0 point 1".
std::string SpellDigits(const std::string& sDigits)
{
    const size_t iPoint = sDigits.find('.');
    std::vector<std::string> vGroups;
    SplitGroups(sDigits.substr(0, iPoint), vGroups, c_iDigitGroup);
    const size_t iIntegerGroups = vGroups.size();
    if (iPoint != std::string::npos)
        for (size_t i = iPoint + 1; i < sDigits.size(); i += c_iDigitGroup)
            vGroups.push_back(sDigits.substr(i, c_iDigitGroup));

    std::string sWords;
    for (size_t iGroup = 0; iGroup < vGroups.size(); ++iGroup) {
        if (iGroup == iIntegerGroups)
            sWords += " point ";
        else if (iGroup > 0)
            sWords += ", ";
        const std::string& sGroup = vGroups[iGroup];
        for (size_t i = 0; i < sGroup.size(); ++i) {
            if (i > 0)
                sWords += ' ';
            // capitals are read as letters; done by hand, as the locale must not decide it
            const char c = sGroup[i];
            sWords += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return sWords;
}

// Walks a tree once, appending to one text, so a long line costs its length.
class CSpokenForm : public CExprVisitor
{
public:
    void Visit(const CNumber& number) override { Say(SpeakNumber(FormatValue(number.GetValue()))); }
    void Visit(const CNumberVar& named) override { Say(named.m_sName); }
    void Visit(const CVar& parameter) override { Say(parameter.m_sName); }
    void Visit(const CBinaryExpr& binary) override;
    void Visit(const CNegateExpr& negation) override
    {
        Say("negative");
        Part(negation.m_pArg, negation.Precedence());
    }
    void Visit(const CFunctionExpr& function) override
    {
        if (const char* pszWords = WordsOfFunction(function.m_sName)) {
            Say(pszWords);
        } else {
            Say(function.m_sName);
            Say("of");
        }
        Part(function.m_pArg, c_iGroupMinimum);
    }
    void Visit(const CCallExpr& call) override
    {
        Say(call.m_sName);
        Say("of");
        Part(call.m_pArg, c_iGroupMinimum);
    }
    void Visit(const CAssignExpr& assignment) override
    {
        Say(assignment.m_sName);
        Say("is");
        Part(assignment.m_pExpr, PrecOr);  // as drawn after "x = "
    }
    void Visit(const CFunctionDefinitionExpr& definition) override
    {
        Say(definition.m_sName);
        Say("of");
        Say(definition.m_sParam);
        Say("is defined as");
        Part(definition.m_pBody, PrecOr);
    }

    std::string m_sWords;

private:
    // Words in place, with no string made on the way: the walk recurses once
    // per level, and its frames must stay small.
    void Say(const char* pszWords)
    {
        if (!m_sWords.empty())
            m_sWords += ' ';
        m_sWords += pszWords;
    }
    void Say(const std::string& sWords) { Say(sWords.c_str()); }

    // A child in brackets when its precedence is below the minimum of its place.
    void Part(const CExpr* pChild, int iMinPrec)
    {
        const bool bBracket = pChild->Precedence() < iMinPrec;
        if (bBracket)
            Say("open bracket");
        pChild->Accept(*this);
        if (bBracket)
            Say("close bracket");
    }
};

void CSpokenForm::Visit(const CBinaryExpr& binary)
{
    if (typeid(binary) == typeid(CDivExpr)) {
        Part(binary.m_pLeft, c_iGroupMinimum);
        Say("over");
        Part(binary.m_pRight, c_iGroupMinimum);
    } else if (const CPowerExpr* pPower = dynamic_cast<const CPowerExpr*>(&binary)) {
        // the base is bracketed exactly where the drawing brackets it
        Part(pPower->m_pLeft, pPower->BaseMinimum());
        if (const char* pszWord = PowerWord(pPower->m_pRight)) {
            Say(pszWord);
        } else {
            Say("to the power");
            Part(pPower->m_pRight, c_iGroupMinimum);
        }
    } else {
        // as drawn: a right operand of the same level is bracketed, a+(b+c) included
        const int iPrec = binary.Precedence();
        Part(binary.m_pLeft, iPrec);
        Say(WordsOfOperator(binary));
        Part(binary.m_pRight, iPrec + 1);
    }
}
} // namespace

std::string SpeakTree(const CExpr& tree)
{
    CSpokenForm spoken;
    tree.Accept(spoken);
    return spoken.m_sWords;
}

std::string SpeakLine(const CExpr& expression, const CExpr& result, bool bInvalid)
{
    std::string sWords = SpeakTree(expression);
    sWords += ", equals ";
    sWords += SpeakTree(result);
    if (bInvalid)
        sWords += ", line does not parse";
    return sWords;
}

std::string SpeakNumber(const std::string& sText)
{
    std::string sWords;
    std::string sRest = sText;
    if (!sRest.empty() && (sRest[0] == '-' || sRest[0] == '+')) {
        sWords = sRest[0] == '-' ? "negative " : "positive ";
        sRest.erase(0, 1);
    }
    if (sRest == "NaN")
        return sWords + "not a number";
    if (sRest == "infinity" || sRest == "denormal")
        return sWords + sRest;
    if (sRest.compare(0, 2, "0x") == 0)
        return sWords + "hex " + SpellDigits(sRest.substr(2));
    if (sRest.compare(0, 2, "0b") == 0)
        return sWords + "binary " + SpellDigits(sRest.substr(2));

    // Decimal digits are left to the reader, which says them as a number;
    // the exponent ("e+020") is said in words, without its padding zeros.
    const size_t iExponent = sRest.find('e');
    if (iExponent == std::string::npos)
        return sWords + sRest;
    sWords += sRest.substr(0, iExponent);
    sWords += " times 10 to the power ";
    size_t iDigit = iExponent + 1;
    if (iDigit < sRest.size() && (sRest[iDigit] == '-' || sRest[iDigit] == '+')) {
        if (sRest[iDigit] == '-')
            sWords += "negative ";
        ++iDigit;
    }
    while (iDigit + 1 < sRest.size() && sRest[iDigit] == '0')
        ++iDigit;
    return sWords + sRest.substr(iDigit);
}
