#pragma once
// The erase that follows a completed run: the secure erase implements it, and the shell
// hands it to the runs.
#include <string>

namespace wex {

class SourceEraser {
 public:
  virtual ~SourceEraser() = default;
  // Erases the file the run has read (it is closed), when the settings ask for it; does
  // nothing otherwise.
  virtual void EraseFile(const std::string& name) = 0;
};

}  // namespace wex
