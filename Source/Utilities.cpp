// An unknown pattern letter must stop the program in every build, not only in debug ones.
#undef NDEBUG
#include <cassert>

#include "Utilities.h"

#include "language/Lexer.h"

float Max(float a, float b)
{
    return a > b ? a : b;
}

float Max(float a, float b, float c)
{
    return Max(Max(a, b), c);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

int SplitLine(const char* pszText, int iStart, std::vector<std::string>& vWords)
{
    vWords.clear();
    int i = iStart;
    for (;;) {
        if (pszText[i] == '\n')
            return i + 1;
        if (pszText[i] == '\0')
            return 0;
        while (IsBlank(pszText[i]))
            ++i;

        std::string sWord;
        if (pszText[i] == '"') {
            ++i;
            while (pszText[i] != '"' && pszText[i] != '\n' && pszText[i] != '\0')
                sWord += pszText[i++];
            if (pszText[i] == '"')
                ++i;
        } else {
            // at a line end this yields an empty word: trailing blanks count
            while (!IsBlank(pszText[i]) && pszText[i] != '\n' && pszText[i] != '\0')
                sWord += pszText[i++];
        }
        vWords.push_back(sWord);
    }
}

namespace
{
bool MatchesLetter(const std::string& sWord, char cLetter)
{
    const char* pszWord = sWord.c_str();
    int iPos = 0;
    switch (cLetter) {
    case 'I':
        iPos = pszWord[0] == '-' ? 1 : 0;
        return ScanArgument(pszWord, iPos) == 1;
    case 'U':
        return ScanArgument(pszWord, iPos) == 1;
    case 'R': {
        const int iKind = ScanArgument(pszWord, iPos);
        return iKind == 1 || iKind == 4 || iKind == 5;
    }
    case 'S':
        return ScanIdentifier(pszWord, iPos) == 6;
    case '?':
        return true;
    default:
        assert(false);
        return false;
    }
}
}

bool CheckArguments(const std::vector<std::string>& vWords, const std::string& sPattern)
{
    if (vWords.size() != sPattern.size() + 1)
        return false;
    // every letter is checked, so that a bad pattern stops the program whatever the words
    bool bMatch = true;
    for (size_t k = 0; k < sPattern.size(); ++k)
        if (!MatchesLetter(vWords[k + 1], sPattern[k]))
            bMatch = false;
    return bMatch;
}
