// libFuzzer entry for the sealed container's reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/sealed_reader_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckSealedReader({data, size}));
  return 0;
}
