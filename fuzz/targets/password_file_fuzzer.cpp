// libFuzzer entry for the password-file reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/checks/password_file_check.h"
#include "fuzz/targets/report_violations.h"

// Returns 0 for an input that passed; after a violation the call aborts and does not return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wex::fuzz::AbortOnViolations(wex::fuzz::CheckPasswordFile({data, size}));
  return 0;
}
