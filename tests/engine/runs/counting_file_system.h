#pragma once
// A file layer for tests around the real one: it records every operation in order (with
// the bytes of each write, summarised) and can make chosen operations fail, so that a test
// sees the passes, writes and flushes of a run and its answer to input/output failures.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runs/file_system.h"
#include "engine/runs/os_file_system.h"

namespace wex::testing {

// kCreate starts an output (under its final name); kCommit puts it under that name and
// kDiscard removes it.
enum class FileOp { kOpenExisting, kCreate, kRead, kWrite, kSize, kSeek, kTruncate, kIdentify,
                    kSync, kClose, kCommit, kDiscard, kIdentifyName, kFindEntry, kDelete,
                    kRename, kReopen };

struct FileEvent {
  FileOp Op{};
  std::string Name{};     // the file's name (the old one for a rename)
  std::string NewName{};  // the new name of a rename
  std::size_t Bytes = 0;  // asked for (read), given (write), the offset or length (seek,
                          // truncate)
  bool Uniform = false;   // a write whose bytes all equal Value
  uint8_t Value = 0;
  int Result = 0;
};

// Decides the result of an operation before it is done: nothing lets it happen, an error
// number makes it fail. For a read, kShortRead gives fewer bytes without an error.
inline constexpr int kShortRead = -1;
using FailureRule = std::function<std::optional<int>(const FileEvent&)>;

// Its outputs wait for their names under a temporary name, so that a test can look at an
// unfinished output.
class CountingFileSystem : public FileSystem {
 public:
  int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) override;
  int CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) override;
  int IdentifyName(std::string_view name, FileIdentity& identity) override;
  bool FindEntry(std::string_view name) override;
  int DeleteFile(std::string_view name) override;
  int RenameFile(std::string_view from, std::string_view to) override;

  // The step a forced failure of kCommit reports.
  CommitStep forcedCommitStep = CommitStep::kName;
  // Runs at every commit before the output takes its name (another program at work).
  std::function<void(const std::string& name)> BeforeCommit;

  const std::vector<FileEvent>& events() const { return events_; }
  std::vector<FileEvent> EventsOf(FileOp op) const;
  void Fail(FailureRule rule) { rule_ = std::move(rule); }
  void Clear() { events_.clear(); }

  // Used by the handles.
  std::optional<int> Decide(const FileEvent& event) { return rule_ ? rule_(event) : std::nullopt; }
  void Add(FileEvent event) { events_.push_back(std::move(event)); }

 private:

  OsFileSystem os_{OutputFile::Waiting::kNamed};
  std::vector<FileEvent> events_;
  FailureRule rule_;
};

}  // namespace wex::testing
