#pragma once

#include <memory>
#include <string>

#include "expr/Expr.h"

class CDraw;

// The parts of a line, as the canvas numbers its selected part.
enum LinePart
{
    PartNone = -1,
    PartExpression = 0,
    PartResult = 1
};

// One line of the canvas: the typed tree at the left, " = " and the result tree at the right.
// A note goes between them, smaller and set apart, in the room the two leave.
// A heading is a line of only a note: both trees are null.
class CExpressionEntry
{
public:
    // Takes ownership of both trees; both null make a heading.
    CExpressionEntry(CExpr* pExpression, CExpr* pResult, std::string sNote = std::string());
    virtual ~CExpressionEntry() = default;
    CExpressionEntry(const CExpressionEntry&) = delete;
    CExpressionEntry& operator=(const CExpressionEntry&) = delete;

    CExpr* GetExpression() const { return m_pExpression.get(); }
    CExpr* GetResult() const { return m_pResult.get(); }
    // Empty for a line without a note.
    const std::string& GetNote() const;
    bool IsHeading() const { return !m_pExpression; }
    Vector2d GetSize() const { return m_vSize; }
    // How wide the line's parts are side by side, as last laid out: a line
    // must be wider than this to show them uncut.
    float GetUncutWidth() const { return m_fUncutWidth; }
    void SetExpressionSelected(bool bSelected) { m_bExpressionSelected = bSelected; }
    void SetResultSelected(bool bSelected) { m_bResultSelected = bSelected; }
    void SetInvalid(bool bInvalid) { m_bInvalid = bInvalid; }

    // Lays out both trees; the line is fWidth wide and as tall as its tallest part.
    void Layout(CDraw* pDraw, float fWidth);
    // Draws the line; vPos.x is its left edge and vPos.y its bottom edge.
    void Draw(CDraw* pDraw, const Vector2d& vPos);
    // The part drawn at fX, measured from the line's left edge, as last laid
    // out: " = " belongs to the result, "..." to the expression it hides;
    // PartNone between the two, past the right end, or before any Layout.
    LinePart PartAt(float fX) const;

private:
    // The note's font size for the line's iFontSize.
    static int NoteFontSize(int iFontSize);
    void DrawHeading(CDraw* pDraw, const Vector2d& vPos);
    // Draws the note after the expression, within fRoom of it; fCentre is the line's middle.
    void DrawNote(CDraw* pDraw, float fX, float fCentre, float fRoom);

    // The note's extent at its size, as laid out; nothing without a note.
    Vector2d NoteExtent() const { return m_pNote ? m_pNote->m_vExtent : Vector2d(0.0f, 0.0f); }

    // Few lines have a note: the others hold only a null pointer for it, which
    // keeps the entry within the smallest block that the allocator fits it in.
    struct Note
    {
        std::string m_sText;
        Vector2d m_vExtent;   // as laid out
    };

    std::unique_ptr<CExpr> m_pExpression;
    std::unique_ptr<CExpr> m_pResult;
    std::unique_ptr<Note> m_pNote;   // null without a note
    Vector2d m_vSize;
    float m_fUncutWidth;
    float m_fExpressionEnd;   // from the left edge, as laid out
    float m_fEqualsStart;     // where " = " and with it the result begin
    bool m_bExpressionSelected;
    bool m_bResultSelected;
    bool m_bInvalid;
};
