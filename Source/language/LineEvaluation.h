#pragma once

#include <memory>
#include <string>

#include "expr/Expr.h"

class CSymbolTable;

enum EntryStatus
{
    EntryAccepted,          // the line was carried out; both trees are set
    EntryNotParsed,         // the line is not a statement of the language
    EntryConstantRefused,   // an assignment or definition named like a constant
    EntryTooDeep,           // the line would nest past the tree limits
    EntryTooLarge,          // the line would hold or cost more than the tree limits allow
    EntryFunctionsFull,     // the definition would take the stored functions past g_llMaxFunctionNodes
    EntryHeading            // the line is only a note: kept and shown, with no trees
};

// A line's typed tree and the tree shown after " = ", and the note it carries.
struct LineTrees
{
    std::unique_ptr<CExpr> m_pExpression;
    std::unique_ptr<CExpr> m_pResult;
    std::string m_sNote;        // the text after "#", blanks at both ends dropped
    bool m_bHeading = false;    // the line is only a note; both trees are null
};

// What Enter made of a line: on EntryAccepted both trees are set, otherwise
// both are null (on EntryHeading the note is the line).
struct EnteredLine : LineTrees
{
    EntryStatus m_iStatus = EntryNotParsed;
};

// 1,5 and 1.5 mean the same: the line with every comma turned into a point,
// up to its note, whose text stays as typed.
std::string CommasToPoints(std::string sLine);

// A line cut at its first "#": the part the engine reads, and the note after
// it. No statement of the language holds a "#", so no line that parses
// without a note reads differently.
struct NotedLine
{
    std::string m_sCode;
    std::string m_sNote;     // blanks at both ends dropped
    bool m_bHasNote = false;
};
NotedLine SplitNote(const std::string& sLine);

// Carries out one line as Enter does: parses it, stores an assignment as a named
// number or a definition with its body simplified, and evaluates an expression.
// The result tree is a number, or the simplified body of a definition; an
// expression or assignment becomes the last answer. The note after "#" goes
// with the line, and a line of only a note is a heading. Unless the line is
// accepted, the table is unchanged.
EnteredLine EnterLine(CSymbolTable& symbols, const std::string& sLine);

// The live preview of a line being typed: its tree and that tree simplified,
// or both null when it does not parse (or is a heading). Nothing is stored in
// the table, and the last answer stays.
LineTrees PreviewLine(CSymbolTable& symbols, const std::string& sLine);

// An entered line as the export file and quorvel-eval write it: "expression = result\n",
// with "  # note" before the line feed when the line has a note.
std::string ExportLine(const CExpr& expression, const CExpr& result, const std::string& sNote = std::string());
// A heading line as they write it: "# note\n".
std::string ExportHeading(const std::string& sNote);
