// libFuzzer entry for the windowed session fed through the key decoder over memory files.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/windowed_session_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckWindowedSession({data, size}).Violations);
  return 0;
}
