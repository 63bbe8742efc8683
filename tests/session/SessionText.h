#pragma once

// The state of a run's lines as one line of text, for comparing in tests.

#include <string>

#include "expr/Expr.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"
#include "session/LineJournal.h"

// The journal line by line, "1:x = 10 2:-x*2" (a line not shown is marked -),
// then the lines shown, oldest first: "| 1".
inline std::string StateOf(const CLineJournal& lines)
{
    std::string s;
    for (int i = 1; i <= lines.GetCount(); ++i)
        s += std::to_string(i) + ":" + (lines.IsShown(i) ? "" : "-") + lines.GetText(i) + " ";
    s += "|";
    for (int i = 1; i <= lines.GetShownCount(); ++i)
        s += " " + std::to_string(lines.ShownAt(i));
    return s;
}

// The lines of the list from the oldest to the current one, "1+2 = 3; _"
// (a blank line is "_"; a current line drawn as invalid ends in "!"; a note
// follows its line after "  # ", and a heading is "# note").
inline std::string LinesOf(const CFormulaList& list)
{
    std::string s;
    for (int i = list.GetLineCount(); i >= 1; --i) {
        const CExpressionEntry* pEntry = list.GetLine(i);
        if (pEntry && pEntry->IsHeading())
            s += "# " + pEntry->GetNote();
        else
            s += pEntry ? pEntry->GetExpression()->ToString() + " = " + pEntry->GetResult()->ToString() : "_";
        if (pEntry && !pEntry->IsHeading() && !pEntry->GetNote().empty())
            s += "  # " + pEntry->GetNote();
        if (i == 1 && pEntry && list.IsCurrentInvalid())
            s += "!";
        if (i > 1)
            s += "; ";
    }
    return s;
}

// The selected line's number and part, "2:1+2/expression", or "none".
inline std::string SelectionOf(const CFormulaList& list)
{
    if (!list.HasSelection())
        return "none";
    const CExpr* pSelected = list.GetSelected();
    return std::to_string(list.GetSelectedLine()) + ":" + (pSelected ? pSelected->ToString() : "blank") +
           (list.GetSelectedPart() == 0 ? "/expression" : "/result");
}
