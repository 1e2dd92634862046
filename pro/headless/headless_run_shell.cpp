/*
 * Gives each question of a run without a screen a fixed answer, so that no call waits for a
 * person. MessageBox works the answer out from the box's option bits and `force_`, and
 * MessageBoxRect hands over to it and ignores the rectangle. The lines all go through `errors_`; a
 * fatal failure leaves through RuntimeErrorExit and never returns to the run.
 */
#include "pro/headless/headless_run_shell.h"

#include "engine/runs/io_failure.h"
#include "platform/console/console_writer.h"
#include "platform/os/error_reason.h"
#include "platform/os/path_expansion.h"
#include "platform/terminal/runtime_exit.h"
#include "pro/headless/message_line.h"

namespace wex {

uint16_t HeadlessRunShell::ConfirmOverwrite(const std::string& name) {
  const std::string question =
      "You choosed a file name which is already in use : " + name +
      " Do you want to overwrite the file ? ";
  errors_.WriteLine(question + (force_ ? "Yes, overwrite (--force)" : "No, abort"));
  return force_ ? cmOK : cmCancel;
}

int HeadlessRunShell::CheckDistinctFiles(const std::string& source,
                                         const std::string& destination) {
  if (!SameFile(source, destination)) return 0;
  errors_.WriteLine("Source- and destination file must not be equal !");
  return 1;
}

// A blank name wins over the error code, so `error` is not shown then; with a name and error 0 the
// line ends after the quoted name.
void HeadlessRunShell::ReportOpenError(const std::string& name, int error) {
  std::string line = "Error opening file: \"" + name + "\"";
  // A container made from standard input stores a blank name.
  if (name.empty()) line += " (the container stores no name: give the decoded file with -e)";
  else if (error != 0) line += " (" + ErrorReason(error) + ")";
  errors_.WriteLine(line);
}

uint16_t HeadlessRunShell::MessageBox(const std::string& text, uint16_t options) {
  std::string line = FoldMessage(text);
  uint16_t answer;
  // This pair is tested first, so a box that offers Yes, No and Cancel gets cmNo, and `force_` has
  // no say in it.
  if ((options & mfYesButton) != 0 && (options & mfNoButton) != 0) {
    // Yes would destroy something (an altered container's output, a container).
    answer = cmNo;
    line += " No";
  } else if ((options & mfOKButton) != 0 && (options & mfCancelButton) != 0) {
    answer = force_ ? cmOK : cmCancel;
    line += force_ ? " OK (--force)" : " cancel";
  } else {
    // No pair to choose from: a plain OK box gets cmOK, a box without OK gets cmCancel, and the
    // line names no answer.
    answer = (options & mfOKButton) != 0 ? cmOK : cmCancel;
  }
  errors_.WriteLine(line);
  return answer;
}

uint16_t HeadlessRunShell::MessageBoxRect(const RunRect&, const std::string& text,
                                          uint16_t options) {
  return MessageBox(text, options);
}

void HeadlessRunShell::BatchNote(const std::string& text) {
  errors_.WriteLine(text);
}

void HeadlessRunShell::FatalIoError(const IoFailure& failure) {
  RuntimeErrorExit(failure.ExitCode, failure.Message);
}

}  // namespace wex
