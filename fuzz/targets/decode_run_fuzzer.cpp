// libFuzzer entry for the decode run over a container.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/decode_run_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckDecodeRun({data, size}).Violations);
  return 0;
}
