/*
 * Spells the pieces of the CMathWriter walk as MathML elements and wraps finished trees or notes
 * in a math element. A Begin hook opens an element and its End hook closes it, so an operand ends
 * up as one element. The walk relies on that because mfrac and msup tell their children apart only
 * by position. Names, number bodies and notes pass through XmlEscaped before they join the markup.
 */
#include "formats/MathmlWriter.h"

#include "formats/MathWriter.h"

namespace
{
// Serves signed numbers, subtraction and negation alike, so the three minus signs look the same.
const char s_szMinus[] = "<mo>&#x2212;</mo>";
const char s_szApply[] = "<mo>&#x2061;</mo>";   // function application, invisible

class CMathmlWriter : public CMathWriter
{
protected:
    void Number(const NumberText& number) override
    {
        // A signed number needs a row around it: -5 is an operator and a number, and as the base
        // of a power they would count as two children of msup.
        if (number.m_cSign)
            m_sOut += number.m_cSign == '-' ? std::string("<mrow>") + s_szMinus : "<mrow><mo>+</mo>";
        m_sOut += number.m_iFace == FaceTypewriter ? "<mn mathvariant=\"monospace\">" : "<mn>";
        m_sOut += XmlEscaped(number.m_sBody) + "</mn>";
        if (number.m_cSign)
            m_sOut += "</mrow>";
    }

    // A one-character <mi> is italic by default; a longer one is upright
    // unless it says otherwise.
    void Name(const std::string& sName) override
    {
        // The size is in bytes, so a single letter of several UTF-8 bytes takes the second form,
        // which is italic as well.
        m_sOut += sName.size() == 1 ? "<mi>" : "<mi mathvariant=\"italic\">";
        m_sOut += XmlEscaped(sName) + "</mi>";
    }

    void BeginBrackets() override { m_sOut += "<mrow><mo>(</mo>"; }
    void EndBrackets() override { m_sOut += "<mo>)</mo></mrow>"; }

    void BeginInfix() override { m_sOut += "<mrow>"; }
    void Sign(InfixSign iSign) override
    {
        // In the order of InfixSign, which indexes it.
        static const char* const s_Signs[SignCount] = {
            "<mo>+</mo>", s_szMinus, "<mo>&#x22C5;</mo>", "<mo>%</mo>", "<mo>//</mo>",
            "<mo>and</mo>", "<mo>or</mo>", "<mo>xor</mo>",
        };
        m_sOut += s_Signs[iSign];
    }
    void EndInfix() override { m_sOut += "</mrow>"; }

    void BeginFraction() override { m_sOut += "<mfrac>"; }
    // Nothing to write: mfrac takes its first child as the numerator and its second as the
    // denominator.
    void FractionBar() override {}
    void EndFraction() override { m_sOut += "</mfrac>"; }

    void BeginPower() override { m_sOut += "<msup>"; }
    // The base is already a single element, bracketed or not, so msup needs neither the offset nor
    // the flag.
    void Raise(std::size_t, bool) override {}
    void EndPower() override { m_sOut += "</msup>"; }

    void BeginRoot() override { m_sOut += "<msqrt>"; }
    void EndRoot() override { m_sOut += "</msqrt>"; }

    void BeginNegation() override { m_sOut += std::string("<mrow>") + s_szMinus; }
    void EndNegation(std::size_t) override { m_sOut += "</mrow>"; }

    void BeginBuiltin(const FunctionName& name) override
    {
        m_sOut += "<mrow>";
        // For log2 the msub holds "log" and the base 2; sin has an empty base and gets the name
        // alone.
        if (*name.m_pszBase)
            m_sOut += "<msub>";
        const std::string sUpright = XmlEscaped(name.m_pszUpright);
        // A one-character mi would turn italic by default. The names in the table are longer, so
        // this serves a name that is missing from it.
        m_sOut += (sUpright.size() == 1 ? "<mi mathvariant=\"normal\">" : "<mi>") + sUpright + "</mi>";
        // The base is not escaped: it comes from the table in FunctionNameOf and is empty or
        // digits.
        if (*name.m_pszBase)
            m_sOut += std::string("<mn>") + name.m_pszBase + "</mn></msub>";
        m_sOut += s_szApply;
    }
    void EndBuiltin() override { m_sOut += "</mrow>"; }

    void BeginCall(const std::string& sName) override
    {
        m_sOut += "<mrow>";
        Name(sName);
        m_sOut += s_szApply;
    }
    void EndCall() override { m_sOut += "</mrow>"; }

    void BeginAssignment(const std::string& sName) override
    {
        m_sOut += "<mrow>";
        Name(sName);
        m_sOut += "<mo>=</mo>";
    }
    void EndAssignment() override { m_sOut += "</mrow>"; }

    void BeginDefinition(const std::string& sName, const std::string& sParam) override
    {
        m_sOut += "<mrow>";
        Name(sName);
        m_sOut += s_szApply;
        // The brackets are written here unconditionally, because the parameter does not pass
        // through Operand: f(x) = has them even around a single name.
        BeginBrackets();
        Name(sParam);
        EndBrackets();
        m_sOut += "<mo>=</mo>";
    }
    void EndDefinition() override { m_sOut += "</mrow>"; }
};
} // namespace

// One pass over the input, so the ampersand of a reference just added is not escaped again. Bytes
// of multi-byte UTF-8 characters never equal these five and pass unchanged.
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

// A writer of its own for each call, so the two trees of a line share no state.
std::string MathmlOf(const CExpr& tree)
{
    CMathmlWriter writer;
    return writer.Write(tree);
}

std::string MathmlLine(const CExpr& expression, const CExpr& result, const std::string& sNote)
{
    // Stays empty without a note, so that neither the space nor an empty text element follows the
    // result.
    std::string sNoted;
    if (!sNote.empty())
        sNoted = "<mspace width=\"2em\"></mspace><mtext>" + XmlEscaped(sNote) + "</mtext>";
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>" + MathmlOf(expression)
         + "<mo>=</mo>" + MathmlOf(result) + sNoted + "</mrow></math>";
}

std::string MathmlHeading(const std::string& sNote)
{
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mtext>" + XmlEscaped(sNote)
         + "</mtext></math>";
}
