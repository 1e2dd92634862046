#include "engine/runs/run_messages.h"

#include "engine/environment.h"
#include "engine/job_settings.h"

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

std::string NameTooLongText(std::string_view name) {
  return "  Name too long (more than " + std::to_string(kMaxTextLength) + "\r  characters) :\r" +
         std::string(name);
}

}  // namespace wex
