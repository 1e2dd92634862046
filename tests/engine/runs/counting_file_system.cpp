/*
 * Records file operations around the real file system and lets a rule force their results. An
 * operation fills in an event, asks the rule through Decide, does, skips or cuts short the real
 * work, and adds the event with the result its caller gets. Opening an existing file, identifying
 * a name and finding an entry are recorded without asking the rule. The handles hold a reference
 * to the file system and share its event list and rule, so it must outlive them.
 */
#include "tests/engine/runs/counting_file_system.h"

#include <algorithm>

namespace wex::testing {

namespace {

// Counts the operations of a file handle (Base: FileHandle or OutputHandle).
template <class Base>
class CountingHandle : public Base {
 public:
  CountingHandle(CountingFileSystem& files, std::string name, std::unique_ptr<Base> inner)
      : files_(files), name_(std::move(name)), inner_(std::move(inner)) {}

  int Read(std::span<uint8_t> into, std::size_t& got) override {
    FileEvent event{.Op = FileOp::kRead, .Name = name_, .Bytes = into.size()};
    const std::optional<int> forced = files_.Decide(event);
    int result;
    // A forced error skips the real read and reports 0 bytes. kShortRead does the read and then
    // takes one byte off a count above 0: 100 bytes read are reported as 99, with the real result.
    if (forced && *forced != kShortRead) {
      got = 0;
      result = *forced;
    } else {
      result = inner_->Read(into, got);
      if (forced && got > 0) got -= 1;
    }
    event.Result = result;
    files_.Add(event);
    return result;
  }

  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    FileEvent event{.Op = FileOp::kWrite, .Name = name_, .Bytes = from.size()};
    // Value is the first byte, and Uniform compares all bytes with it. An empty write has Value 0
    // and counts as uniform, because all_of holds for an empty range.
    event.Value = from.empty() ? 0 : from[0];
    event.Uniform = std::all_of(from.begin(), from.end(), [&](uint8_t b) { return b == event.Value; });
    int result;
    if (const std::optional<int> forced = files_.Decide(event)) {
      // A failing write gets half of its bytes to the file, as a full disk does.
      const std::size_t half = from.size() / 2;
      // The result of this partial write is dropped in favour of the forced one. Of 5 bytes given,
      // 2 go to the inner handle, while the event still says 5.
      inner_->Write(from.first(half), written);
      result = *forced;
    } else {
      result = inner_->Write(from, written);
    }
    event.Result = result;
    files_.Add(event);
    return result;
  }

  int Size(int64_t& size) override { return Simple(FileOp::kSize, [&] { return inner_->Size(size); }); }
  int Seek(int64_t offset) override {
    return Simple(FileOp::kSeek, [&] { return inner_->Seek(offset); }, std::size_t(offset));
  }
  int Truncate(int64_t length) override {
    return Simple(FileOp::kTruncate, [&] { return inner_->Truncate(length); }, std::size_t(length));
  }
  int Identify(FileIdentity& identity) override {
    return Simple(FileOp::kIdentify, [&] { return inner_->Identify(identity); });
  }
  int Sync() override { return Simple(FileOp::kSync, [&] { return inner_->Sync(); }); }
  int Close() override { return Simple(FileOp::kClose, [&] { return inner_->Close(); }); }
  int ReopenForWriting() override {
    return Simple(FileOp::kReopen, [&] { return inner_->ReopenForWriting(); });
  }

 protected:
  // A forced result replaces the real one; the operation itself is still done.
  template <class Op>
  int Simple(FileOp op, Op operation, std::size_t bytes = 0) {
    FileEvent event{.Op = op, .Name = name_, .Bytes = bytes};
    // The rule is asked before the operation runs, so it cannot depend on the real result. A
    // forced 0 hides a real failure from both the caller and the event.
    const std::optional<int> forced = files_.Decide(event);
    const int real = operation();
    event.Result = forced ? *forced : real;
    files_.Add(event);
    return event.Result;
  }

  CountingFileSystem& files_;
  std::string name_;
  std::unique_ptr<Base> inner_;
};

class CountingOutput : public CountingHandle<OutputHandle> {
 public:
  using CountingHandle<OutputHandle>::CountingHandle;

  // A forced failure of the commit leaves the output where a failing rename would: gone.
  CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) override {
    FileEvent event{.Op = FileOp::kCommit, .Name = name_};
    CommitResult result;
    if (const std::optional<int> forced = files_.Decide(event)) {
      // Goes to the inner handle directly, so the events show the failed commit and no kDiscard.
      inner_->Discard();
      result = {*forced, files_.forcedCommitStep};
    } else {
      // Runs only when the commit is really tried, and before the kCommit event is added, so file
      // operations the callback makes through this object come earlier in the list.
      if (files_.BeforeCommit) files_.BeforeCommit(name_);
      result = inner_->Commit(forceToDisk, replaceable);
    }
    event.Result = result.Error;
    files_.Add(event);
    return result;
  }
  int Discard() override { return Simple(FileOp::kDiscard, [&] { return inner_->Discard(); }); }
};

}  // namespace

std::vector<FileEvent> CountingFileSystem::EventsOf(FileOp op) const {
  std::vector<FileEvent> out;
  for (const FileEvent& event : events_)
    if (event.Op == op) out.push_back(event);
  return out;
}

int CountingFileSystem::OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) {
  std::unique_ptr<FileHandle> inner;
  const int result = os_.OpenExisting(name, inner);
  events_.push_back({.Op = FileOp::kOpenExisting, .Name = std::string(name), .Result = result});
  // The handle is wrapped only on success; after a failure the caller's pointer is left as it was.
  if (result == 0)
    file = std::make_unique<CountingHandle<FileHandle>>(*this, std::string(name), std::move(inner));
  return result;
}

int CountingFileSystem::CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) {
  FileEvent event{.Op = FileOp::kCreate, .Name = std::string(name)};
  std::unique_ptr<OutputHandle> inner;
  if (const std::optional<int> forced = Decide(event)) event.Result = *forced;
  else event.Result = os_.CreateOutput(name, inner);
  events_.push_back(event);
  if (event.Result == 0)
    file = std::make_unique<CountingOutput>(*this, std::string(name), std::move(inner));
  return event.Result;
}

int CountingFileSystem::IdentifyName(std::string_view name, FileIdentity& identity) {
  const int result = os_.IdentifyName(name, identity);
  events_.push_back({.Op = FileOp::kIdentifyName, .Name = std::string(name), .Result = result});
  return result;
}

bool CountingFileSystem::FindEntry(std::string_view name) {
  const bool found = os_.FindEntry(name);
  // Result is 1 for found and 0 for not found here, not an error number.
  events_.push_back({.Op = FileOp::kFindEntry, .Name = std::string(name), .Result = found});
  return found;
}

int CountingFileSystem::DeleteFile(std::string_view name) {
  FileEvent event{.Op = FileOp::kDelete, .Name = std::string(name)};
  // Unlike in Simple, a forced result leaves the real operation out, so the file stays as it is.
  // RenameFile works the same way.
  const std::optional<int> forced = Decide(event);
  event.Result = forced ? *forced : os_.DeleteFile(name);
  events_.push_back(event);
  return event.Result;
}

int CountingFileSystem::RenameFile(std::string_view from, std::string_view to) {
  FileEvent event{.Op = FileOp::kRename, .Name = std::string(from), .NewName = std::string(to)};
  const std::optional<int> forced = Decide(event);
  event.Result = forced ? *forced : os_.RenameFile(from, to);
  events_.push_back(event);
  return event.Result;
}

}  // namespace wex::testing
