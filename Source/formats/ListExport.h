#pragma once

#include <string>
#include <vector>

#include "expr/Expr.h"
#include "formats/Documents.h"

class CDraw;
class CExpressionEntry;
class CFormulaList;

// What File > Export writes, told by the end of the file name the user gave.
enum ExportFormat
{
    ExportText,     // "expression = result" per line: every name not listed below
    ExportLatex,    // .tex
    ExportHtml,     // .html, .htm
    ExportSvg,      // .svg
    ExportPng       // .png
};

// The format for sPath; the extension is compared without regard to case.
ExportFormat ExportFormatOf(const std::string& sPath);

// The lines with a record, oldest first and the current line last, as the text export takes them.
std::vector<const CExpressionEntry*> ExportedEntries(const CFormulaList& list);

// The file of a text, LaTeX or web page export (not of a picture).
std::string ExportDocument(const CFormulaList& list, ExportFormat format);

// The line that Ctrl+Shift+C copies: the picked line, or else the line being
// typed; null for a blank line and for a typed line that does not parse.
const CExpressionEntry* LineToCopy(const CFormulaList& list);

// The two forms a copied line takes on the clipboard: LaTeX for text editors,
// and MathML in a piece of HTML for editors that take a formula.
std::string CopiedLatex(const CExpressionEntry& entry);
std::string CopiedHtml(const CExpressionEntry& entry);

// The lines of an export drawn as one picture the way the canvas stacks them:
// the left margin all round, each line in a slot with the gap below it, all
// lines as wide as the widest needs, so that none is cut behind "...". The
// entries are not owned and are laid out afresh: their owner lays them out
// again before it draws them itself.
class CListPicture
{
public:
    explicit CListPicture(std::vector<const CExpressionEntry*> vEntries);

    // Lays every line out at iFontSize; returns the picture's size in whole pixels.
    Vector2d Layout(CDraw* pDraw, int iFontSize);
    // Draws the lines lying within fTop..fBottom of the picture (the
    // background is already cleared), none selected or marked invalid. After Layout.
    void Draw(CDraw* pDraw, float fTop, float fBottom);

private:
    std::vector<CExpressionEntry*> m_vEntries;
    std::vector<float> m_vBottoms;   // each line's bottom in the picture
    int m_iFontSize = 0;
    float m_fLineWidth = 0.0f;
};
