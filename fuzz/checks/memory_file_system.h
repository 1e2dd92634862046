#pragma once
// The runs' file services over files held in memory, for fuzzing and its regression tests.
// Files are shared byte arrays: an open file keeps its bytes when its name is deleted or
// renamed, as on Linux. A run's output is a byte array of its own until it is committed under
// its name. Every operation that names a file is recorded, so that a check can see where a
// run created, deleted or renamed anything. Directories are names of their own that cannot be
// opened or written as files.
//
// Failures can be planned: every operation that can give an error number is counted, from 0
// on, over the life of the file system (opening, creating, identifying, deleting, renaming,
// and each read, write, size, seek, truncate, identity, sync, close, reopening for writing,
// commit and discard of a handle); an operation whose number is planned fails with the
// planned error instead. A failing write writes the first half of its bytes; a failing
// commit fails one of its steps (by the operation's number), and leaves the name as it was
// unless that step is the directory's sync after the name changed; a failing close, commit
// or discard still closes the handle.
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

// The names whose bytes differ between two snapshots, that appeared or that went.
std::set<std::string> ChangedNames(const std::map<std::string, std::vector<uint8_t>>& before,
                                   const std::map<std::string, std::vector<uint8_t>>& after);

class MemoryFileSystem : public FileSystem {
 public:
  using Bytes = std::vector<uint8_t>;
  struct File {
    Bytes Data;
    uint64_t Inode = 0;
    int64_t Changes = 0;  // counts the writes, as the modification time
  };

  void Put(const std::string& name, Bytes bytes);
  // A second name of the file `existing` (a hard link).
  void Link(const std::string& existing, const std::string& name);
  // Operation number n fails with `error`.
  void PlanFailure(uint32_t operation, int error) { failures_[operation] = error; }
  // How many operations that can fail were made, and how many of them failed as planned.
  uint32_t operationsCounted() const { return operations_; }
  int failuresGiven() const { return failuresGiven_; }
  // The file of this name, or null; no operation of the runs.
  const File* Lookup(const std::string& name) const;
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
  // Counts an operation; its planned error, or 0.
  int Planned();

 private:
  bool Exists(const std::string& name) const;
  int Record(NameOp op, std::string_view name, int result, std::string_view newName = {});

  std::map<std::string, std::shared_ptr<File>> files_;
  std::set<std::string> directories_;
  std::map<std::string, std::size_t> streams_;
  std::vector<NameEvent> events_;
  std::map<uint32_t, int> failures_;
  uint32_t operations_ = 0;
  int failuresGiven_ = 0;
  uint64_t nextInode_ = 1;
  std::size_t largestOutput_ = 0;
};

}  // namespace wex::fuzz
