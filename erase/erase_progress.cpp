/*
 * Turns the share of an erase already done into a number of bar cells.
 */
#include "erase/erase_progress.h"

#include <algorithm>

#include "engine/runs/file_buffers.h"

namespace wex {

namespace {
int CappedCells(Extended cells) {
  return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(cells), kEraseBarCells));
}
}  // namespace

// The cap matters when a block is larger than the file: size 49153, j 1 and scale 1 give 26, which
// becomes 20.
int BlockBarCells(int64_t j, Extended progressScale, int64_t size) {
  const Extended done = (Extended(j) * progressScale) * Extended(static_cast<int64_t>(kEraseBlockSize)) / Extended(size);
  return CappedCells(done * Extended(kEraseBarCells));
}

int FinalBarCells(Extended progressScale) {
  return CappedCells(progressScale * Extended(kEraseBarCells));
}

}  // namespace wex
