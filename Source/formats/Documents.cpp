#include "formats/Documents.h"

#include "formats/LatexWriter.h"
#include "formats/MathmlWriter.h"

std::string LatexDocument(const std::vector<TypesetLine>& vLines)
{
    std::string sOut = "\\documentclass{article}\n"
                       "\\usepackage{amsmath}\n"
                       "\\begin{document}\n";
    for (const TypesetLine& line : vLines) {
        if (line.m_pExpression)
            sOut += "\\[\n" + LatexLine(*line.m_pExpression, *line.m_pResult, line.m_sNote) + "\n\\]\n";
        else
            sOut += "\\medskip\\noindent " + LatexText(line.m_sNote) + "\n\n";   // a heading is a paragraph of its own
    }
    sOut += "\\end{document}\n";
    return sOut;
}

std::string HtmlPage(const std::vector<TypesetLine>& vLines)
{
    std::string sOut = HtmlPageStart();
    for (const TypesetLine& line : vLines)
        sOut += line.m_pExpression ? HtmlPageRow(*line.m_pExpression, *line.m_pResult, line.m_sNote)
                                   : HtmlPageHeading(line.m_sNote);
    return sOut + HtmlPageEnd();
}

// The window draws every fraction, a fraction's parts included, at the full
// size, so formulas are set in display style and a fraction's parts do not
// shrink. Names and typewriter numbers get their faces from the style too, for
// browsers that read only the MathML core of mathvariant.
std::string HtmlPageStart()
{
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>Quorvel</title>\n"
           "<style>\n"
           "body { margin: 2em auto; max-width: 60em; padding: 0 1em; color: #111; background: #fff;"
           " font-family: serif; }\n"
           "table.lines { width: 100%; border-collapse: collapse; }\n"
           "table.lines td { padding: 0.6em 0.3em; border-bottom: 1px solid #ddd; vertical-align: middle; }\n"
           "td.expression { text-align: left; }\n"
           "td.result { text-align: right; white-space: nowrap; }\n"
           "math { font-size: 1.3em; }\n"
           "mfrac > * { math-style: normal; }\n"
           "mi[mathvariant=\"italic\"] { font-style: italic; }\n"
           "mn[mathvariant=\"monospace\"] { font-family: monospace; }\n"
           "</style>\n"
           "</head>\n"
           "<body>\n"
           "<table class=\"lines\">\n";
}

// A note's style is written on it, so that a page without notes stays as it was.
std::string HtmlPageRow(const CExpr& expression, const CExpr& result, const std::string& sNote)
{
    std::string sNoted;
    if (!sNote.empty())
        sNoted = "<span style=\"margin-left: 2em; color: #666; font-size: 0.9em;\">" + XmlEscaped(sNote) + "</span>";
    return "<tr><td class=\"expression\"><math displaystyle=\"true\">" + MathmlOf(expression)
         + "</math>" + sNoted + "</td><td class=\"result\"><math displaystyle=\"true\"><mrow><mo>=</mo>" + MathmlOf(result)
         + "</mrow></math></td></tr>\n";
}

std::string HtmlPageHeading(const std::string& sNote)
{
    return "<tr><td colspan=\"2\" style=\"padding-top: 1.2em; color: #666;\">" + XmlEscaped(sNote) + "</td></tr>\n";
}

std::string HtmlPageEnd()
{
    return "</table>\n"
           "</body>\n"
           "</html>\n";
}
