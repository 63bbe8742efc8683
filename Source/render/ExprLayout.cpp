// Layout and drawing of expression trees as typeset formulas. Every length is
// a multiple of the current font size; all measuring goes through CDraw.

#include <algorithm>
#include <string>
#include <vector>

#include "Utilities.h"
#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "expr/TypesetBrackets.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "render/DigitGroups.h"
#include "render/Draw.h"

namespace {

// ---- Metrics -----------------------------------------------------------------

// Every constant of the layout, read by Layout and Draw alike. Lengths are
// factors of the font size fs unless the line says otherwise. The recorded
// drawings in the tests pin the float arithmetic done with them, so each value
// stays exactly as written.
namespace Metric {

// Stroke width of bars and radicals: 1 up to 14 points, one more above each step.
const int StrokeSteps[] = {14, 22, 30, 42};

// Exponents shrink to three quarters, in whole points; where that would fall
// below MinExponentSize they keep the full size.
const int ExponentScale = 3;            // over ExponentScaleBase
const int ExponentScaleBase = 4;
const int MinExponentSize = 8;
const float ExponentGap = 0.05f;        // between base and exponent
const float ExponentOverlap = 0.5f;     // of the shorter part's height, shared by base and exponent

// Integer parts of more than UngroupedDigits digits are drawn in groups of
// GroupDigits, GroupGap times the width of "." apart.
const int UngroupedDigits = 4;
const int GroupDigits = 3;
const float GroupGap = 0.67f;

// The radical takes RadicalWidth (tick, stem and gap) before the argument and
// RadicalHeadroom above it. In its box, W wide and H high, the stroke runs from
// the tick's end (0, H - RadicalTickHeight) up to (RadicalTickX, H -
// RadicalTickHeight - RadicalBarY), down to the stem's foot (RadicalStemX, H -
// RadicalBarY), up to the overbar (RadicalStemX, RadicalBarY) and along it to (W,
// RadicalBarY).
const float RadicalWidth = 1.0f;
const float RadicalHeadroom = 0.5f;
const float RadicalBarY = 0.5f * RadicalHeadroom;   // the overbar's centre line
const float RadicalStemX = 0.625f;
const float RadicalTickX = 0.125f;
const float RadicalTickHeight = 1.0f;

// A fraction is FractionOverhang wider than its wider part, the bar overhanging
// half of it on each side; FractionBand separates numerator and denominator,
// and its middle carries the bar and the axis.
const float FractionOverhang = 0.75f;
const float FractionBand = 0.1f;
const float FractionBarY = 0.5f * FractionBand;      // below the numerator

// Multiplication is a dot centred in a MulBox square; subtraction a bar of
// SubBarLength of a SubBox square, SubBarInset from its left edge.
const float MulBox = 0.5f;
const float MulDotRadius = 0.13f;
const float SubBox = 1.0f;
const float SubBarInset = 0.2f;
const float SubBarLength = 0.6f;

// An operand is bracketed when it binds looser than these precedences,
// shared with every other typeset form of a formula.
const int LabelledValuePrec = TypesetMinimum::LabelledValue;
const int NegatedPrec = TypesetMinimum::Negated;
const int FunctionArgPrec = TypesetMinimum::FunctionArgument;
const int PowerExponentPrec = TypesetMinimum::Exponent;

} // namespace Metric

int StrokeWidth(int iFontSize)
{
    int iWidth = 1;
    for (int iStep : Metric::StrokeSteps)
        if (iFontSize > iStep)
            ++iWidth;
    return iWidth;
}

int ExponentSize(int iFontSize)
{
    int iSize = Metric::ExponentScale * iFontSize / Metric::ExponentScaleBase;
    return iSize >= Metric::MinExponentSize ? iSize : iFontSize;
}

float Min(float a, float b)
{
    return a < b ? a : b;
}

// A node drawn centred in its box has its axis at half its height.
float MiddleAxis(const Vector2d& vSize)
{
    return 0.5f * vSize.y;
}

// A number's text cut into the pieces it is drawn in: the integer-part groups
// (one piece when there is nothing to group) and the rest after them.
struct NumberPieces
{
    std::string sText;      // the whole number
    std::vector<std::string> vGroups;
    std::string sRest;
    bool bGrouped;          // gaps go between the groups
};

NumberPieces SplitNumber(const CValue& value)
{
    NumberPieces pieces;
    pieces.sText = FormatValue(value);
    pieces.bGrouped = false;
    int iDigits = 0;
    // Hexadecimal, binary, special texts and negative numbers are drawn whole.
    if (!CountIntegerDigits(pieces.sText.c_str(), iDigits)) {
        pieces.vGroups.push_back(pieces.sText);
        return pieces;
    }
    std::string sInteger = pieces.sText.substr(0, iDigits);
    pieces.sRest = pieces.sText.substr(iDigits);
    if (iDigits <= Metric::UngroupedDigits) {
        pieces.vGroups.push_back(sInteger);
    } else {
        SplitGroups(sInteger, pieces.vGroups, Metric::GroupDigits);
        pieces.bGrouped = pieces.vGroups.size() > 1;
    }
    return pieces;
}

// Whether every run of digits is drawn in groups (View > Group Digits).
bool g_bGroupAllDigits = false;

// Hexadecimal and binary digits go in groups of four, counted from the
// right in the integer part and from the point in the fraction.
const int PrefixedGroupDigits = 4;

bool IsDigitOf(char c, bool bHex)
{
    return (c >= '0' && c <= '9') || (bHex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// The pieces a number is drawn in when every run is grouped, each with
// whether a gap goes before it; together they spell the text. A sign and a
// prefix go with the first group, the point with the first fraction group,
// an exponent after the last. Returns whether there is any gap: without one
// the number is drawn as the design draws it.
bool SplitAllRuns(const std::string& sText, std::vector<std::string>& vPieces, std::vector<bool>& vGapBefore)
{
    std::size_t i = 0;
    if (i < sText.size() && sText[i] == '-')
        ++i;
    const bool bPrefixed = sText.size() >= i + 2 && sText[i] == '0' && (sText[i + 1] == 'x' || sText[i + 1] == 'b');
    const bool bHex = bPrefixed && sText[i + 1] == 'x';
    if (bPrefixed)
        i += 2;
    const std::size_t iIntegerStart = i;
    while (i < sText.size() && IsDigitOf(sText[i], bHex))
        ++i;
    const std::size_t iIntegerEnd = i;
    if (iIntegerEnd == iIntegerStart)
        return false;   // NaN, infinities, denormals
    const int iGroup = bPrefixed ? PrefixedGroupDigits : Metric::GroupDigits;
    const std::size_t iIntegerDigits = iIntegerEnd - iIntegerStart;

    std::vector<std::string> vInteger;
    if (!bPrefixed && iIntegerDigits <= std::size_t(Metric::UngroupedDigits))
        vInteger.push_back(sText.substr(iIntegerStart, iIntegerDigits));
    else
        SplitGroups(sText.substr(iIntegerStart, iIntegerDigits), vInteger, iGroup);
    vPieces.clear();
    vGapBefore.clear();
    for (std::size_t k = 0; k < vInteger.size(); ++k) {
        vPieces.push_back(k == 0 ? sText.substr(0, iIntegerStart) + vInteger[0] : vInteger[k]);
        vGapBefore.push_back(k > 0);
    }

    if (i < sText.size() && sText[i] == '.') {
        const std::size_t iFractionStart = ++i;
        while (i < sText.size() && IsDigitOf(sText[i], bHex))
            ++i;
        const std::size_t iFractionDigits = i - iFractionStart;
        // a short decimal fraction stays whole, as a short integer part does
        const bool bShort = !bPrefixed && iFractionDigits <= std::size_t(Metric::UngroupedDigits);
        const std::size_t iStep = bShort ? iFractionDigits : std::size_t(iGroup);
        std::string sPiece = ".";
        std::size_t k = 0;
        do {
            const std::size_t iTake = std::min(iStep, iFractionDigits - k);
            sPiece += sText.substr(iFractionStart + k, iTake);
            vPieces.push_back(sPiece);
            vGapBefore.push_back(k > 0);
            sPiece.clear();
            k += iTake;
        } while (k < iFractionDigits);
    }
    if (i < sText.size()) {
        vPieces.push_back(sText.substr(i));
        vGapBefore.push_back(false);
    }
    return std::find(vGapBefore.begin(), vGapBefore.end(), true) != vGapBefore.end();
}

// With every run grouped: measures sText's pieces into vSize, or returns
// false when it has no gap to draw.
bool MeasureAllRuns(CDraw* pDraw, const std::string& sText, Vector2d& vSize)
{
    std::vector<std::string> vPieces;
    std::vector<bool> vGapBefore;
    if (!SplitAllRuns(sText, vPieces, vGapBefore))
        return false;
    // the advances of the drawing, summed in the same order
    Vector2d vDot = pDraw->GetTextExtent(".");
    float fGap = Metric::GroupGap * vDot.x;
    float fWidth = 0.0f;
    float fHeight = vDot.y;
    for (size_t i = 0; i < vPieces.size(); ++i) {
        if (vGapBefore[i])
            fWidth += fGap;
        Vector2d vPiece = pDraw->GetTextExtent(vPieces[i].c_str());
        fWidth += vPiece.x;
        fHeight = Max(fHeight, vPiece.y);
    }
    vSize = Vector2d(fWidth, fHeight);
    return true;
}

// Draws sText's pieces from vPos, or returns false when it has no gap to draw.
bool DrawAllRuns(CDraw* pDraw, const std::string& sText, const Vector2d& vPos)
{
    std::vector<std::string> vPieces;
    std::vector<bool> vGapBefore;
    if (!SplitAllRuns(sText, vPieces, vGapBefore))
        return false;
    const float fGap = Metric::GroupGap * pDraw->GetTextExtent(".").x;
    float fX = vPos.x;
    for (size_t i = 0; i < vPieces.size(); ++i) {
        if (vGapBefore[i])
            fX += fGap;
        pDraw->DrawText(vPieces[i].c_str(), fX, vPos.y);
        fX += pDraw->GetTextExtent(vPieces[i].c_str()).x;
    }
    return true;
}

} // namespace

void SetGroupAllDigits(bool bGroup)
{
    g_bGroupAllDigits = bGroup;
}

bool GroupsAllDigits()
{
    return g_bGroupAllDigits;
}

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
    if (g_bGroupAllDigits && MeasureAllRuns(pDraw, FormatValue(GetValue()), m_vSize)) {
        m_fAxis = MiddleAxis(m_vSize);
        return;
    }
    NumberPieces pieces = SplitNumber(GetValue());
    if (!pieces.bGrouped) {
        // Short numbers are measured whole, even though they are drawn in two pieces.
        m_vSize = pDraw->GetTextExtent(pieces.sText.c_str());
    } else {
        // The advances of the drawing, summed in the same order.
        Vector2d vDot = pDraw->GetTextExtent(".");
        float fGap = Metric::GroupGap * vDot.x;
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
    m_fAxis = MiddleAxis(m_vSize);
}

void CNumber::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    if (g_bGroupAllDigits && DrawAllRuns(pDraw, FormatValue(GetValue()), vPos))
        return;
    NumberPieces pieces = SplitNumber(GetValue());
    float fGap = pieces.bGrouped ? Metric::GroupGap * pDraw->GetTextExtent(".").x : 0.0f;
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
    m_fAxis = MiddleAxis(m_vSize);
}

void CVar::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    pDraw->DrawText(m_sName.c_str(), vPos.x, vPos.y);
}

// A named number shows its name, never its value.
void CNumberVar::Layout(CDraw* pDraw)
{
    m_vSize = pDraw->GetTextExtent(m_sName.c_str());
    m_fAxis = MiddleAxis(m_vSize);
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
    float fLabelAxis;
    float fRightAxis;
    float fAxis;
};

LabelledLayout MeasureLabelled(CDraw* pDraw, const std::string& sLabel, CExpr* pRight)
{
    LabelledLayout layout;
    layout.vLabel = pDraw->GetTextExtent(sLabel.c_str());
    layout.fLabelAxis = MiddleAxis(layout.vLabel);
    layout.fRightAxis = pRight->GetAxis();
    layout.fAxis = Max(layout.fLabelAxis, layout.fRightAxis);
    return layout;
}

void LayoutLabelled(CDraw* pDraw, const std::string& sLabel, CExpr* pRight, Vector2d& vSize,
                    float& fAxis)
{
    pRight->Layout(pDraw);
    Vector2d vRight = pRight->LayoutParen(pDraw, Metric::LabelledValuePrec);
    LabelledLayout layout = MeasureLabelled(pDraw, sLabel, pRight);
    const Vector2d& vLabel = layout.vLabel;
    float fBelow = Max(vLabel.y - layout.fLabelAxis, vRight.y - layout.fRightAxis);
    vSize = Vector2d(vLabel.x + vRight.x, Max(vLabel.y, layout.fAxis + fBelow));
    fAxis = layout.fAxis;
}

void DrawLabelled(CDraw* pDraw, const std::string& sLabel, CExpr* pRight, const Vector2d& vPos)
{
    LabelledLayout layout = MeasureLabelled(pDraw, sLabel, pRight);
    pRight->DrawParen(pDraw, Vector2d(vPos.x + layout.vLabel.x, vPos.y + layout.fAxis - layout.fRightAxis),
                      Metric::LabelledValuePrec);
    pDraw->DrawText(sLabel.c_str(), vPos.x, vPos.y + layout.fAxis - layout.fLabelAxis);
}

} // namespace

void CAssignExpr::Layout(CDraw* pDraw)
{
    LayoutLabelled(pDraw, m_sName + " = ", m_pExpr, m_vSize, m_fAxis);
}

void CAssignExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    DrawLabelled(pDraw, m_sName + " = ", m_pExpr, vPos);
}

void CFunctionDefinitionExpr::Layout(CDraw* pDraw)
{
    LayoutLabelled(pDraw, m_sName + "(" + m_sParam + ") = ", m_pBody, m_vSize, m_fAxis);
}

void CFunctionDefinitionExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    DrawLabelled(pDraw, m_sName + "(" + m_sParam + ") = ", m_pBody, vPos);
}

// ---- Negation and functions ----------------------------------------------------------

namespace {

// A text before an operand, as in "-x" and "sin(x)": the text is centred on the
// node's axis, the operand on the box, which is as high as the operand.
struct PrefixedLayout
{
    Vector2d vPrefix;
    Vector2d vArg;
};

PrefixedLayout MeasurePrefixed(CDraw* pDraw, const char* pszPrefix, CExpr* pArg, int iMinPrec)
{
    PrefixedLayout layout;
    layout.vArg = pArg->LayoutParen(pDraw, iMinPrec);
    layout.vPrefix = pDraw->GetTextExtent(pszPrefix);
    return layout;
}

Vector2d LayoutPrefixed(CDraw* pDraw, const char* pszPrefix, CExpr* pArg, int iMinPrec)
{
    pArg->Layout(pDraw);
    PrefixedLayout layout = MeasurePrefixed(pDraw, pszPrefix, pArg, iMinPrec);
    return Vector2d(layout.vPrefix.x + layout.vArg.x, layout.vArg.y);
}

void DrawPrefixed(CDraw* pDraw, const char* pszPrefix, CExpr* pArg, int iMinPrec, const Vector2d& vPos,
                  const Vector2d& vSize, float fAxis)
{
    PrefixedLayout layout = MeasurePrefixed(pDraw, pszPrefix, pArg, iMinPrec);
    pDraw->DrawText(pszPrefix, vPos.x, vPos.y + fAxis - 0.5f * layout.vPrefix.y);
    pArg->DrawParen(pDraw, Vector2d(vPos.x + layout.vPrefix.x, vPos.y + 0.5f * vSize.y - 0.5f * layout.vArg.y),
                    iMinPrec);
}

} // namespace

// The minus is the text "-", on the operand's axis.
void CNegateExpr::Layout(CDraw* pDraw)
{
    m_vSize = LayoutPrefixed(pDraw, "-", m_pArg, Metric::NegatedPrec);
    m_fAxis = m_pArg->GetAxis();
}

void CNegateExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    DrawPrefixed(pDraw, "-", m_pArg, Metric::NegatedPrec, vPos, m_vSize, m_fAxis);
}

// The name and the bracketed argument are centred on the box's middle.
void CFunctionExpr::Layout(CDraw* pDraw)
{
    m_vSize = LayoutPrefixed(pDraw, m_sName.c_str(), m_pArg, Metric::FunctionArgPrec);
    m_fAxis = MiddleAxis(m_vSize);
}

void CFunctionExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    DrawPrefixed(pDraw, m_sName.c_str(), m_pArg, Metric::FunctionArgPrec, vPos, m_vSize, m_fAxis);
}

// The radical sign stands before and above the argument, which is never bracketed.
void CSqrtExpr::Layout(CDraw* pDraw)
{
    float fs = float(pDraw->GetFontSize());
    m_pArg->Layout(pDraw);
    Vector2d vArg = m_pArg->GetSize();
    m_vSize = Vector2d(vArg.x + Metric::RadicalWidth * fs, vArg.y + Metric::RadicalHeadroom * fs);
    m_fAxis = MiddleAxis(m_vSize);
}

void CSqrtExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    float fs = float(pDraw->GetFontSize());
    int lw = StrokeWidth(pDraw->GetFontSize());
    float fW = m_vSize.x;
    float fH = m_vSize.y;
    float fBar = Metric::RadicalBarY * fs;
    float fTick = Metric::RadicalTickHeight * fs;
    float fStem = Metric::RadicalStemX * fs;
    // The argument's top lies lw below the overbar's centre line.
    m_pArg->Draw(pDraw, Vector2d(vPos.x + Metric::RadicalWidth * fs, vPos.y + fBar + float(lw)));
    Vector2d p0(vPos.x + fW, vPos.y + fBar);
    Vector2d p1(vPos.x + fStem, vPos.y + fBar);
    Vector2d p2(vPos.x + fStem, vPos.y + fH - fBar);
    Vector2d p3(vPos.x + Metric::RadicalTickX * fs, vPos.y + fH - fTick - fBar);
    Vector2d p4(vPos.x, vPos.y + fH - fTick);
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
    int iLeftMin = TypesetMinimum::LeftOperand(Precedence());
    int iRightMin = TypesetMinimum::RightOperand(Precedence());
    m_pLeft->Layout(pDraw);
    m_pRight->Layout(pDraw);
    Vector2d vLeft = m_pLeft->LayoutParen(pDraw, iLeftMin);
    Vector2d vRight = m_pRight->LayoutParen(pDraw, iRightMin);
    Vector2d vOp = LayoutOperator(pDraw);
    float fLeftAxis = m_pLeft->GetAxis();
    float fRightAxis = m_pRight->GetAxis();
    float fAxis = Max(fLeftAxis, fRightAxis);
    m_vSize.x = vLeft.x + vOp.x + vRight.x;
    m_vSize.y = Max(vOp.y, fAxis + Max(vLeft.y - fLeftAxis, vRight.y - fRightAxis));
    m_fAxis = fAxis;
}

void CHorizontalBinaryExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    int iLeftMin = TypesetMinimum::LeftOperand(Precedence());
    int iRightMin = TypesetMinimum::RightOperand(Precedence());
    Vector2d vLeft = m_pLeft->LayoutParen(pDraw, iLeftMin);
    Vector2d vOp = LayoutOperator(pDraw);
    float fLeftAxis = m_pLeft->GetAxis();
    float fRightAxis = m_pRight->GetAxis();
    float fAxis = Max(fLeftAxis, fRightAxis);
    m_pLeft->DrawParen(pDraw, Vector2d(vPos.x, vPos.y + fAxis - fLeftAxis), iLeftMin);
    m_pRight->DrawParen(pDraw, Vector2d(vPos.x + vLeft.x + vOp.x, vPos.y + fAxis - fRightAxis), iRightMin);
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

// Multiplication is a filled dot centred in its square.
Vector2d CMulExpr::LayoutOperator(CDraw* pDraw)
{
    float fBox = Metric::MulBox * float(pDraw->GetFontSize());
    return Vector2d(fBox, fBox);
}

void CMulExpr::DrawOperator(CDraw* pDraw, const Vector2d& vPos)
{
    Vector2d vOp = LayoutOperator(pDraw);
    pDraw->DrawCircle(vPos.x + 0.5f * vOp.x, vPos.y + 0.5f * vOp.y, Metric::MulDotRadius * float(pDraw->GetFontSize()));
}

// Subtraction is a bar, not the text "-", so that it stays apart from negation;
// it is lw thick and centred in its square.
Vector2d CSubExpr::LayoutOperator(CDraw* pDraw)
{
    float fBox = Metric::SubBox * float(pDraw->GetFontSize());
    return Vector2d(fBox, fBox);
}

void CSubExpr::DrawOperator(CDraw* pDraw, const Vector2d& vPos)
{
    Vector2d vOp = LayoutOperator(pDraw);
    float lw = float(StrokeWidth(pDraw->GetFontSize()));
    pDraw->DrawRectangle(vPos.x + Metric::SubBarInset * vOp.x, vPos.y + 0.5f * vOp.y - 0.5f * lw,
                         Metric::SubBarLength * vOp.x, lw);
}

// ---- Fraction ----------------------------------------------------------------

// Numerator over denominator, both centred, the band between them.
void CDivExpr::Layout(CDraw* pDraw)
{
    float fs = float(pDraw->GetFontSize());
    m_pLeft->Layout(pDraw);
    m_pRight->Layout(pDraw);
    Vector2d vNum = m_pLeft->GetSize();
    Vector2d vDen = m_pRight->GetSize();
    m_vSize = Vector2d(Max(vNum.x, vDen.x) + Metric::FractionOverhang * fs,
                       vNum.y + Metric::FractionBand * fs + vDen.y);
    m_fAxis = vNum.y + Metric::FractionBarY * fs;
}

void CDivExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    float fs = float(pDraw->GetFontSize());
    float lw = float(StrokeWidth(pDraw->GetFontSize()));
    float fW = m_vSize.x;
    Vector2d vNum = m_pLeft->GetSize();
    Vector2d vDen = m_pRight->GetSize();
    m_pLeft->Draw(pDraw, Vector2d(vPos.x + 0.5f * fW - 0.5f * vNum.x, vPos.y));
    m_pRight->Draw(pDraw, Vector2d(vPos.x + 0.5f * fW - 0.5f * vDen.x, vPos.y + vNum.y + Metric::FractionBand * fs));
    // The bar spans the whole box.
    pDraw->DrawRectangle(vPos.x, vPos.y + vNum.y + Metric::FractionBarY * fs - 0.5f * lw, fW, lw);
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
    Vector2d vExp = m_pRight->LayoutParen(pDraw, Metric::PowerExponentPrec);
    pDraw->SetFontSize(iSize);
    m_pLeft->Layout(pDraw);
    Vector2d vBase = m_pLeft->LayoutParen(pDraw, BaseMinimum());
    m_vSize.x = vBase.x + vExp.x + Metric::ExponentGap * fs;
    m_vSize.y = Max(vBase.y, vExp.y) + Metric::ExponentOverlap * Min(vBase.y, vExp.y);
    m_fAxis = m_vSize.y - (vBase.y - m_pLeft->GetAxis());
}

void CPowerExpr::Draw(CDraw* pDraw, const Vector2d& vPos)
{
    int iSize = pDraw->GetFontSize();
    float fs = float(iSize);
    Vector2d vBase = m_pLeft->LayoutParen(pDraw, BaseMinimum());
    pDraw->SetFontSize(ExponentSize(iSize));
    m_pRight->DrawParen(pDraw, Vector2d(vPos.x + vBase.x + Metric::ExponentGap * fs, vPos.y), Metric::PowerExponentPrec);
    pDraw->SetFontSize(iSize);
    m_pLeft->DrawParen(pDraw, Vector2d(vPos.x, vPos.y + m_vSize.y - vBase.y), BaseMinimum());
}
