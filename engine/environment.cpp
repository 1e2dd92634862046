/*
 * Turns an environment byte into a readable line by unpacking its bit fields, then caps the line's
 * length for the full-screen edition.
 */
#include "engine/environment.h"

#include "engine/job_settings.h"

namespace wex {
namespace {

// Indexed by EnvironmentCode; the first runs straight into "processor".
constexpr ProcessorTexts kProcessorTexts = {"no num. Co-", "with 8087 ", "with 80287 ",
                                            "with 80387+ "};

}  // namespace

std::string EnvironmentText(std::string_view label, uint8_t environmentByte,
                            const ProcessorTexts& processorTexts) {
  std::string line(label);
  line += " : version ";
  // Major in bits 5-7, minor in bits 2-4, code in bits 0-1: 71 gives 2, 1 and 3, hence "version
  // 2.1, with 80387+ processor".
  line += std::to_string(environmentByte >> 5);
  line += '.';
  line += std::to_string((environmentByte >> 2) & 7);
  line += ", ";
  line += processorTexts[environmentByte & 3];
  line += "processor";
  return line;
}

std::string DescribeEnvironment(std::string_view label, uint8_t environmentByte) {
  std::string line = EnvironmentText(label, environmentByte, kProcessorTexts);
  // The cut falls at the end, so an overlong label costs the processor text first.
  if (line.size() > kMaxTextLength) line.resize(kMaxTextLength);
  return line;
}

}  // namespace wex
