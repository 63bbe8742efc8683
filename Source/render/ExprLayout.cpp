// Layout and drawing of expression trees as typeset formulas. Every constant is
// a multiple of the current font size; all measuring goes through CDraw.

#include <string>
#include <vector>

#include "Utilities.h"
#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "render/Draw.h"

namespace {

// Stroke width of bars and radicals, growing in steps with the font size.
int StrokeWidth(int iFontSize)
{
    if (iFontSize <= 14)
        return 1;
    if (iFontSize <= 22)
        return 2;
    if (iFontSize <= 30)
        return 3;
    if (iFontSize <= 42)
        return 4;
    return 5;
}

// Exponents shrink to three quarters, but never below 8 points.
int ExponentSize(int iFontSize)
{
    int iSize = 3 * iFontSize / 4;
    return iSize > 7 ? iSize : iFontSize;
}

float Min(float a, float b)
{
    return a < b ? a : b;
}

// Factor of the extra space between digit groups, times the width of ".".
const float GroupGapFactor = 0.67f;

// A number's text cut into the pieces it is drawn in: the integer-part groups
// (one piece when there is nothing to group) and the rest after them.
struct NumberPieces
{
    std::vector<std::string> vGroups;
    std::string sRest;
    bool bGrouped;          // gaps go between the groups
};

NumberPieces SplitNumber(const std::string& sText)
{
    NumberPieces pieces;
    pieces.bGrouped = false;
    int iDigits = 0;
    // Hexadecimal, binary, special texts and negative numbers are drawn whole.
    if (!CountIntegerDigits(sText.c_str(), iDigits)) {
        pieces.vGroups.push_back(sText);
        return pieces;
    }
    std::string sInteger = sText.substr(0, iDigits);
    pieces.sRest = sText.substr(iDigits);
    if (iDigits <= 4) {
        pieces.vGroups.push_back(sInteger);
    } else {
        SplitGroups(sInteger, pieces.vGroups, 3);
        pieces.bGrouped = pieces.vGroups.size() > 1;
    }
    return pieces;
}

} // namespace

// ---- Parentheses -------------------------------------------------------------

Vector2d CExpr::LayoutParen(CDraw* pDraw, int iMinPrec)
{
    Vector2d vSize = GetSize();
    if (Precedence() < iMinPrec)
        vSize.x += pDraw->GetTextExtent("()").x;   // measured as a pair, kerning included
    return vSize;
}

void CExpr::DrawParen(CDraw* pDraw, const Vector2d& vPos, int iMinPrec)
{
    if (Precedence() >= iMinPrec) {
        Draw(pDraw, vPos);
        return;
    }
    Vector2d vSize = GetSize();
    Vector2d vParen = pDraw->GetTextExtent("(");
    // The glyphs keep their size and are centred on the box, not on the axis.
    float fY = vPos.y + 0.5f * vSize.y - 0.5f * vParen.y;
    pDraw->DrawText("(", vPos.x, fY);
    pDraw->DrawText(")", vPos.x + vParen.x + vSize.x, fY);
    Draw(pDraw, Vector2d(vPos.x + vParen.x, vPos.y));
}

// ---- Leaves ------------------------------------------------------------------

void CNumber::Layout(CDraw* pDraw)
{
    std::string sText = FormatValue(m_Value);
    NumberPieces pieces = SplitNumber(sText);
    if (!pieces.bGrouped) {
        // Short numbers are measured whole, even though they are drawn in two pieces.
        m_vSize = pDraw->GetTextExtent(sText.c_str());
    } else {
        // The advances of the drawing, summed in the same order.
        Vector2d vDot = pDraw->GetTextExtent(".");
        float fGap = GroupGapFactor * vDot.x;
        float fWidth = 0.0f;
        float fHeight = vDot.y;
        for (size_t i = 0; i < pieces.vGroups.size(); ++i) {
            if (i > 0)
                fWidth += fGap;
            Vector2d vGroup = pDraw->GetTextExtent(pieces.vGroups[i].c_str());
            fWidth += vGroup.x;
            fHeight = Max(fHeight, vGroup.y);
        }
        if (!pieces.sRest.empty()) {
            Vector2d vRest = pDraw->GetTextExtent(pieces.sRest.c_str());
            fWidth += vRest.x;
            fHeight = Max(fHeight, vRest.y);
        }
        m_vSize = Vector2d(fWidth, fHeight);
    }
    m_vAxis = Vector2d(0.0f, 0.5f * m_vSize.y);
}

void CNumber::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    NumberPieces pieces = SplitNumber(FormatValue(m_Value));
    float fGap = pieces.bGrouped ? GroupGapFactor * pDraw->GetTextExtent(".").x : 0.0f;
    float fX = vPos.x;
    for (size_t i = 0; i < pieces.vGroups.size(); ++i) {
        if (i > 0)
            fX += fGap;
        const char* pszGroup = pieces.vGroups[i].c_str();
        if (*pszGroup == '\0')
            continue;
        pDraw->DrawText(pszGroup, fX, vPos.y);
        fX += pDraw->GetTextExtent(pszGroup).x;
    }
    if (!pieces.sRest.empty())
        pDraw->DrawText(pieces.sRest.c_str(), fX, vPos.y);
}

void CVar::Layout(CDraw* pDraw)
{
    m_vSize = pDraw->GetTextExtent(m_sName.c_str());
    m_vAxis = Vector2d(0.0f, 0.5f * m_vSize.y);
}

void CVar::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    pDraw->DrawText(m_sName.c_str(), vPos.x, vPos.y);
}

// A named number shows its name, never its value.
void CNumberVar::Layout(CDraw* pDraw)
{
    m_vSize = pDraw->GetTextExtent(m_sName.c_str());
    m_vAxis = Vector2d(0.0f, 0.5f * m_vSize.y);
}

void CNumberVar::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    pDraw->DrawText(m_sName.c_str(), vPos.x, vPos.y);
}

// ---- Assignment and function definition ----------------------------------------

namespace {

// The left side is one text treated like a left operand whose axis is half its
// height; the right side hangs on the common axis.
struct LabelledLayout
{
    Vector2d vLabel;
    Vector2d vRightAxis;
    float fAxis;
};

LabelledLayout MeasureLabelled(CDraw* pDraw, const std::string& sLabel, CExpr* pRight)
{
    LabelledLayout layout;
    layout.vLabel = pDraw->GetTextExtent(sLabel.c_str());
    layout.vRightAxis = pRight->GetAxis();
    layout.fAxis = Max(0.5f * layout.vLabel.y, layout.vRightAxis.y);
    return layout;
}

void LayoutLabelled(CDraw* pDraw, const std::string& sLabel, CExpr* pRight, Vector2d& vSize,
                    Vector2d& vAxis)
{
    pRight->Layout(pDraw);
    Vector2d vRight = pRight->LayoutParen(pDraw, 1);
    LabelledLayout layout = MeasureLabelled(pDraw, sLabel, pRight);
    const Vector2d& vLabel = layout.vLabel;
    float fBelow = Max(vLabel.y - 0.5f * vLabel.y, vRight.y - layout.vRightAxis.y);
    vSize = Vector2d(vLabel.x + vRight.x, Max(vLabel.y, layout.fAxis + fBelow));
    vAxis = Vector2d(0.0f, layout.fAxis);
}

void DrawLabelled(CDraw* pDraw, const std::string& sLabel, CExpr* pRight, const Vector2d& vPos)
{
    LabelledLayout layout = MeasureLabelled(pDraw, sLabel, pRight);
    pRight->DrawParen(pDraw, Vector2d(vPos.x + layout.vLabel.x, vPos.y + layout.fAxis - layout.vRightAxis.y), 1);
    pDraw->DrawText(sLabel.c_str(), vPos.x, vPos.y + layout.fAxis - 0.5f * layout.vLabel.y);
}

} // namespace

void CAssignExpr::Layout(CDraw* pDraw)
{
    LayoutLabelled(pDraw, m_sName + " = ", m_pExpr, m_vSize, m_vAxis);
}

void CAssignExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    DrawLabelled(pDraw, m_sName + " = ", m_pExpr, vPos);
}

void CFunctionDefinitionExpr::Layout(CDraw* pDraw)
{
    LayoutLabelled(pDraw, m_sName + "(" + m_sParam + ") = ", m_pBody, m_vSize, m_vAxis);
}

void CFunctionDefinitionExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    DrawLabelled(pDraw, m_sName + "(" + m_sParam + ") = ", m_pBody, vPos);
}

// ---- Negation and functions ----------------------------------------------------------

// The minus is the text "-", centred on the operand's axis; sums, products and
// powers get parentheses.
void CNegateExpr::Layout(CDraw* pDraw)
{
    m_pArg->Layout(pDraw);
    Vector2d vArg = m_pArg->LayoutParen(pDraw, 7);
    Vector2d vMinus = pDraw->GetTextExtent("-");
    m_vSize = Vector2d(vMinus.x + vArg.x, vArg.y);
    m_vAxis = m_pArg->GetAxis();
}

void CNegateExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    Vector2d vMinus = pDraw->GetTextExtent("-");
    Vector2d vArg = m_pArg->LayoutParen(pDraw, 7);
    pDraw->DrawText("-", vPos.x, vPos.y + m_vAxis.y - 0.5f * vMinus.y);
    m_pArg->DrawParen(pDraw, Vector2d(vPos.x + vMinus.x, vPos.y + 0.5f * m_vSize.y - 0.5f * vArg.y), 7);
}

// No node binds tighter than 8, so the minimum 9 always brackets the argument.
void CFunctionExpr::Layout(CDraw* pDraw)
{
    m_pArg->Layout(pDraw);
    Vector2d vArg = m_pArg->LayoutParen(pDraw, 9);
    Vector2d vName = pDraw->GetTextExtent(m_sName.c_str());
    m_vSize = Vector2d(vName.x + vArg.x, vArg.y);
    m_vAxis = Vector2d(0.0f, 0.5f * vArg.y);
}

void CFunctionExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    Vector2d vName = pDraw->GetTextExtent(m_sName.c_str());
    Vector2d vArg = m_pArg->LayoutParen(pDraw, 9);
    float fMiddle = vPos.y + 0.5f * m_vSize.y;
    pDraw->DrawText(m_sName.c_str(), vPos.x, fMiddle - 0.5f * vName.y);
    m_pArg->DrawParen(pDraw, Vector2d(vPos.x + vName.x, fMiddle - 0.5f * vArg.y), 9);
}

// The radical takes fs of width (tick, stem and gap) and half fs of height above
// the argument; the argument is never bracketed.
void CSqrtExpr::Layout(CDraw* pDraw)
{
    float fs = float(pDraw->GetFontSize());
    m_pArg->Layout(pDraw);
    Vector2d vArg = m_pArg->GetSize();
    m_vSize = Vector2d(vArg.x + fs, vArg.y + 0.5f * fs);
    m_vAxis = Vector2d(0.0f, 0.5f * m_vSize.y);
}

void CSqrtExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    float fs = float(pDraw->GetFontSize());
    int lw = StrokeWidth(pDraw->GetFontSize());
    float fW = m_vSize.x;
    float fH = m_vSize.y;
    float a = 0.25f * fs;
    // The argument's top lies lw below the overbar's centre line.
    m_pArg->Draw(pDraw, Vector2d(vPos.x + fs, vPos.y + a + float(lw)));
    Vector2d p0(vPos.x + fW, vPos.y + a);
    Vector2d p1(vPos.x + 0.625f * fs, vPos.y + a);
    Vector2d p2(vPos.x + 0.625f * fs, vPos.y + fH - a);
    Vector2d p3(vPos.x + 0.125f * fs, vPos.y + fH - fs - a);
    Vector2d p4(vPos.x, vPos.y + fH - fs);
    // Flat ends so that the overbar stops exactly at the box's right edge.
    pDraw->DrawLineFlat(p0.x, p0.y, p1.x, p1.y, lw);
    pDraw->DrawLine(p1.x, p1.y, p2.x, p2.y, lw);
    pDraw->DrawLine(p2.x, p2.y, p3.x, p3.y, lw);
    pDraw->DrawLine(p3.x, p3.y, p4.x, p4.y, lw);
}

// ---- Horizontal binary operators ------------------------------------------------

// Operands and sign share one axis: the box holds the tallest part above it and
// the deepest part below it, and at least the sign.
void CHorizontalBinaryExpr::Layout(CDraw* pDraw)
{
    int iPrec = Precedence();
    m_pLeft->Layout(pDraw);
    m_pRight->Layout(pDraw);
    Vector2d vLeft = m_pLeft->LayoutParen(pDraw, iPrec);
    Vector2d vRight = m_pRight->LayoutParen(pDraw, iPrec + 1);
    Vector2d vOp = LayoutOperator(pDraw);
    float fLeftAxis = m_pLeft->GetAxis().y;
    float fRightAxis = m_pRight->GetAxis().y;
    float fAxis = Max(fLeftAxis, fRightAxis);
    m_vSize.x = vLeft.x + vOp.x + vRight.x;
    m_vSize.y = Max(vOp.y, fAxis + Max(vLeft.y - fLeftAxis, vRight.y - fRightAxis));
    m_vAxis = Vector2d(0.0f, fAxis);
}

void CHorizontalBinaryExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    int iPrec = Precedence();
    Vector2d vLeft = m_pLeft->LayoutParen(pDraw, iPrec);
    Vector2d vOp = LayoutOperator(pDraw);
    float fLeftAxis = m_pLeft->GetAxis().y;
    float fRightAxis = m_pRight->GetAxis().y;
    float fAxis = Max(fLeftAxis, fRightAxis);
    m_pLeft->DrawParen(pDraw, Vector2d(vPos.x, vPos.y + fAxis - fLeftAxis), iPrec);
    m_pRight->DrawParen(pDraw, Vector2d(vPos.x + vLeft.x + vOp.x, vPos.y + fAxis - fRightAxis), iPrec + 1);
    DrawOperator(pDraw, Vector2d(vPos.x + vLeft.x, vPos.y + fAxis - 0.5f * vOp.y));
}

namespace {

// A sign written as text; fGap of the font size is added to its width and half
// of it put before the text.
Vector2d LayoutTextSign(CDraw* pDraw, const char* pszSign, float fGap)
{
    Vector2d vSize = pDraw->GetTextExtent(pszSign);
    vSize.x += fGap * float(pDraw->GetFontSize());
    return vSize;
}

void DrawTextSign(CDraw* pDraw, const char* pszSign, float fGap, const Vector2d& vPos)
{
    pDraw->DrawText(pszSign, vPos.x + 0.5f * fGap * float(pDraw->GetFontSize()), vPos.y);
}

} // namespace

#define QUORVEL_TEXT_SIGN(Class, pszSign, fGap)                                   \
    Vector2d Class::LayoutOperator(CDraw* pDraw)                                  \
    {                                                                             \
        return LayoutTextSign(pDraw, pszSign, fGap);                              \
    }                                                                             \
    void Class::DrawOperator(CDraw* pDraw, const Vector2d& vPos)                  \
    {                                                                             \
        DrawTextSign(pDraw, pszSign, fGap, vPos);                                 \
    }

// The bitwise words carry their own spaces and still get the gap of "+".
QUORVEL_TEXT_SIGN(CAddExpr, "+", 0.2f)
QUORVEL_TEXT_SIGN(CModExpr, "%", 0.0f)
QUORVEL_TEXT_SIGN(CDivFloorExpr, "//", 0.0f)
QUORVEL_TEXT_SIGN(CAndExpr, " and ", 0.2f)
QUORVEL_TEXT_SIGN(COrExpr, " or ", 0.2f)
QUORVEL_TEXT_SIGN(CXorExpr, " xor ", 0.2f)
#undef QUORVEL_TEXT_SIGN

// Multiplication is a filled dot centred in a half-fs square.
Vector2d CMulExpr::LayoutOperator(CDraw* pDraw)
{
    float fs = float(pDraw->GetFontSize());
    return Vector2d(0.5f * fs, 0.5f * fs);
}

void CMulExpr::DrawOperator(CDraw* pDraw, const Vector2d& vPos)
{
    Vector2d vOp = LayoutOperator(pDraw);
    pDraw->DrawCircle(vPos.x + 0.5f * vOp.x, vPos.y + 0.5f * vOp.y, 0.13f * float(pDraw->GetFontSize()));
}

// Subtraction is a bar, not the text "-", so that it stays apart from negation:
// 60 % of an fs square, lw thick, centred.
Vector2d CSubExpr::LayoutOperator(CDraw* pDraw)
{
    float fs = float(pDraw->GetFontSize());
    return Vector2d(fs, fs);
}

void CSubExpr::DrawOperator(CDraw* pDraw, const Vector2d& vPos)
{
    Vector2d vOp = LayoutOperator(pDraw);
    float lw = float(StrokeWidth(pDraw->GetFontSize()));
    pDraw->DrawRectangle(vPos.x + 0.2f * vOp.x, vPos.y + 0.5f * vOp.y - 0.5f * lw, 0.6f * vOp.x, lw);
}

// ---- Fraction ----------------------------------------------------------------

// Numerator over denominator, both centred, with a 0.1 fs band between them
// whose middle carries the bar and the axis.
void CDivExpr::Layout(CDraw* pDraw)
{
    float fs = float(pDraw->GetFontSize());
    m_pLeft->Layout(pDraw);
    m_pRight->Layout(pDraw);
    Vector2d vNum = m_pLeft->GetSize();
    Vector2d vDen = m_pRight->GetSize();
    m_vSize = Vector2d(Max(vNum.x, vDen.x) + 0.75f * fs, vNum.y + 0.1f * fs + vDen.y);
    m_vAxis = Vector2d(0.0f, vNum.y + 0.05f * fs);
}

void CDivExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    float fs = float(pDraw->GetFontSize());
    float lw = float(StrokeWidth(pDraw->GetFontSize()));
    float fW = m_vSize.x;
    Vector2d vNum = m_pLeft->GetSize();
    Vector2d vDen = m_pRight->GetSize();
    m_pLeft->Draw(pDraw, Vector2d(vPos.x + 0.5f * fW - 0.5f * vNum.x, vPos.y));
    m_pRight->Draw(pDraw, Vector2d(vPos.x + 0.5f * fW - 0.5f * vDen.x, vPos.y + vNum.y + 0.1f * fs));
    // The bar spans the whole box, overhanging the wider part by 0.375 fs each side.
    pDraw->DrawRectangle(vPos.x, vPos.y + vNum.y + 0.05f * fs - 0.5f * lw, fW, lw);
}

// ---- Power -----------------------------------------------------------------

// The base sits at the bottom of the box and the exponent, at the smaller size,
// touches its top; each is measured at the size it is drawn at.
void CPowerExpr::Layout(CDraw* pDraw)
{
    int iSize = pDraw->GetFontSize();
    float fs = float(iSize);
    pDraw->SetFontSize(ExponentSize(iSize));
    m_pRight->Layout(pDraw);
    Vector2d vExp = m_pRight->LayoutParen(pDraw, 7);
    pDraw->SetFontSize(iSize);
    m_pLeft->Layout(pDraw);
    Vector2d vBase = m_pLeft->LayoutParen(pDraw, 6);
    m_vSize.x = vBase.x + vExp.x + 0.05f * fs;
    m_vSize.y = Max(vBase.y, vExp.y) + 0.5f * Min(vBase.y, vExp.y);
    m_vAxis = Vector2d(0.0f, m_vSize.y - (vBase.y - m_pLeft->GetAxis().y));
}

void CPowerExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    int iSize = pDraw->GetFontSize();
    float fs = float(iSize);
    Vector2d vBase = m_pLeft->LayoutParen(pDraw, 6);
    pDraw->SetFontSize(ExponentSize(iSize));
    m_pRight->DrawParen(pDraw, Vector2d(vPos.x + vBase.x + 0.05f * fs, vPos.y), 7);
    pDraw->SetFontSize(iSize);
    m_pLeft->DrawParen(pDraw, Vector2d(vPos.x, vPos.y + m_vSize.y - vBase.y), 6);
}
