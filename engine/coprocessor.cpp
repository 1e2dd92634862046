#include "engine/coprocessor.h"

namespace wex {

uint8_t DetectCoprocessor() {
#if defined(__x86_64__) || defined(__i386__)
  return 3;
#else
  return 0;
#endif
}

}  // namespace wex
