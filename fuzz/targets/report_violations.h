#pragma once
// How a fuzz target ends on a broken rule: every violation on standard error, then abort,
// which libFuzzer reports as a crash and keeps the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace wex::fuzz {

inline void AbortOnViolations(const std::vector<std::string>& violations) {
  if (violations.empty()) return;
  for (const std::string& v : violations) std::fprintf(stderr, "violation: %s\n", v.c_str());
  std::abort();
}

}  // namespace wex::fuzz
