#pragma once

#include <string>
#include <vector>

class CExpr;

// The menu that offers a built-in function, if any.
enum BuiltinMenu
{
    MenuNone, MenuMath, MenuNumber
};

// One built-in function: how it is typed, the node it builds and its menu item.
struct BuiltinFunction
{
    const char* m_pszName;              // as typed and shown, also the menu item's text
    int m_iToken;                       // the TokenKind of its keyword
    CExpr* (*m_pfnMake)(CExpr* pArg);   // a new node around pArg, which it takes over
    int m_iMenu;                        // BuiltinMenu
    int m_iMenuId;                      // the command id of its menu item
    const char* m_pszHelp;              // the help text of its menu item
};

// Every built-in function, in the order of the menus.
const std::vector<BuiltinFunction>& BuiltinFunctions();
// The function typed as sName, or null when it is no built-in function.
const BuiltinFunction* FindBuiltinFunction(const std::string& sName);
// The function whose keyword is of the token kind iToken, or null.
const BuiltinFunction* FindBuiltinFunction(int iToken);
// The function whose menu item has the command id iMenuId, or null.
const BuiltinFunction* FindBuiltinMenuItem(int iMenuId);
