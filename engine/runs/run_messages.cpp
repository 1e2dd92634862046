/*
 * Builds the version warning as one string: warning line, blank line, the container's environment
 * above the current one, blank line, then the question.
 */
#include "engine/runs/run_messages.h"

#include "engine/environment.h"

namespace wex {

std::string DifferentVersionText(uint8_t containerByte, uint8_t currentByte) {
  std::string text(kDifferentVersionLine);
  text += "\r\r";
  text += DescribeEnvironment(kCryptedFileLabel, containerByte);
  text += "\r";
  text += DescribeEnvironment(kCurrentEnvironmentLabel, currentByte);
  text += "\r\r";
  text += kContinueAnywayLine;
  return text;
}

}  // namespace wex
