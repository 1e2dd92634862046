#pragma once
// The counters of the running body loop, shared with the progress step, and the position
// of the next bar cell. One instance for the program; every run sets it up afresh. The
// counts are 64-bit, so files beyond 2 and 4 GiB are measured correctly.
#include <cstdint>

namespace wex {

struct RunCounters {
  int64_t ByteTotal = 0;      // body bytes of the run
  int64_t ByteCounter = 0;    // the body byte being processed, from 1; the loop variable
  int64_t NextThreshold = 0;  // the bar grows by a cell when ByteCounter passes it
  uint8_t BarColumn = 0;      // screen column (from 1) of the next bar cell
  uint8_t BarRow = 0;         // screen row (from 1) of the bar
};

}  // namespace wex
