/*
 * Builds the message texts that depend on a run's data, and sizes a box to fit a text of varying
 * length.
 */
#include "engine/runs/run_messages.h"

#include <algorithm>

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

std::string NameTakenText(std::string_view name) {
  return "File exists: \"" + std::string(name) +
         "\"\rIt appeared or changed during the run:\rit was left as it is, the output dropped.";
}

// Three short lines give max(3 + 6, 9) = 9 rows and top (22 - 9) / 2 = 6, so the box is 7, 6, 73,
// 15. Longer texts grow it up to the desktop's 22 rows.
RunRect WideBoxRect(std::string_view text) {
  constexpr int kTextWidth = 61;
  constexpr int kDesktopRows = 22;
  // Lines wrapped by characters; a wrap at a blank may take one line more now and then.
  int lines = 1;
  std::size_t inLine = 0;
  for (const char c : text) {
    if (c == '\r') {
      ++lines;
      inLine = 0;
    } else if (++inLine > std::size_t(kTextWidth)) {
      ++lines;
      // The character that did not fit already stands on the new line, so 61 characters take one
      // line and 62 take two.
      inLine = 1;
    }
  }
  const int height = std::min(std::max(lines + 6, 9), kDesktopRows);
  const int top = (kDesktopRows - height) / 2;
  return RunRect{7, top, 73, top + height};
}

std::string NameTooLongText(std::string_view name) {
  return "  Name too long (more than " + std::to_string(kMaxTextLength) + "\r  characters) :\r" +
         std::string(name);
}

}  // namespace wex
