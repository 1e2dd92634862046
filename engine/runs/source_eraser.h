#pragma once
// The erase that follows a completed run: the secure erase implements it, and the shell
// hands it to the runs.
#include <memory>
#include <string>

#include "engine/runs/file_system.h"

namespace wex {

enum class EraseResult {
  kNotAsked,  // the settings do not ask for an erase
  kErased,
  kRefused,   // the file is not what the run read, or not safe to destroy; it was left
  kFailed,    // a step of the erase failed (told to the user); the file was not deleted
};

// Which file a run read, for the erase's message when it refuses.
enum class ErasedFileKind { kOriginal, kContainer };

class SourceEraser {
 public:
  virtual ~SourceEraser() = default;
  // Erases the file the run has read, when the settings ask for it: `file` is that very
  // file, still open, and `atStart` what it was when the run opened it. The erase goes
  // ahead only when `name` still denotes that file, unchanged, not through a symbolic link
  // and with no other name; otherwise it leaves everything as it is and says why. A step
  // that fails ends the erase with a message, the file not deleted. The file is closed in
  // every case.
  virtual EraseResult EraseFile(const std::string& name, ErasedFileKind kind,
                                std::unique_ptr<FileHandle> file,
                                const FileIdentity& atStart) = 0;
};

}  // namespace wex
