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
    EntryFunctionsFull      // the definition would take the stored functions past g_llMaxFunctionNodes
};

// A line's typed tree and the tree shown after " = ".
struct LineTrees
{
    std::unique_ptr<CExpr> m_pExpression;
    std::unique_ptr<CExpr> m_pResult;
};

// What Enter made of a line: on EntryAccepted both trees are set, otherwise
// both are null.
struct EnteredLine : LineTrees
{
    EntryStatus m_iStatus = EntryNotParsed;
};

// 1,5 and 1.5 mean the same: the line with every comma turned into a point.
std::string CommasToPoints(std::string sLine);

// Carries out one line as Enter does: parses it, stores an assignment as a named
// number or a definition with its body simplified, and evaluates an expression.
// The result tree is a number, or the simplified body of a definition. Unless
// the line is accepted, the table is unchanged.
EnteredLine EnterLine(CSymbolTable& symbols, const std::string& sLine);

// The live preview of a line being typed: its tree and that tree simplified,
// or both null when it does not parse. Nothing is stored in the table.
LineTrees PreviewLine(CSymbolTable& symbols, const std::string& sLine);

// An entered line as the export file and quorvel-eval write it: "expression = result\n".
std::string ExportLine(const CExpr& expression, const CExpr& result);
