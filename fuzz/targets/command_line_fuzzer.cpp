// libFuzzer entry for wexpro's command line with PWORD.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/command_line_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckCommandLine({data, size}));
  return 0;
}
