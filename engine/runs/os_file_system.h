#pragma once
// The file services of the running system (platform/os).
#include "engine/runs/file_system.h"
#include "platform/os/output_file.h"

namespace wex {

class OsFileSystem : public FileSystem {
 public:
  // Outputs wait for their names unnamed where the file system allows it, or (for tests
  // that look at an unfinished output) always under a temporary name.
  explicit OsFileSystem(OutputFile::Waiting waiting = OutputFile::Waiting::kUnnamedWherePossible)
      : waiting_(waiting) {}

  int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) override;
  int CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) override;
  int IdentifyName(std::string_view name, FileIdentity& identity) override;
  bool FindEntry(std::string_view name) override;
  int DeleteFile(std::string_view name) override;
  int RenameFile(std::string_view from, std::string_view to) override;

 private:
  OutputFile::Waiting waiting_;
};

}  // namespace wex
