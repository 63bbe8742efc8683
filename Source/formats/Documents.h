#pragma once

#include <string>
#include <vector>

class CExpr;

// One shown line: the typed tree and the tree shown after " = ", both owned
// elsewhere (by the window's entry or the caller), and its note. A heading
// has only the note: both trees are null.
struct TypesetLine
{
    const CExpr* m_pExpression;
    const CExpr* m_pResult;
    std::string m_sNote = std::string();
};

// A LaTeX document that compiles as it is (article, amsmath): every line in a
// display of its own, in the order given, which is oldest first in the window.
std::string LatexDocument(const std::vector<TypesetLine>& vLines);

// A standalone HTML page: one table row per line, the expression at the left
// and " = " with the result at the right as the window shows them, in MathML,
// with its style in the page and nothing to load from anywhere.
std::string HtmlPage(const std::vector<TypesetLine>& vLines);
// The same page in pieces, for a writer that gets its lines one at a time:
// the start, one row for each line, the end.
std::string HtmlPageStart();
std::string HtmlPageRow(const CExpr& expression, const CExpr& result, const std::string& sNote = std::string());
std::string HtmlPageHeading(const std::string& sNote);
std::string HtmlPageEnd();
