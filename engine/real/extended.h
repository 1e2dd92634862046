#pragma once
// The 80-bit extended real of the full edition and of wexlite87: sign, 15-bit exponent,
// 64-bit significand with explicit integer bit. +, -, *, / and Sqrt round once to the
// 64-bit significand, to nearest with ties to even; Sin, Cos and Ln are correctly rounded.
// So the keystream is defined by the arithmetic alone, and any machine computes it.
//
// Two implementations compute the same bits: the x87 unit's own (x87_extended.h) and a
// software one (soft_extended.h). `Extended` is the x87 one where the unit exists, unless
// WEX_SOFT_EXTENDED is defined; the software one is always there, so that the two can be
// compared on one machine.
#if defined(__x86_64__) || defined(__i386__)
#define WEX_HAS_X87 1
#include "engine/real/x87_extended.h"
#elif !defined(WEX_SOFT_EXTENDED)
#define WEX_SOFT_EXTENDED 1
#endif
#include "engine/real/soft_extended.h"

namespace wex {

#ifdef WEX_SOFT_EXTENDED
using Extended = SoftExtended;
#else
using Extended = X87Extended;
#endif

// Correctly rounded for every finite x; of an infinity or a NaN a NaN (Ln(+inf) is +inf).
SoftExtended Sin(SoftExtended x);
SoftExtended Cos(SoftExtended x);
SoftExtended Ln(SoftExtended x);  // x must be positive
#ifdef WEX_HAS_X87
X87Extended Sin(X87Extended x);
X87Extended Cos(X87Extended x);
X87Extended Ln(X87Extended x);  // x must be positive
#endif

}  // namespace wex
