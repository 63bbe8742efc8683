#include "formats/LatexWriter.h"

#include "formats/MathWriter.h"

namespace
{
// Text inside \mathit, \mathrm and \operatorname: the characters that TeX
// reads as commands or groups get a backslash. Names are letters, digits and
// "_", but the others cost nothing to keep right.
std::string Escaped(const std::string& sText)
{
    std::string sOut;
    for (char c : sText) {
        switch (c) {
        case '_': case '%': case '#': case '&': case '$': case '{': case '}':
            sOut += '\\';
            sOut += c;
            break;
        case '\\': sOut += "\\backslash "; break;
        case '^': sOut += "\\hat{}"; break;
        case '~': sOut += "\\sim "; break;
        default: sOut += c; break;
        }
    }
    return sOut;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class CLatexWriter : public CMathWriter
{
protected:
    std::string Number(const NumberText& number) override
    {
        std::string sOut;
        if (number.m_cSign)
            sOut += number.m_cSign;
        switch (number.m_iFace) {
        case FaceTypewriter:
            return sOut + "\\mathtt{" + number.m_sBody + "}";
        case FaceWord:
            return sOut + "\\mathrm{" + Escaped(number.m_sBody) + "}";
        default:
            break;
        }
        // 1.5e-007: the e upright and the exponent's sign braced, so that it
        // reads as part of the number and not as an operator with its spaces.
        for (char c : number.m_sBody) {
            if (c == 'e')
                sOut += "\\mathrm{e}";
            else if (c == '-' || c == '+')
                sOut += std::string("{") + c + "}";
            else
                sOut += c;
        }
        return sOut;
    }

    // A one-letter name is italic in math already; a longer one would read as
    // a product of letters.
    std::string Name(const std::string& sName) override
    {
        if (sName.size() == 1 && IsAsciiLetter(sName[0]))
            return sName;
        return "\\mathit{" + Escaped(sName) + "}";
    }

    std::string Bracketed(const std::string& sInner) override
    {
        return "\\left(" + sInner + "\\right)";
    }

    std::string Infix(const std::string& sLeft, InfixSign iSign, const std::string& sRight) override
    {
        static const char* const s_Signs[SignCount] = {
            "+", "-", "\\cdot", "\\%", "//",
            "\\mathbin{\\mathrm{and}}", "\\mathbin{\\mathrm{or}}", "\\mathbin{\\mathrm{xor}}",
        };
        return sLeft + " " + s_Signs[iSign] + " " + sRight;
    }

    std::string Fraction(const std::string& sNumerator, const std::string& sDenominator) override
    {
        return "\\frac{" + sNumerator + "}{" + sDenominator + "}";
    }

    // The base is braced whole, so that 12.5^2 raises the 2 over the number
    // and not over its last digit; a bracketed base is one group already.
    std::string Power(const std::string& sBase, bool bBaseBracketed, const std::string& sExponent) override
    {
        const bool bBare = bBaseBracketed || sBase.size() == 1;
        return (bBare ? sBase : "{" + sBase + "}") + "^{" + sExponent + "}";
    }

    std::string Root(const std::string& sArgument) override
    {
        return "\\sqrt{" + sArgument + "}";
    }

    // After an ordinary atom TeX takes "-" for a subtraction, so an operand
    // that starts with its own sign is braced: -{-2}.
    std::string Negation(const std::string& sOperand) override
    {
        if (!sOperand.empty() && (sOperand[0] == '-' || sOperand[0] == '+'))
            return "-{" + sOperand + "}";
        return "-" + sOperand;
    }

    std::string Builtin(const FunctionName& name, const std::string& sArgument) override
    {
        std::string sOut = name.m_bLatexOperator ? std::string("\\") + name.m_pszUpright
                                                 : "\\operatorname{" + Escaped(name.m_pszUpright) + "}";
        if (*name.m_pszBase)
            sOut += std::string("_{") + name.m_pszBase + "}";
        return sOut + sArgument;
    }

    std::string Call(const std::string& sName, const std::string& sArgument) override
    {
        return Name(sName) + sArgument;
    }

    std::string Assignment(const std::string& sName, const std::string& sValue) override
    {
        return Name(sName) + " = " + sValue;
    }

    std::string Definition(const std::string& sName, const std::string& sParam, const std::string& sBody) override
    {
        return Name(sName) + "(" + Name(sParam) + ") = " + sBody;
    }
};
} // namespace

std::string LatexOf(const CExpr& tree)
{
    CLatexWriter writer;
    return writer.Write(tree);
}

std::string LatexLine(const CExpr& expression, const CExpr& result)
{
    return LatexOf(expression) + " = " + LatexOf(result);
}
