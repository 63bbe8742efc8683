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

bool IsSign(char c)
{
    return c == '-' || c == '+';
}

class CLatexWriter : public CMathWriter
{
protected:
    void Number(const NumberText& number) override
    {
        if (number.m_cSign)
            m_sOut += number.m_cSign;
        switch (number.m_iFace) {
        case FaceTypewriter:
            m_sOut += "\\mathtt{" + number.m_sBody + "}";
            return;
        case FaceWord:
            m_sOut += "\\mathrm{" + Escaped(number.m_sBody) + "}";
            return;
        default:
            break;
        }
        // 1.5e-007: the e upright and the exponent's sign braced, so that it
        // reads as part of the number and not as an operator with its spaces.
        for (char c : number.m_sBody) {
            if (c == 'e')
                m_sOut += "\\mathrm{e}";
            else if (IsSign(c))
                m_sOut += std::string("{") + c + "}";
            else
                m_sOut += c;
        }
    }

    // A one-letter name is italic in math already; a longer one would read as
    // a product of letters.
    void Name(const std::string& sName) override
    {
        if (sName.size() == 1 && IsAsciiLetter(sName[0]))
            m_sOut += sName;
        else
            m_sOut += "\\mathit{" + Escaped(sName) + "}";
    }

    void BeginBrackets() override { m_sOut += "\\left("; }
    void EndBrackets() override { m_sOut += "\\right)"; }

    void BeginInfix() override {}
    void Sign(InfixSign iSign) override
    {
        static const char* const s_Signs[SignCount] = {
            " + ", " - ", " \\cdot ", " \\% ", " // ",
            " \\mathbin{\\mathrm{and}} ", " \\mathbin{\\mathrm{or}} ", " \\mathbin{\\mathrm{xor}} ",
        };
        m_sOut += s_Signs[iSign];
    }
    void EndInfix() override {}

    void BeginFraction() override { m_sOut += "\\frac{"; }
    void FractionBar() override { m_sOut += "}{"; }
    void EndFraction() override { m_sOut += "}"; }

    // The base is braced whole, so that 12.5^2 raises the 2 over the number
    // and not over its last digit; a bracketed base is one group already.
    void BeginPower() override {}
    void Raise(std::size_t iBaseStart, bool bBaseBracketed) override
    {
        if (!bBaseBracketed && m_sOut.size() - iBaseStart > 1) {
            m_sOut.insert(iBaseStart, 1, '{');
            m_sOut += '}';
        }
        m_sOut += "^{";
    }
    void EndPower() override { m_sOut += "}"; }

    void BeginRoot() override { m_sOut += "\\sqrt{"; }
    void EndRoot() override { m_sOut += "}"; }

    // After an ordinary atom TeX takes "-" for a subtraction, so an operand
    // that starts with its own sign is braced: -{-2}.
    void BeginNegation() override { m_sOut += "-"; }
    void EndNegation(std::size_t iOperandStart) override
    {
        if (iOperandStart < m_sOut.size() && IsSign(m_sOut[iOperandStart])) {
            m_sOut.insert(iOperandStart, 1, '{');
            m_sOut += '}';
        }
    }

    void BeginBuiltin(const FunctionName& name) override
    {
        if (name.m_bLatexOperator)
            m_sOut += std::string("\\") + name.m_pszUpright;
        else
            m_sOut += "\\operatorname{" + Escaped(name.m_pszUpright) + "}";
        if (*name.m_pszBase)
            m_sOut += std::string("_{") + name.m_pszBase + "}";
    }
    void EndBuiltin() override {}

    void BeginCall(const std::string& sName) override { Name(sName); }
    void EndCall() override {}

    void BeginAssignment(const std::string& sName) override
    {
        Name(sName);
        m_sOut += " = ";
    }
    void EndAssignment() override {}

    void BeginDefinition(const std::string& sName, const std::string& sParam) override
    {
        Name(sName);
        m_sOut += "(";
        Name(sParam);
        m_sOut += ") = ";
    }
    void EndDefinition() override {}
};
} // namespace

std::string LatexOf(const CExpr& tree)
{
    CLatexWriter writer;
    return writer.Write(tree);
}

std::string LatexLine(const CExpr& expression, const CExpr& result, const std::string& sNote)
{
    std::string sLine = LatexOf(expression) + " = " + LatexOf(result);
    if (!sNote.empty())
        sLine += "\\qquad\\text{" + LatexText(sNote) + "}";
    return sLine;
}

std::string LatexHeading(const std::string& sNote)
{
    return "\\text{" + LatexText(sNote) + "}";
}

std::string LatexText(const std::string& sText)
{
    std::string sOut;
    for (char c : sText) {
        switch (c) {
        case '\\': sOut += "\\textbackslash{}"; break;
        case '^': sOut += "\\textasciicircum{}"; break;
        case '~': sOut += "\\textasciitilde{}"; break;
        case '#': case '$': case '%': case '&': case '_': case '{': case '}':
            sOut += '\\';
            sOut += c;
            break;
        default: sOut += c; break;
        }
    }
    return sOut;
}
