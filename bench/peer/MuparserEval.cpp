// muparser-eval: the yardstick of bench/eval-100k.sh. It reads lines of the
// calculator's language, parses and evaluates each once with muparser, and
// prints "line = result" with ten significant digits, as quorvel-eval does.
//
// What muparser lacks is added the way the calculator reads it:
// - a comma in a number is a decimal point;
// - "x = expr" assigns; "f(t) = body" defines a one-parameter function, whose
//   body a parser of its own holds, called through muparser's user data;
// - 0x and 0b literals, %, //, and, xor, or (on the low 32 bits), pi, e,
//   log (base 10), log16, sind, cosd, tand, ceil, floor, round;
// - unary minus binds tighter than ^ (-2^2 is 4).
// What stays muparser's own: numbers are doubles, so a tenth digit may differ
// now and then; ^ groups from the right (2^3^2 is 512, the calculator says 64);
// a function body sees its parameter and the variables assigned before it, by
// their values at the call, and no other user function. A line muparser rejects
// is reported on standard error and skipped.
#include <muParser.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace
{
// The calculator's bitwise operands: truncated to int64 (anything outside it,
// NaN included, counts as -2^63), then the low 32 bits.
std::uint32_t Low32Bits(double d)
{
    std::int64_t i = INT64_MIN;
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        i = static_cast<std::int64_t>(d);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(i));
}

double And(double a, double b) { return Low32Bits(a) & Low32Bits(b); }
double Or(double a, double b) { return Low32Bits(a) | Low32Bits(b); }
double Xor(double a, double b) { return Low32Bits(a) ^ Low32Bits(b); }
double Mod(double a, double b) { return std::fmod(a, b); }
double DivFloor(double a, double b) { return std::floor(a / b); }
double Negate(double a) { return -a; }
double Log10(double a) { return std::log10(a); }
double Log16(double a) { return std::log10(a) / 1.2041199826559248; }
double Ceil(double a) { return std::ceil(a); }
double Floor(double a) { return std::floor(a); }
double Round(double a) { return std::floor(a + 0.5); }
double Sind(double a) { return std::sin(a * 3.141592653589793 / 180); }
double Cosd(double a) { return std::cos(a * 3.141592653589793 / 180); }
double Tand(double a) { return std::tan(a * 3.141592653589793 / 180); }

// Hexadecimal (0x) and binary (0b) literals, tried before muparser's own numbers.
int ReadRadixLiteral(const char* pszText, int* piPos, double* pdValue)
{
    if (pszText[0] != '0' || (pszText[1] != 'x' && pszText[1] != 'b'))
        return 0;
    char* pszEnd = nullptr;
    const unsigned long long ullValue = std::strtoull(pszText + 2, &pszEnd, pszText[1] == 'x' ? 16 : 2);
    if (pszEnd == pszText + 2)
        return 0;
    *piPos += static_cast<int>(pszEnd - pszText);
    *pdValue = static_cast<double>(ullValue);
    return 1;
}

// The operators, functions and constants every parser of the run knows.
void AddLanguage(mu::Parser& parser)
{
    parser.AddValIdent(ReadRadixLiteral);
    parser.DefineOprt("%", Mod, mu::prMUL_DIV);
    parser.DefineOprt("//", DivFloor, mu::prMUL_DIV);
    parser.DefineOprt("and", And, 3);   // looser than + and -; or the loosest
    parser.DefineOprt("xor", Xor, 2);
    parser.DefineOprt("or", Or, 1);
    parser.ClearInfixOprt();
    parser.DefineInfixOprt("-", Negate, mu::prPOW + 1);
    parser.DefineConst("pi", 3.14159265358979323846);
    parser.DefineConst("e", 2.71828182845904523536);
    parser.DefineFun("log", Log10);
    parser.DefineFun("log16", Log16);
    parser.DefineFun("ceil", Ceil);
    parser.DefineFun("floor", Floor);
    parser.DefineFun("round", Round);
    parser.DefineFun("sind", Sind);
    parser.DefineFun("cosd", Cosd);
    parser.DefineFun("tand", Tand);
}

// Ten significant digits, exponents of at least three digits, and the
// calculator's words for infinities and NaN.
std::string Format(double d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d < 0 ? "-infinity" : "+infinity";
    char szText[40];
    std::snprintf(szText, sizeof szText, "%.10g", d);
    std::string sText = szText;
    const std::size_t iExp = sText.find('e');
    if (iExp != std::string::npos && sText.size() - iExp - 2 < 3)
        sText.insert(iExp + 2, 3 - (sText.size() - iExp - 2), '0');
    return sText;
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The end of the name that starts at iPos (after blanks), or iPos when none does.
std::size_t SkipName(const std::string& sLine, std::size_t& iPos)
{
    while (iPos < sLine.size() && (sLine[iPos] == ' ' || sLine[iPos] == '\t'))
        ++iPos;
    std::size_t iEnd = iPos;
    if (iEnd < sLine.size() && IsNameStart(sLine[iEnd]))
        while (iEnd < sLine.size() && IsNameChar(sLine[iEnd]))
            ++iEnd;
    return iEnd;
}

// Whether the text from iPos on, after blanks, starts with c; iPos moves past it.
bool Take(const std::string& sLine, std::size_t& iPos, char c)
{
    while (iPos < sLine.size() && (sLine[iPos] == ' ' || sLine[iPos] == '\t'))
        ++iPos;
    if (iPos < sLine.size() && sLine[iPos] == c && !(c == '=' && iPos + 1 < sLine.size() && sLine[iPos + 1] == '=')) {
        ++iPos;
        return true;
    }
    return false;
}

class CUserFunction
{
public:
    mu::Parser m_Body;
    std::string m_sParam;
    std::string m_sBody;
    double m_dParam = 0;
    std::size_t m_iVariablesKnown = 0;   // how many of the run's variables m_Body has

    static double Call(void* pFunction, double dArg)
    {
        CUserFunction* pSelf = static_cast<CUserFunction*>(pFunction);
        pSelf->m_dParam = dArg;
        return pSelf->m_Body.Eval();
    }
};

class CPeerSession
{
public:
    CPeerSession() { AddLanguage(m_Parser); }

    void Run(std::istream& in, const char* pszInput)
    {
        std::string sLine;
        long iLine = 0;
        while (std::getline(in, sLine)) {
            ++iLine;
            if (sLine.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            try {
                RunLine(sLine);
            } catch (mu::Parser::exception_type& error) {
                std::fprintf(stderr, "muparser-eval: %s:%ld: %s\n", pszInput, iLine, error.GetMsg().c_str());
            }
        }
    }

private:
    // Statement := name "=" Expr | name "(" name ")" "=" Expr | Expr
    void RunLine(std::string sLine)
    {
        for (char& c : sLine)
            if (c == ',')
                c = '.';
        std::size_t iPos = 0;
        const std::size_t iNameEnd = SkipName(sLine, iPos);
        const std::string sName = sLine.substr(iPos, iNameEnd - iPos);
        std::size_t iRest = iNameEnd;
        if (!sName.empty() && Take(sLine, iRest, '=')) {
            m_Parser.SetExpr(sLine.substr(iRest));
            const double dValue = m_Parser.Eval();
            Assign(sName, dValue);
            Print(sLine, dValue);
            return;
        }
        iRest = iNameEnd;
        if (!sName.empty() && Take(sLine, iRest, '(')) {
            std::size_t iParamStart = iRest;
            const std::size_t iParamEnd = SkipName(sLine, iParamStart);
            std::size_t iAfter = iParamEnd;
            if (iParamEnd > iParamStart && Take(sLine, iAfter, ')') && Take(sLine, iAfter, '=')) {
                Define(sName, sLine.substr(iParamStart, iParamEnd - iParamStart), sLine.substr(iAfter));
                std::fwrite(sLine.data(), 1, sLine.size(), stdout);
                std::fputc('\n', stdout);
                return;
            }
        }
        m_Parser.SetExpr(sLine);
        Print(sLine, m_Parser.Eval());
    }

    void Assign(const std::string& sName, double dValue)
    {
        auto found = m_Variables.find(sName);
        if (found == m_Variables.end()) {
            found = m_Variables.emplace(sName, dValue).first;
            m_Parser.DefineVar(sName, &found->second);   // the map's nodes never move
        }
        found->second = dValue;
    }

    // A function defined again with the same parameter keeps its parser, as a
    // program built on muparser would: making one costs as much as a line.
    void Define(const std::string& sName, const std::string& sParam, const std::string& sBody)
    {
        auto found = m_Functions.find(sName);
        if (found != m_Functions.end() && found->second->m_sParam == sParam) {
            CUserFunction& function = *found->second;
            AddVariables(function);
            try {
                function.m_Body.SetExpr(sBody);
                function.m_Body.Eval();   // a body that does not parse fails here, not at a call
            } catch (mu::Parser::exception_type&) {
                function.m_Body.SetExpr(function.m_sBody);   // the last good body stays
                throw;
            }
            function.m_sBody = sBody;
            return;
        }
        std::unique_ptr<CUserFunction> pFunction(new CUserFunction);
        AddLanguage(pFunction->m_Body);
        pFunction->m_sParam = sParam;
        pFunction->m_sBody = sBody;
        pFunction->m_Body.DefineVar(sParam, &pFunction->m_dParam);
        AddVariables(*pFunction);
        pFunction->m_Body.SetExpr(sBody);
        pFunction->m_Body.Eval();
        m_Parser.DefineFunUserData(sName, CUserFunction::Call, pFunction.get(), false);
        m_Functions[sName] = std::move(pFunction);
    }

    // Variables are only ever added, so a body that has as many as the run has them all.
    void AddVariables(CUserFunction& function)
    {
        if (function.m_iVariablesKnown == m_Variables.size())
            return;
        for (auto& variable : m_Variables)
            if (variable.first != function.m_sParam)
                function.m_Body.DefineVar(variable.first, &variable.second);
        function.m_iVariablesKnown = m_Variables.size();
    }

    static void Print(const std::string& sLine, double dValue)
    {
        const std::string sOut = sLine + " = " + Format(dValue) + "\n";
        std::fwrite(sOut.data(), 1, sOut.size(), stdout);
    }

    mu::Parser m_Parser;
    std::map<std::string, double> m_Variables;
    std::map<std::string, std::unique_ptr<CUserFunction>> m_Functions;
};
}

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("usage: muparser-eval FILE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "muparser-eval: cannot read %s\n", argv[1]);
        return 2;
    }
    CPeerSession session;
    session.Run(in, argv[1]);
    std::fflush(stdout);
    return 0;
}
