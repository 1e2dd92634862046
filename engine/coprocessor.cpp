#include "engine/coprocessor.h"

namespace wex {

// On x86-64 the x87 unit is always present. Elsewhere the software extended real computes
// every bit the 80387 computes, so the programs run there as on an 80387.
uint8_t DetectCoprocessor() { return 3; }

}  // namespace wex
