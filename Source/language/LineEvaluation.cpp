#include "language/LineEvaluation.h"

#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"

EntryStatus EnterLine(CSymbolTable& symbols, const std::string& sLine, CExpr*& pExpression, CExpr*& pResult)
{
    pExpression = nullptr;
    pResult = nullptr;

    // The parser reads a C string: a NUL inside the line would cut it short
    // into something that might parse.
    if (sLine.find('\0') != std::string::npos)
        return EntryNotParsed;

    CParser parser(&symbols);
    CExpr* pTree = parser.Parse(sLine.c_str());
    if (!pTree)
        return EntryNotParsed;

    // An assignment stores its value, not its formula.
    if (CAssignExpr* pAssign = dynamic_cast<CAssignExpr*>(pTree)) {
        const CValue value = pAssign->Evaluate();
        CNumberVar* pVar = new CNumberVar(value, pAssign->m_sName);
        if (!symbols.SetVariable(pAssign->m_sName, pVar)) {
            delete pTree;
            delete pVar;
            return EntryConstantRefused;
        }
        pExpression = pTree;
        pResult = new CNumber(value);
        return EntryAccepted;
    }

    // A definition is stored with its constant parts folded; the line shows that body.
    if (CFunctionDefinitionExpr* pDefinition = dynamic_cast<CFunctionDefinitionExpr*>(pTree)) {
        CFunctionDefinitionExpr* pStored = pDefinition->CopySimplified();
        if (!symbols.DefineFunction(pStored)) {
            delete pTree;
            delete pStored;
            return EntryConstantRefused;
        }
        pExpression = pTree;
        pResult = pTree->Simplify();
        return EntryAccepted;
    }

    pExpression = pTree;
    pResult = new CNumber(pTree->Evaluate());
    return EntryAccepted;
}
