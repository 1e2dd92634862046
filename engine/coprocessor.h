#pragma once
// The numeric co-processor detection of the start-up check: 0 none, 1 8087, 2 80287,
// 3 80387 or later. The full edition refuses to start when it reports 0.
#include <cstdint>

namespace wex {

using CoprocessorDetector = uint8_t (*)();

// The machine's own answer: always 3, the x87 unit of x86-64 or the software extended real
// that computes as it does.
uint8_t DetectCoprocessor();

}  // namespace wex
