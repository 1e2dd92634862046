#pragma once
// The file services of a run without a screen: "-" names standard input when a run opens
// it to read, and standard output when a run starts its output there (what is written goes
// out at once; there is nothing to rename or to take back); every other name is a file of
// the file system underneath.
#include <string_view>

#include "engine/runs/file_system.h"
#include "pro/standard_streams_named.h"

namespace wex {

class PipeFileSystem : public FileSystem {
 public:
  explicit PipeFileSystem(FileSystem& files) : files_(files) {}

  int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) override;
  int CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) override;
  // Standard input and output have no identity an erase could rely on.
  int IdentifyName(std::string_view name, FileIdentity& identity) override;
  // Standard output is never an existing entry that could be overwritten.
  bool FindEntry(std::string_view name) override;
  // Standard output cannot be deleted (nor renamed): what went out stays out.
  int DeleteFile(std::string_view name) override;
  int RenameFile(std::string_view from, std::string_view to) override;

 private:
  FileSystem& files_;
};

}  // namespace wex
