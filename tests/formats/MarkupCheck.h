/*
 * Scans the markup once from left to right, keeping a stack of the open elements with their child
 * counts, and returns at the first problem. Text between tags is read only for its entity
 * references.
 */
#pragma once

// A strict reader of the markup the writers make: well-formed XML (void HTML
// elements aside), known entities only, and the MathML elements with a fixed
// number of children holding exactly that many.

#include <cstring>
#include <string>
#include <vector>

namespace MarkupCheck {

inline int ChildrenWanted(const std::string& sName)
{
    if (sName == "mfrac" || sName == "msup" || sName == "msub")
        return 2;
    return -1;   // any number
}

// Empty when the markup is sound; otherwise what is wrong and where.
inline std::string Problems(const std::string& sMarkup)
{
    // iChildren counts direct child elements, not text: "<mfrac>1<mn>2</mn></mfrac>" reaches 1 and
    // is reported.
    struct Open { std::string sName; int iChildren; };
    std::vector<Open> vOpen;
    static const char* const s_VoidElements[] = {"meta", "!DOCTYPE"};
    for (std::size_t i = 0; i < sMarkup.size(); ++i) {
        const char c = sMarkup[i];
        if (c == '&') {
            const std::size_t iEnd = sMarkup.find(';', i);
            // Without a semicolon the entity stays empty, matches nothing below and is reported,
            // so i never takes npos.
            const std::string sEntity = iEnd == std::string::npos ? "" : sMarkup.substr(i, iEnd + 1 - i);
            // "&#x;" has size 4 and fails; "&#xA;" has size 5 and passes.
            const bool bKnown = sEntity == "&amp;" || sEntity == "&lt;" || sEntity == "&gt;" || sEntity == "&quot;"
                             || sEntity == "&#39;" || (sEntity.size() > 4 && sEntity.compare(0, 3, "&#x") == 0);
            if (!bKnown)
                return "bad reference at " + std::to_string(i);
            i = iEnd;
            continue;
        }
        if (c != '<')
            continue;
        const std::size_t iEnd = sMarkup.find('>', i);
        if (iEnd == std::string::npos)
            return "unclosed tag at " + std::to_string(i);
        std::string sTag = sMarkup.substr(i + 1, iEnd - i - 1);
        i = iEnd;
        if (sTag.empty())
            return "empty tag";
        if (sTag[0] == '/') {
            const std::string sName = sTag.substr(1);
            if (vOpen.empty() || vOpen.back().sName != sName)
                return "</" + sName + "> closes " + (vOpen.empty() ? "nothing" : "<" + vOpen.back().sName + ">");
            // The count is final only at the closing tag, when no more children can come.
            const int iWanted = ChildrenWanted(sName);
            if (iWanted >= 0 && vOpen.back().iChildren != iWanted)
                return "<" + sName + "> has " + std::to_string(vOpen.back().iChildren) + " children";
            vOpen.pop_back();
            continue;
        }
        // Attributes are cut off at the first space; without one, find gives npos and substr keeps
        // the whole tag.
        const std::string sName = sTag.substr(0, sTag.find(' '));
        // Counted before the push, so the child goes to its parent and not to itself.
        if (!vOpen.empty())
            ++vOpen.back().iChildren;
        bool bVoid = false;
        for (const char* pszVoid : s_VoidElements)
            bVoid = bVoid || sName == pszVoid;
        // A void element has no closing tag; left on the stack, it would make its parent's closing
        // tag a mismatch.
        if (!bVoid)
            vOpen.push_back({sName, 0});
    }
    if (!vOpen.empty())
        return "<" + vOpen.back().sName + "> is never closed";
    return "";
}

} // namespace MarkupCheck
