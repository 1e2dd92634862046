/*
 * Turns a failed file operation into an exit code and one line of text, and hands both to the
 * shell. Building the failure has no side effects; only the second step ends the program.
 */
#include "engine/runs/io_failure.h"

#include <cstdlib>

#include "engine/runs/run_shell.h"
#include "platform/os/error_reason.h"

namespace wex {

namespace {

std::string_view Doing(IoOperation operation) {
  switch (operation) {
    case IoOperation::kRead: return "reading";
    case IoOperation::kWrite: return "writing";
    case IoOperation::kSize: return "measuring";
    case IoOperation::kSync: return "flushing";
    case IoOperation::kClose: return "closing";
    case IoOperation::kRename: return "renaming";
    case IoOperation::kDelete: return "deleting";
    case IoOperation::kSyncDirectory: return "flushing the directory of";
  }
  // Each enumerator returns above, so only a value outside the enumeration gets here.
  return "using";
}

int ExitCodeOf(IoOperation operation) {
  switch (operation) {
    case IoOperation::kRead: return kExitReadFailed;
    case IoOperation::kWrite: return kExitWriteFailed;
    default: return kExitOtherIoFailure;
  }
}

std::string ReasonOf(IoOperation operation, int error) {
  // Zero means that the system gave no error but the byte count fell short. Every operation except
  // a read gets the short write text, so zero fits only reads and writes.
  if (error == 0) {
    return operation == IoOperation::kRead ? "the file ended early (short read)"
                                           : "not all bytes were written (short write)";
  }
  return ErrorReason(error);
}

}  // namespace

// A read of A.TXT with error 0 gives: Error reading file "A.TXT": the file ended early (short
// read).
IoFailure MakeIoFailure(IoOperation operation, std::string_view name, int error) {
  IoFailure failure;
  failure.ExitCode = ExitCodeOf(operation);
  failure.Message = "Error ";
  failure.Message += Doing(operation);
  failure.Message += " file \"";
  failure.Message += name;
  failure.Message += "\"";
  // The rename itself went well: the file is complete under its name.
  if (operation == IoOperation::kSyncDirectory) failure.Message += " after it took its name";
  failure.Message += ": ";
  failure.Message += ReasonOf(operation, error);
  return failure;
}

void EndOnIoFailure(RunShell& shell, const IoFailure& failure) {
  shell.FatalIoError(failure);
  // The shell ends the program; a shell that returns is a programming error.
  std::abort();
}

}  // namespace wex
