#include "formats/MathmlWriter.h"

#include "formats/MathWriter.h"

namespace
{
const char s_szMinus[] = "<mo>&#x2212;</mo>";
const char s_szApply[] = "<mo>&#x2061;</mo>";   // function application, invisible

std::string Row(const std::string& sInner)
{
    return "<mrow>" + sInner + "</mrow>";
}

class CMathmlWriter : public CMathWriter
{
protected:
    std::string Number(const NumberText& number) override
    {
        std::string sDigits = number.m_iFace == FaceTypewriter ? "<mn mathvariant=\"monospace\">" : "<mn>";
        sDigits += XmlEscaped(number.m_sBody) + "</mn>";
        if (number.m_cSign == '-')
            return Row(s_szMinus + sDigits);
        if (number.m_cSign == '+')
            return Row("<mo>+</mo>" + sDigits);
        return sDigits;
    }

    // A one-character <mi> is italic by default; a longer one is upright
    // unless it says otherwise.
    std::string Name(const std::string& sName) override
    {
        if (sName.size() == 1)
            return "<mi>" + XmlEscaped(sName) + "</mi>";
        return "<mi mathvariant=\"italic\">" + XmlEscaped(sName) + "</mi>";
    }

    std::string Bracketed(const std::string& sInner) override
    {
        return Row("<mo>(</mo>" + sInner + "<mo>)</mo>");
    }

    std::string Infix(const std::string& sLeft, InfixSign iSign, const std::string& sRight) override
    {
        static const char* const s_Signs[SignCount] = {
            "<mo>+</mo>", s_szMinus, "<mo>&#x22C5;</mo>", "<mo>%</mo>", "<mo>//</mo>",
            "<mo>and</mo>", "<mo>or</mo>", "<mo>xor</mo>",
        };
        return Row(sLeft + s_Signs[iSign] + sRight);
    }

    std::string Fraction(const std::string& sNumerator, const std::string& sDenominator) override
    {
        return "<mfrac>" + sNumerator + sDenominator + "</mfrac>";
    }

    std::string Power(const std::string& sBase, bool, const std::string& sExponent) override
    {
        return "<msup>" + sBase + sExponent + "</msup>";
    }

    std::string Root(const std::string& sArgument) override
    {
        return "<msqrt>" + sArgument + "</msqrt>";
    }

    std::string Negation(const std::string& sOperand) override
    {
        return Row(s_szMinus + sOperand);
    }

    std::string Builtin(const FunctionName& name, const std::string& sArgument) override
    {
        const std::string sUpright = XmlEscaped(name.m_pszUpright);
        std::string sName = sUpright.size() == 1 ? "<mi mathvariant=\"normal\">" + sUpright + "</mi>"
                                                 : "<mi>" + sUpright + "</mi>";
        if (*name.m_pszBase)
            sName = "<msub>" + sName + "<mn>" + name.m_pszBase + "</mn></msub>";
        return Row(sName + s_szApply + sArgument);
    }

    std::string Call(const std::string& sName, const std::string& sArgument) override
    {
        return Row(Name(sName) + s_szApply + sArgument);
    }

    std::string Assignment(const std::string& sName, const std::string& sValue) override
    {
        return Row(Name(sName) + "<mo>=</mo>" + sValue);
    }

    std::string Definition(const std::string& sName, const std::string& sParam, const std::string& sBody) override
    {
        return Row(Name(sName) + s_szApply + Bracketed(Name(sParam)) + "<mo>=</mo>" + sBody);
    }
};
} // namespace

std::string XmlEscaped(const std::string& sText)
{
    std::string sOut;
    for (char c : sText) {
        switch (c) {
        case '&': sOut += "&amp;"; break;
        case '<': sOut += "&lt;"; break;
        case '>': sOut += "&gt;"; break;
        case '"': sOut += "&quot;"; break;
        case '\'': sOut += "&#39;"; break;
        default: sOut += c; break;
        }
    }
    return sOut;
}

std::string MathmlOf(const CExpr& tree)
{
    CMathmlWriter writer;
    return writer.Write(tree);
}

std::string MathmlLine(const CExpr& expression, const CExpr& result)
{
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>" + MathmlOf(expression)
         + "<mo>=</mo>" + MathmlOf(result) + "</mrow></math>";
}
