#include "language/LineEvaluation.h"

#include <algorithm>

#include "Utilities.h"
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

// A note with nothing before its "#" but blanks.
bool IsHeading(const NotedLine& noted)
{
    return noted.m_bHasNote && std::all_of(noted.m_sCode.begin(), noted.m_sCode.end(), IsBlank);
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
    // A note's commas stay commas. Every character before it is written, so
    // that the loop goes many characters at a time.
    const std::size_t iEnd = std::min(sLine.find('#'), sLine.size());
    for (std::size_t i = 0; i < iEnd; ++i)
        sLine[i] = sLine[i] == ',' ? '.' : sLine[i];
    return sLine;
}

NotedLine SplitNote(const std::string& sLine)
{
    NotedLine noted;
    const std::size_t iMark = sLine.find('#');
    if (iMark == std::string::npos) {
        noted.m_sCode = sLine;
        return noted;
    }
    noted.m_sCode = sLine.substr(0, iMark);
    noted.m_bHasNote = true;
    std::size_t iStart = iMark + 1;
    std::size_t iEnd = sLine.size();
    while (iStart < iEnd && IsBlank(sLine[iStart]))
        ++iStart;
    while (iEnd > iStart && IsBlank(sLine[iEnd - 1]))
        --iEnd;
    noted.m_sNote = sLine.substr(iStart, iEnd - iStart);
    return noted;
}

EnteredLine EnterLine(CSymbolTable& symbols, const std::string& sLine)
{
    // most lines have no note: they are read as they are, without a copy
    const bool bNoted = sLine.find('#') != std::string::npos;
    NotedLine noted = bNoted ? SplitNote(sLine) : NotedLine();
    if (IsHeading(noted)) {
        EnteredLine heading;
        heading.m_iStatus = EntryHeading;
        heading.m_sNote = std::move(noted.m_sNote);
        heading.m_bHeading = true;
        return heading;
    }
    EntryStatus iFailure;
    std::unique_ptr<CExpr> pTree(ParseWhole(symbols, bNoted ? noted.m_sCode : sLine, iFailure));
    if (!pTree)
        return Refused(iFailure);

    EnteredLine line;
    line.m_sNote = std::move(noted.m_sNote);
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
        symbols.SetLastAnswer(value);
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
        const CValue value = pTree->Evaluate();
        line.m_pResult.reset(new CNumber(value));
        symbols.SetLastAnswer(value);
    }
    line.m_pExpression = std::move(pTree);
    line.m_iStatus = EntryAccepted;
    return line;
}

LineTrees PreviewLine(CSymbolTable& symbols, const std::string& sLine)
{
    LineTrees trees;
    const bool bNoted = sLine.find('#') != std::string::npos;
    NotedLine noted = bNoted ? SplitNote(sLine) : NotedLine();
    trees.m_sNote = std::move(noted.m_sNote);
    if (IsHeading(noted)) {
        trees.m_bHeading = true;
        return trees;
    }
    EntryStatus iFailure;
    trees.m_pExpression.reset(ParseWhole(symbols, bNoted ? noted.m_sCode : sLine, iFailure));
    if (trees.m_pExpression)
        trees.m_pResult.reset(trees.m_pExpression->Simplify());
    return trees;
}

std::string ExportLine(const CExpr& expression, const CExpr& result, const std::string& sNote)
{
    std::string sLine = expression.ToString();
    sLine += " = ";
    sLine += result.ToString();
    if (!sNote.empty()) {
        sLine += "  # ";
        sLine += sNote;
    }
    sLine += '\n';
    return sLine;
}

std::string ExportHeading(const std::string& sNote)
{
    return sNote.empty() ? "#\n" : "# " + sNote + "\n";
}
