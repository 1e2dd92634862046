#pragma once
// The 80-bit extended real of the full edition and of wexlite87: sign, 15-bit exponent,
// 64-bit significand with explicit integer bit. +, -, *, / and Sqrt round once to the
// 64-bit significand, to nearest with ties to even; Sin, Cos and Ln are correctly rounded.
// So the keystream is defined by the arithmetic alone, and any machine computes it.
//
// Two implementations compute the same bits: the x87 unit's own (x87_extended.h) and a
// software one (soft_extended.h), which the build takes where there is no x87 unit, and on
// x86-64 when WEX_SOFT_EXTENDED is defined, so that the two can be compared on one machine.
#if !defined(WEX_SOFT_EXTENDED) && !defined(__x86_64__) && !defined(__i386__)
#define WEX_SOFT_EXTENDED 1
#endif

#ifdef WEX_SOFT_EXTENDED
#include "engine/real/soft_extended.h"
#else
#include "engine/real/x87_extended.h"
#endif

namespace wex {

#ifdef WEX_SOFT_EXTENDED
using Extended = SoftExtended;
#else
using Extended = X87Extended;
#endif

// Correctly rounded for every finite x; of an infinity or a NaN a NaN (Ln(+inf) is +inf).
Extended Sin(Extended x);
Extended Cos(Extended x);
Extended Ln(Extended x);  // x must be positive

}  // namespace wex
