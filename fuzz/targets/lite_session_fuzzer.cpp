// libFuzzer entry for the text edition's session over memory files.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/lite_session_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckLiteSession({data, size}).Violations);
  return 0;
}
