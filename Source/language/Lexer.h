#pragma once

#include <cstddef>
#include <memory_resource>
#include <string>
#include <vector>

enum TokenKind
{
    TokAssign = 0, TokLParen, TokRParen, TokLBrace, TokRBrace,
    TokInteger, TokReal,
    TokPlus, TokMinus, TokSlash, TokDoubleSlash, TokPercent, TokStar,
    TokAnd, TokOr, TokXor,
    TokFunction,  // the name of a built-in function; CLexer::GetFunction gives its row
    TokIdentifier, TokCaret, TokColon, TokError,
    TokEnd  // never stored: the parser's look-ahead past the last token
};

struct BuiltinFunction;

struct Token
{
    int m_iKind;
    int m_iStart;
    int m_iLength;
};

// Accumulator of the number scanner; hexadecimal letters are kept upper case.
struct NumberParts
{
    std::string m_sExponent;
    std::string m_sInteger;
    std::string m_sFraction;
    int m_iExpSign = 1;
};

// Result kinds of ScanNumber.
enum NumberKind
{
    NotRecognized = 0, DecInteger, HexInteger, BinInteger, DecReal, ExpReal, HexReal, BinReal
};

// Results of ConvertNumber.
enum LiteralKind
{
    LiteralInteger = 0, LiteralReal, LiteralNone
};

// Results of ScanIdentifier, ScanDoubleSlash and the settings reader's
// ScanArgument (Settings.h), which share one list of names.
enum ArgumentKind
{
    ArgNotRecognized = 0, ArgInteger, ArgHexInteger, ArgBinInteger, ArgReal, ArgExpReal, ArgIdentifier,
    ArgDoubleSlash
};

// Names of the ScanNumber results 0..8 ("Not recognized", "decinteger", ...).
extern const char* const g_NumberKindNames[9];
// Names of the ScanArgument / ScanIdentifier / ScanDoubleSlash results 0..7.
extern const char* const g_ArgumentKindNames[8];

// The value of a number token, converted once as the line is tokenized.
struct Literal
{
    int m_iToken;      // the index of its token
    double m_dValue;
    int m_iNotation;   // a Notation
};

class CLexer
{
public:
    virtual ~CLexer() {}

    // Splits the line into tokens; false at the first character that starts
    // no token, after a TokError token for it has been appended.
    bool Tokenize(const char* pszLine);
    int GetTokenCount() const { return static_cast<int>(m_Tokens.size()); }
    Token GetToken(int iIndex) const { return m_Tokens[iIndex]; }
    std::string GetTokenText(int iIndex) const;
    // The value of number token iIndex (TokInteger or TokReal), as ConvertNumber gives it.
    Literal GetLiteral(int iIndex) const;
    // The row of function token iIndex (TokFunction) in the table of built-in
    // functions, or null for any other token.
    const BuiltinFunction* GetFunction(int iIndex) const;

private:
    void AddToken(int iKind, int iStart, int iLength);

    // A function token's row, kept beside the tokens so that a token stays
    // three ints: a line of millions of tokens would need twice the memory.
    struct FunctionRow
    {
        int m_iToken;
        const BuiltinFunction* m_pFunction;
    };

    // A typed line's text and tokens fit in storage inside the lexer, which a
    // parser (and so a lexer) made for every line then takes no memory for;
    // a longer line's go to the heap as usual. Declared before what uses it.
    std::byte m_aStorage[1024];
    std::pmr::monotonic_buffer_resource m_Memory{m_aStorage, sizeof m_aStorage};

    std::pmr::vector<Token> m_Tokens{&m_Memory};
    std::pmr::vector<Literal> m_Literals{&m_Memory};  // one per number token, in the order of the tokens
    std::pmr::vector<FunctionRow> m_Functions{&m_Memory};  // one per function token, in the order of the tokens
    std::pmr::string m_sText{&m_Memory};
};

// Scanners over a NUL-terminated text; iPos ends one past the last character consumed.
int ScanNumber(const char* pszText, int& iPos, NumberParts& parts);
// A LiteralKind; with LiteralNone the value and notation are untouched.
int ConvertNumber(const char* pszText, int& iPos, double& dValue, int& iNotation);
int ConvertNumber(const char* pszText, int& iPos, double& dValue);
long double DigitsToValue(const NumberParts& parts, int iBase);
int ScanIdentifier(const char* pszText, int& iPos);   // ArgIdentifier or ArgNotRecognized
int ScanDoubleSlash(const char* pszText, int& iPos);  // ArgDoubleSlash or ArgNotRecognized
