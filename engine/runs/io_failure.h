#pragma once
// An input/output failure on a file that a run has open: the program then ends with the
// failure's exit code (100 a read failed, 101 a write failed, the disk full included, 102
// any other operation: measuring, flushing, closing, renaming, deleting, flushing the
// directory after a rename) after one line on standard error that names the file and the
// system's reason.
#include <string>
#include <string_view>

#include "platform/terminal/runtime_exit.h"

namespace wex {

class RunShell;

enum class IoOperation {
  kRead,
  kWrite,
  kSize,
  kSync,
  kClose,
  kRename,
  kDelete,
  kSyncDirectory,  // forcing a new name to the disk, after the file took it
};

struct IoFailure {
  int ExitCode = 0;
  std::string Message;  // one line, code page 437
};

// `error` is the system's error number, or 0 when a read got fewer bytes than the file
// should still hold. A write that stopped because the disk is full is a short write.
IoFailure MakeIoFailure(IoOperation operation, std::string_view name, int error);

// Hands the failure to the shell, which ends the program.
[[noreturn]] void EndOnIoFailure(RunShell& shell, const IoFailure& failure);

}  // namespace wex
