// libFuzzer entry for the terminal's key decoder.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/key_decoder_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckKeyDecoder({data, size}));
  return 0;
}
