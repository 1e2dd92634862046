#pragma once
// The arithmetic of the erase: the length each pass writes, and the width of the bar after
// a full block and after a pass, from the share of the whole erase done when the pass ends
// (ProgressScale). The bar's widths are computed in extended precision, so the seven
// sevenths of the DoD erase stay just below 1 and its last pass ends with 19 cells.
#include <cstdint>

#include "engine/real/extended.h"

namespace wex {

inline constexpr int64_t kEraseUnit = 16384;
inline constexpr int kEraseBarCells = 20;
inline const Extended kOneSeventh = Extended(1) / Extended(7);

// The file's size rounded up to the next multiple of 16384; an empty file counts as one
// unit.
constexpr int64_t EraseLength(int64_t size) { return ((size - 1) / kEraseUnit + 1) * kEraseUnit; }

// After full block j (from 1) of a pass: trunc(((j * scale) * 65535 / size) * 20), at
// most 20. Full blocks exist only for sizes above 49152, so size is never 0 here.
int BlockBarCells(int64_t j, Extended progressScale, int64_t size);

// After a pass: trunc(scale * 20), at most 20.
int FinalBarCells(Extended progressScale);

}  // namespace wex
