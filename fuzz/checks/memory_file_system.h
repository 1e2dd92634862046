#pragma once
// The runs' file services over files held in memory, for fuzzing and its regression tests.
// Files are shared byte arrays: an open file keeps its bytes when its name is deleted or
// renamed, as on Linux. Every operation that names a file is recorded, so that a check can
// see where a run created, deleted or renamed anything. Directories are names of their own
// that cannot be opened or created as files. A file's identity is its byte array.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/runs/file_system.h"

namespace wex::fuzz {

enum class NameOp { kOpen, kCreate, kFind, kDelete, kRename };

struct NameEvent {
  NameOp Op{};
  std::string Name;
  std::string NewName;  // the new name of a rename
  int Result = 0;
};

class MemoryFileSystem : public FileSystem {
 public:
  using Bytes = std::vector<uint8_t>;

  void Put(const std::string& name, Bytes bytes);
  void AddDirectory(const std::string& name) { directories_.insert(name); }
  // The files by name, their bytes as they are now.
  std::map<std::string, Bytes> Snapshot() const;
  const std::vector<NameEvent>& events() const { return events_; }

  int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) override;
  // The output is held apart and takes its name only at Commit, as on the real system.
  int CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) override;
  int IdentifyName(std::string_view name, FileIdentity& identity) override;
  bool FindEntry(std::string_view name) override;
  int DeleteFile(std::string_view name) override;
  int RenameFile(std::string_view from, std::string_view to) override;

 private:
  friend class MemoryOutput;
  bool Exists(const std::string& name) const;
  int Record(NameOp op, std::string_view name, int result, std::string_view newName = {});

  std::map<std::string, std::shared_ptr<Bytes>> files_;
  std::set<std::string> directories_;
  std::vector<NameEvent> events_;
};

}  // namespace wex::fuzz
