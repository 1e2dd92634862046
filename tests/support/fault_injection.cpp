#include "tests/support/fault_injection.h"

namespace wex::testing {

std::map<std::string, std::string> FaultEnvironment(const std::string& rules) {
  return {{"LD_PRELOAD", WEX_FAULT_SHIM},
          {"WEX_FAULTS", rules},
          // A sanitizer build's runtime then need not come first.
          {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
}

}  // namespace wex::testing
