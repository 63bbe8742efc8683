#pragma once

#include "expr/Expr.h"

// Where a typeset formula brackets an operand: when the operand's Precedence()
// is below the minimum of its position. The window's drawing and the math
// writers read these alike, so that a formula copied out of the window shows
// the brackets the window shows. The text form keeps minimums of its own,
// since it must read back through the parser.
namespace TypesetMinimum {

// A horizontal operator's left operand at the operator's own level, its right
// operand one above: a-(b-c) and a+(b+c) keep their brackets, (a-b)-c needs none.
inline int LeftOperand(int iOperatorPrec) { return iOperatorPrec; }
inline int RightOperand(int iOperatorPrec) { return iOperatorPrec + 1; }

const int LabelledValue = PrecOr;           // the right side of "x = " and "f(x) = "
const int Negated = PrecNegate;             // sums, products and powers
const int FunctionArgument = PrecAboveAll;  // every argument of a named function
const int Exponent = PrecNegate;

// A power's base is CPowerExpr::BaseMinimum(); fractions and radicals never
// bracket what they hold.

} // namespace TypesetMinimum
