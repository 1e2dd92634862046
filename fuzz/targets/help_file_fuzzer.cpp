// libFuzzer entry for the help-file reader and the help window.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/help_file_check.h"
#include "fuzz/targets/report_violations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckHelpFile({data, size}));
  return 0;
}
