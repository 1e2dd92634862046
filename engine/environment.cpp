#include "engine/environment.h"

#include <array>

#include "engine/job_settings.h"

namespace wex {
namespace {

// Indexed by EnvironmentCode; the first runs straight into "processor".
constexpr std::array<std::string_view, 4> kProcessorTexts = {"no num. Co-", "with 8087 ",
                                                             "with 80287 ", "with 80387+ "};

}  // namespace

std::string DescribeEnvironment(std::string_view label, uint8_t environmentByte) {
  std::string line(label);
  line += " : version ";
  line += std::to_string(environmentByte >> 5);
  line += '.';
  line += std::to_string((environmentByte >> 2) & 7);
  line += ", ";
  line += kProcessorTexts[environmentByte & 3];
  line += "processor";
  if (line.size() > kMaxTextLength) line.resize(kMaxTextLength);
  return line;
}

}  // namespace wex
