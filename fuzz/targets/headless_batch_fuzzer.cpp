// libFuzzer entry for the batch without a screen on a scratch directory with pipes.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/headless_batch_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckHeadlessBatch({data, size}).Violations);
  return 0;
}
