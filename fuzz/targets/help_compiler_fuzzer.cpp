// libFuzzer entry for the help compiler and the reader of its result.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/help_compiler_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckHelpCompiler({data, size}));
  return 0;
}
