#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "expr/TreeLimits.h"
#include "language/NameExpr.h"

// Most nodes the stored functions may hold together: fifty of the largest
// that a line may define. A body is stored with its calls expanded, so a
// chain of definitions that each call the one before holds a number of nodes
// that grows with the square of its length; the limit keeps such a run, and
// any run of definitions, within tens of megabytes and a fraction of a second.
constexpr long long g_llMaxFunctionNodes = 50LL * g_iMaxTreeNodes;

// The name of the last answer: the value of the newest line entered whose
// result is a number, unless the user gave the name to a variable or function.
extern const char* const g_pszLastAnswer;

// Variables, the constants pi and e, and user functions of one run.
class CSymbolTable
{
public:
    CSymbolTable();
    CSymbolTable(const CSymbolTable&) = delete;
    CSymbolTable& operator=(const CSymbolTable&) = delete;

    // The stored nodes stay owned by the table. A variable of the user's comes
    // first; g_pszLastAnswer names the last answer, once there is one.
    CExpr* FindVariable(const std::string& sName) const;
    CExpr* FindConstant(const std::string& sName) const;
    CFunctionDefinitionExpr* FindFunction(const std::string& sName) const;
    // False when the name is a constant's; the caller then keeps the node.
    bool SetVariable(const std::string& sName, CNumberVar* pVar);
    bool DefineFunction(CFunctionDefinitionExpr* pDef);
    // Whether def can take the place of any function of its name without the
    // stored functions passing g_llMaxFunctionNodes.
    bool HasRoomFor(const CFunctionDefinitionExpr& def) const;
    // The value that g_pszLastAnswer names from now on; a copy of it goes into
    // every line that uses the name, as with any variable.
    void SetLastAnswer(const CValue& value);
    // The nodes the stored functions hold together.
    long long GetFunctionNodes() const { return m_llFunctionNodes; }

private:
    // A stored definition and the nodes it holds, measured once when it is stored.
    struct StoredFunction
    {
        std::unique_ptr<CFunctionDefinitionExpr> m_pDef;
        long long m_llNodes = 0;
    };

    // Every name of a line is looked up here, most of them three times
    // (function, constant, variable): hashed, not compared along a tree.
    std::unordered_map<std::string, std::unique_ptr<CExpr>> m_Variables;
    std::unordered_map<std::string, std::unique_ptr<CExpr>> m_Constants;
    std::unordered_map<std::string, StoredFunction> m_Functions;
    long long m_llFunctionNodes = 0;
    std::unique_ptr<CNumberVar> m_pLastAnswer;   // null until a line gave a number

    // The nodes of the function stored under sName, 0 for none.
    long long StoredNodes(const std::string& sName) const;
};
