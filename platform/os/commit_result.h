#pragma once
// How putting a finished output under its name went: the step that failed and the
// system's error number, or 0.
#include <cerrno>

namespace wex {

enum class CommitStep {
  kSync,           // forcing the data to the disk; nothing has changed under the name
  kClose,          // closing the output
  kName,           // giving it the final name; what was under the name is unchanged
  kDirectorySync,  // forcing the new name to the disk, after the output took the name
};

struct CommitResult {
  int Error = 0;
  CommitStep Step = CommitStep::kName;

  bool ok() const { return Error == 0; }
  // The name was taken meanwhile by an entry the output must not replace (none was
  // confirmed, or another one than the confirmed): that entry stays, the output is gone.
  bool NameTaken() const { return Error == EEXIST && Step == CommitStep::kName; }
};

}  // namespace wex
