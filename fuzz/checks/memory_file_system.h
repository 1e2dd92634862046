#pragma once
// The runs' file services over files held in memory, for fuzzing and its regression tests.
// Files are shared byte arrays: an open file keeps its bytes when its name is deleted or
// renamed, as on Linux. A run's output is a byte array of its own until it is committed under
// its name. Every operation that names a file is recorded, so that a check can see where a
// run created, deleted or renamed anything. Directories are names of their own that cannot be
// opened or written as files.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runs/file_system.h"

namespace wex::fuzz {

enum class NameOp { kOpen, kCreateOutput, kCommit, kFind, kIdentify, kDelete, kRename };

struct NameEvent {
  NameOp Op{};
  std::string Name;
  std::string NewName;  // the new name of a rename
  int Result = 0;
};

class MemoryFileSystem : public FileSystem {
 public:
  using Bytes = std::vector<uint8_t>;
  struct File {
    Bytes Data;
    uint64_t Inode = 0;
    int64_t Changes = 0;  // counts the writes, as the modification time
  };

  void Put(const std::string& name, Bytes bytes);
  void AddDirectory(const std::string& name) { directories_.insert(name); }
  // The file of this name opens as a stream (a pipe): no size, reads of at most `piece`
  // bytes each.
  void MakeStream(const std::string& name, std::size_t piece) {
    streams_[name] = piece;
  }
  // The files by name, their bytes as they are now.
  std::map<std::string, Bytes> Snapshot() const;
  const std::vector<NameEvent>& events() const { return events_; }
  // The largest size any output reached, committed or not.
  std::size_t largestOutput() const { return largestOutput_; }

  int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) override;
  int CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) override;
  int IdentifyName(std::string_view name, FileIdentity& identity) override;
  bool FindEntry(std::string_view name) override;
  int DeleteFile(std::string_view name) override;
  int RenameFile(std::string_view from, std::string_view to) override;

  // Used by the handles.
  void Identify(const File& file, FileIdentity& identity) const;
  int Commit(const std::string& name, std::shared_ptr<File> file,
             const std::optional<FileIdentity>& replaceable);
  void Written(const File& file);
  std::shared_ptr<File> NewFile();

 private:
  bool Exists(const std::string& name) const;
  int Record(NameOp op, std::string_view name, int result, std::string_view newName = {});

  std::map<std::string, std::shared_ptr<File>> files_;
  std::set<std::string> directories_;
  std::map<std::string, std::size_t> streams_;
  std::vector<NameEvent> events_;
  uint64_t nextInode_ = 1;
  std::size_t largestOutput_ = 0;
};

}  // namespace wex::fuzz
