#include "language/LineEvaluation.h"

#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"

namespace {

// The tree of the whole line, owned by the caller, or null with the reason in
// iStatus. The parser reads a C string: a NUL inside the line would cut it
// short into something that might parse.
CExpr* ParseWhole(CSymbolTable& symbols, const std::string& sLine, EntryStatus& iStatus)
{
    iStatus = EntryNotParsed;
    if (sLine.find('\0') != std::string::npos)
        return nullptr;
    CParser parser(&symbols);
    CExpr* pTree = parser.Parse(sLine.c_str());
    if (parser.GetFailure() == ParseTooDeep)
        iStatus = EntryTooDeep;
    else if (parser.GetFailure() == ParseTooLarge)
        iStatus = EntryTooLarge;
    return pTree;
}

EnteredLine Refused(EntryStatus iStatus)
{
    EnteredLine line;
    line.m_iStatus = iStatus;
    return line;
}

}  // namespace

std::string CommasToPoints(std::string sLine)
{
    // every character written, so that the loop goes many characters at a time
    for (char& c : sLine)
        c = c == ',' ? '.' : c;
    return sLine;
}

EnteredLine EnterLine(CSymbolTable& symbols, const std::string& sLine)
{
    EntryStatus iFailure;
    std::unique_ptr<CExpr> pTree(ParseWhole(symbols, sLine, iFailure));
    if (!pTree)
        return Refused(iFailure);

    EnteredLine line;
    // Only a statement can be an assignment or a definition; asking that
    // first spares most lines the casts, which cost more than the arithmetic.
    const bool bStatement = pTree->Precedence() == PrecStatement;
    if (CAssignExpr* pAssign = bStatement ? dynamic_cast<CAssignExpr*>(pTree.get()) : nullptr) {
        // An assignment stores its value, not its formula.
        const CValue value = pAssign->Evaluate();
        std::unique_ptr<CNumberVar> pVar(new CNumberVar(value, pAssign->m_sName));
        if (!symbols.SetVariable(pAssign->m_sName, pVar.get()))
            return Refused(EntryConstantRefused);
        pVar.release();  // the table holds it now
        line.m_pResult.reset(new CNumber(value));
    } else if (CFunctionDefinitionExpr* pDefinition =
                   bStatement ? dynamic_cast<CFunctionDefinitionExpr*>(pTree.get()) : nullptr) {
        // A definition is stored with its constant parts folded; the line shows that body.
        std::unique_ptr<CFunctionDefinitionExpr> pStored(pDefinition->CopySimplified());
        if (!symbols.FindConstant(pStored->m_sName) && !symbols.HasRoomFor(*pStored))
            return Refused(EntryFunctionsFull);
        if (!symbols.DefineFunction(pStored.get()))
            return Refused(EntryConstantRefused);
        pStored.release();  // the table holds it now
        line.m_pResult.reset(pTree->Simplify());
    } else {
        line.m_pResult.reset(new CNumber(pTree->Evaluate()));
    }
    line.m_pExpression = std::move(pTree);
    line.m_iStatus = EntryAccepted;
    return line;
}

LineTrees PreviewLine(CSymbolTable& symbols, const std::string& sLine)
{
    LineTrees trees;
    EntryStatus iFailure;
    trees.m_pExpression.reset(ParseWhole(symbols, sLine, iFailure));
    if (trees.m_pExpression)
        trees.m_pResult.reset(trees.m_pExpression->Simplify());
    return trees;
}

std::string ExportLine(const CExpr& expression, const CExpr& result)
{
    std::string sLine = expression.ToString();
    sLine += " = ";
    sLine += result.ToString();
    sLine += '\n';
    return sLine;
}
