/*
 * Declares the FileSystem that works on real files; it has no fields of its own, so what belongs
 * to an open file lives in the handle given to the caller.
 */
#pragma once
// The file services of the running system (platform/os).
#include "engine/runs/file_system.h"

namespace wex {

class OsFileSystem : public FileSystem {
 public:
  int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) override;
  int CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) override;
  int IdentifyName(std::string_view name, FileIdentity& identity) override;
  bool FindEntry(std::string_view name) override;
  int DeleteFile(std::string_view name) override;
  int RenameFile(std::string_view from, std::string_view to) override;
};

}  // namespace wex
