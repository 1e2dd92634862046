/*
 * Serves a run's file requests from maps in memory and makes the failures a test has set up happen
 * at the chosen byte or step. OpenExisting and Create look the name up in those maps and hand out
 * an object that keeps a reference to the system, so the system must outlive it. Reading works on
 * a copy of the bytes, while writing gathers bytes that reach the file map through Commit and
 * Store. Both kinds of object keep the system's open counters up to date, so a test can see a file
 * left open.
 */
#include "tests/lite/memory_system.h"

#include <algorithm>
#include <cerrno>

namespace wex::testing {
namespace {

using Bytes = MemorySystem::Bytes;

class MemoryReadable final : public ReadableFile {
 public:
  MemoryReadable(MemorySystem& system, Bytes bytes, int64_t failAfter, int64_t size)
      : system_(system), bytes_(std::move(bytes)), failAfter_(failAfter), size_(size) {
    ++system_.openFiles;
  }
  ~MemoryReadable() override { Close(); }
  // A claimed size changes only this answer; Read still goes by the real bytes.
  std::optional<int64_t> Size() override { return size_ >= 0 ? size_ : int64_t(bytes_.size()); }
  std::optional<std::size_t> Read(std::span<uint8_t> into) override {
    // With a limit of 10 and a buffer of 8, reads of a longer file give 8 bytes, then 2, then
    // fail. A limit equal to the file's length turns the end of the file into a failure.
    if (failAfter_ >= 0 && position_ >= std::size_t(failAfter_)) return std::nullopt;
    std::size_t n = std::min(into.size(), bytes_.size() - position_);
    if (failAfter_ >= 0) n = std::min(n, std::size_t(failAfter_) - position_);
    std::copy_n(bytes_.begin() + std::ptrdiff_t(position_), n, into.begin());
    position_ += n;
    return n;
  }
  void Close() override {
    // The flag lets a run close the file and the destructor close it again while the counter drops
    // once.
    if (open_) --system_.openFiles;
    open_ = false;
  }

 private:
  MemorySystem& system_;
  Bytes bytes_;
  int64_t failAfter_;
  int64_t size_;
  std::size_t position_ = 0;
  bool open_ = true;
};

// The output is held apart and appears among the files only at Commit.
class MemoryWritable final : public WritableFile {
 public:
  MemoryWritable(MemorySystem& system, std::string name, int64_t failAfter, bool failClose)
      : system_(system), name_(std::move(name)), failAfter_(failAfter), failClose_(failClose) {
    ++system_.openFiles;
    ++system_.pendingOutputs;
  }
  ~MemoryWritable() override { Discard(); }
  bool Write(std::span<const uint8_t> bytes) override {
    std::size_t n = bytes.size();
    // The part that still fits is kept, as on a full disk: with a limit of 10 and 8 bytes held,
    // writing 5 keeps 2 and returns false.
    if (failAfter_ >= 0)
      n = std::min(n, std::size_t(std::max<int64_t>(0, failAfter_ - int64_t(bytes_.size()))));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    return n == bytes.size();
  }
  CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) override {
    if (!open_) return {};
    // Finishing comes before the checks that can fail, so a refused commit also counts as closed
    // and the destructor has nothing left to discard.
    Finish();
    if (failClose_) return {EIO, CommitStep::kClose};
    if (const auto appears = system_.appearBeforeCommit.find(name_);
        appears != system_.appearBeforeCommit.end())
      system_.Store(name_, appears->second);
    // Only what the run saw under the name when it began may be replaced.
    const std::optional<FileIdentity> there = system_.IdentifyEntry(name_);
    // A file under the name blocks the commit unless the caller passed the identity of that very
    // file. One stored just above has a fresh inode, so it never matches.
    if (there && !(replaceable && replaceable->SameFileAs(*there)))
      return {EEXIST, CommitStep::kName};
    system_.Store(name_, bytes_);
    system_.committed.emplace_back(name_, forceToDisk);
    return {};
  }
  void Discard() override {
    if (open_) Finish();
  }

 private:
  void Finish() {
    open_ = false;
    --system_.openFiles;
    --system_.pendingOutputs;
  }

  MemorySystem& system_;
  std::string name_;
  Bytes bytes_;
  int64_t failAfter_;
  bool failClose_;
  bool open_ = true;
};

// Gives -1 for a name without an entry, which the file objects take as no limit; 0 is a real limit
// and fails at once.
int64_t Limit(const std::map<std::string, int64_t>& limits, const std::string& name) {
  const auto it = limits.find(name);
  return it == limits.end() ? -1 : it->second;
}

}  // namespace

std::unique_ptr<ReadableFile> MemorySystem::OpenExisting(std::string_view name, int& error) {
  const std::string key(name);
  opened.push_back(key);
  const auto it = files.find(key);
  error = it == files.end() ? ENOENT : unopenable.count(key) ? EACCES : 0;
  if (error != 0) return nullptr;
  return std::make_unique<MemoryReadable>(*this, it->second, Limit(failReadAfter, key),
                                          Limit(claimedSize, key));
}

std::unique_ptr<WritableFile> MemorySystem::Create(std::string_view name, int& error) {
  const std::string key(name);
  created.push_back(key);
  error = key.empty() ? ENOENT : unopenable.count(key) || uncreatable.count(key) ? EACCES : 0;
  if (error != 0) return nullptr;
  return std::make_unique<MemoryWritable>(*this, key, Limit(failWriteAfter, key),
                                          failClose.count(key) > 0);
}

std::optional<FileIdentity> MemorySystem::IdentifyEntry(std::string_view name) {
  const std::string key(name);
  if (!files.count(key) && !extraEntries.count(key)) return std::nullopt;
  FileIdentity identity;
  identity.Device = 1;
  // A file put straight into the map gets inode 0 here, while Store hands out 2 and up, so a
  // replacement is told apart from it.
  identity.Inode = inodes[key];
  identity.Regular = files.count(key) > 0;
  return identity;
}

void MemorySystem::Store(const std::string& name, Bytes bytes) {
  // The counter is shared by every MemorySystem, so a stored file never gets a number used before.
  static uint64_t nextInode = 1;
  files[name] = std::move(bytes);
  inodes[name] = ++nextInode;
}

}  // namespace wex::testing
