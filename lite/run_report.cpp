/*
 * Builds the runs' failure texts and shows them. The two string builders only compute a line;
 * ReportRunFailure alone writes to the screen and waits for a key.
 */
#include "lite/run_report.h"

#include "lite/lite_colours.h"
#include "platform/os/error_reason.h"

namespace wex {

namespace {
// Columns 26 to 80, both included: 55 characters.
constexpr std::size_t kReportWidth = 80 - 26 + 1;
}  // namespace

std::string WithReason(std::string_view text, int error) {
  std::string line(text);
  if (error == 0) return line;
  const std::string withReason = line + " (" + ErrorReason(error) + ")";
  // A 33-character text leaves 19 for the reason, since the space and the parentheses take 3.
  return withReason.size() <= kReportWidth ? withReason : line;
}

std::string FinishFailure(BufferedWriter::Finished finished, std::string_view nameTaken,
                          std::string_view writeError) {
  switch (finished) {
    case BufferedWriter::Finished::kCommitted: return {};
    case BufferedWriter::Finished::kNameTaken: return std::string(nameTaken);
    case BufferedWriter::Finished::kFailed: break;
  }
  return std::string(writeError);
}

void ReportRunFailure(Crt& crt, std::string_view text) {
  crt.GotoXY(26, 20);
  crt.TextColor(lite_colours::kLightMagenta);
  crt.Write(text);
  crt.ReadKey();
}

}  // namespace wex
