#pragma once

#include <string>

class CExpr;
class CSymbolTable;

enum EntryStatus
{
    EntryAccepted,          // the line was carried out; both trees are set
    EntryNotParsed,         // the line is not a statement of the language
    EntryConstantRefused    // an assignment or definition named like a constant
};

// Carries out one line as Enter does: parses it, stores an assignment as a named
// number or a definition with its body simplified, and evaluates an expression.
// On EntryAccepted, pExpression receives the typed tree and pResult the tree shown
// after " = " (a number, or the simplified body of a definition), both owned by
// the caller; otherwise both are null and the table is unchanged.
EntryStatus EnterLine(CSymbolTable& symbols, const std::string& sLine, CExpr*& pExpression, CExpr*& pResult);
