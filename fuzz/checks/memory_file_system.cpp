/*
 * Holds files as shared objects under a map of names, so that names and open handles can come and
 * go independently. OpenExisting gives a handle that shares the named object, while CreateOutput
 * gives one over a new object that no name leads to until Commit enters it in the map. The
 * overridden operations and Commit pass their outcome through Record, which logs it and hands it
 * back. Handles keep a reference to the file system, so it must outlive them.
 */
#include "fuzz/checks/memory_file_system.h"

#include <algorithm>
#include <cerrno>

namespace wex::fuzz {
namespace {

using File = MemoryFileSystem::File;
using Bytes = MemoryFileSystem::Bytes;

// Serves both existing files and outputs; an empty outputName_ marks the former. A null file_
// means closed, and most operations then give EBADF.
class MemoryHandle : public OutputHandle {
 public:
  MemoryHandle(MemoryFileSystem& files, std::shared_ptr<File> file, std::string outputName = {},
               std::size_t streamPiece = 0)
      : files_(files),
        file_(std::move(file)),
        outputName_(std::move(outputName)),
        streamPiece_(streamPiece) {}

  bool IsStream() const override { return streamPiece_ != 0; }
  int Read(std::span<uint8_t> into, std::size_t& got) override {
    if (!file_) return EBADF;
    const Bytes& data = file_->Data;
    // Seek accepts offsets past the end, so the position is capped before subtracting, or the
    // unsigned difference would wrap. With 10 bytes, position 8 and room for 16, got is 2; at
    // position 12 it is 0, which is how the end is reported.
    got = std::min(data.size() - std::min(position_, data.size()), into.size());
    // A stream hands out short pieces: with a piece of 5, a 64-byte buffer gets 5 bytes at most,
    // so callers have to loop.
    if (streamPiece_ != 0) got = std::min(got, streamPiece_);
    std::copy_n(data.begin() + std::ptrdiff_t(std::min(position_, data.size())), got, into.begin());
    position_ += got;
    return 0;
  }
  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    if (!file_) return EBADF;
    Bytes& data = file_->Data;
    // Writing past the end fills the gap with zeros: 3 bytes at position 6 of a 4-byte file make
    // it 9 long, with bytes 4 and 5 zero.
    if (data.size() < position_ + from.size()) data.resize(position_ + from.size());
    std::copy(from.begin(), from.end(), data.begin() + std::ptrdiff_t(position_));
    position_ += from.size();
    written = from.size();
    ++file_->Changes;
    files_.Written(*file_);
    return 0;
  }
  int Size(int64_t& size) override {
    // A closed handle is reported before the stream case, so EBADF wins over ESPIPE.
    if (!file_ || streamPiece_ != 0) return file_ ? ESPIPE : EBADF;
    size = int64_t(file_->Data.size());
    return 0;
  }
  int Seek(int64_t offset) override {
    if (!file_ || streamPiece_ != 0) return file_ ? ESPIPE : EBADF;
    if (offset < 0) return EINVAL;
    position_ = std::size_t(offset);
    return 0;
  }
  int Truncate(int64_t length) override {
    if (!file_ || length < 0) return file_ ? EINVAL : EBADF;
    // Can lengthen the file too, with zeros. The position stays where it was.
    file_->Data.resize(std::size_t(length));
    ++file_->Changes;
    return 0;
  }
  int Identify(FileIdentity& identity) override {
    if (!file_) return EBADF;
    files_.Identify(*file_, identity);
    return 0;
  }
  int Sync() override { return file_ ? 0 : EBADF; }
  int Close() override {
    if (!file_) return EBADF;
    // Gives up only this handle's share; the bytes live on while a name or another handle holds
    // them. A second Close gives EBADF.
    file_.reset();
    return 0;
  }
  int ReopenForWriting() override { return file_ && outputName_.empty() ? 0 : EBADF; }
  CommitResult Commit(bool, const std::optional<FileIdentity>& replaceable) override {
    if (!file_ || outputName_.empty()) return {EBADF, CommitStep::kName};
    // The handle lets go of the file whether or not the commit succeeds. A refused output is
    // therefore lost, and a further Commit gives EBADF.
    const int result = files_.Commit(outputName_, file_, replaceable);
    file_.reset();
    return {result, CommitStep::kName};
  }
  // An uncommitted output has no name, so dropping the handle's share is enough to make it vanish.
  int Discard() override { return Close(); }

 private:
  MemoryFileSystem& files_;
  std::shared_ptr<File> file_;
  std::string outputName_;  // empty: not an output
  std::size_t streamPiece_;  // 0: a file
  std::size_t position_ = 0;
};

// A name search pattern: "*" matches any run of characters, "?" any one.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  // The star either matches nothing or takes one character and stays. For "*.T" against "A.T",
  // matching nothing fails at "A"; after taking "A", the rest ".T" matches.
  if (pattern[0] == '*')
    return Matches(pattern.substr(1), name) || (!name.empty() && Matches(pattern, name.substr(1)));
  if (name.empty()) return false;
  return (pattern[0] == '?' || pattern[0] == name[0]) && Matches(pattern.substr(1), name.substr(1));
}

}  // namespace

std::shared_ptr<File> MemoryFileSystem::NewFile() {
  auto file = std::make_shared<File>();
  // Numbers are never reused, so a file put again under an old name can be told from the one
  // before.
  file->Inode = nextInode_++;
  return file;
}

void MemoryFileSystem::Put(const std::string& name, Bytes bytes) {
  std::shared_ptr<File> file = NewFile();
  file->Data = std::move(bytes);
  // Replaces the map entry, not the old file's bytes: open handles and other links still see the
  // old content.
  files_[name] = std::move(file);
}

std::map<std::string, MemoryFileSystem::Bytes> MemoryFileSystem::Snapshot() const {
  std::map<std::string, Bytes> out;
  for (const auto& [name, file] : files_) out[name] = file->Data;
  return out;
}

bool MemoryFileSystem::Exists(const std::string& name) const {
  return files_.count(name) != 0 || directories_.count(name) != 0;
}

int MemoryFileSystem::Record(NameOp op, std::string_view name, int result,
                             std::string_view newName) {
  events_.push_back({op, std::string(name), std::string(newName), result});
  return result;
}

void MemoryFileSystem::Identify(const File& file, FileIdentity& identity) const {
  identity = FileIdentity{};
  identity.Device = 1;
  identity.Inode = file.Inode;
  // Links are counted from the map on each call, so a link made or deleted shows at once. A file
  // that is open but has no name adds nothing.
  for (const auto& [name, f] : files_)
    if (f.get() == &file) ++identity.Links;
  identity.Size = int64_t(file.Data.size());
  // The change counter stands in for a clock, which keeps results the same from run to run.
  identity.ModifiedNs = file.Changes;
  identity.Regular = true;
}

void MemoryFileSystem::Written(const File& file) {
  largestOutput_ = std::max(largestOutput_, file.Data.size());
}

int MemoryFileSystem::Commit(const std::string& name, std::shared_ptr<File> file,
                             const std::optional<FileIdentity>& replaceable) {
  if (directories_.count(name)) return Record(NameOp::kCommit, name, EISDIR);
  // Only the entry the run confirmed may be replaced.
  const auto there = files_.find(name);
  // A free name needs no confirmation. If the run confirmed inode 3 and the name now leads to
  // inode 7, the commit is refused with EEXIST and the map stays as it was.
  if (there != files_.end() && (!replaceable || replaceable->Inode != there->second->Inode))
    return Record(NameOp::kCommit, name, EEXIST);
  files_[name] = std::move(file);
  return Record(NameOp::kCommit, name, 0);
}

int MemoryFileSystem::OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) {
  const std::string key(name);
  if (directories_.count(key)) return Record(NameOp::kOpen, name, EISDIR);
  const auto it = files_.find(key);
  if (it == files_.end()) return Record(NameOp::kOpen, name, ENOENT);
  const auto stream = streams_.find(key);
  // The empty output name makes this handle refuse Commit.
  file = std::make_unique<MemoryHandle>(*this, it->second, std::string(),
                                        stream == streams_.end() ? 0 : stream->second);
  return Record(NameOp::kOpen, name, 0);
}

int MemoryFileSystem::CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) {
  const std::string key(name);
  if (key.empty()) return Record(NameOp::kCreateOutput, name, ENOENT);
  if (directories_.count(key) || key.back() == '/')
    return Record(NameOp::kCreateOutput, name, EISDIR);
  // The file is not in the map yet, so snapshots do not show it, and an existing file of this name
  // is no obstacle until Commit.
  file = std::make_unique<MemoryHandle>(*this, NewFile(), key);
  return Record(NameOp::kCreateOutput, name, 0);
}

int MemoryFileSystem::IdentifyName(std::string_view name, FileIdentity& identity) {
  const auto it = files_.find(std::string(name));
  if (it == files_.end())
    return Record(NameOp::kIdentify, name, directories_.count(std::string(name)) ? EISDIR : ENOENT);
  Identify(*it->second, identity);
  return Record(NameOp::kIdentify, name, 0);
}

bool MemoryFileSystem::FindEntry(std::string_view name) {
  bool found = false;
  // A plain name may be a file or a directory, but a pattern is matched against files only.
  if (name.find_first_of("*?") == std::string_view::npos) {
    found = !name.empty() && Exists(std::string(name));
  } else {
    const std::size_t slash = name.rfind('/');
    const std::string_view directory = slash == std::string_view::npos ? "" : name.substr(0, slash + 1);
    for (const auto& [entry, file] : files_) {
      const std::string_view e(entry);
      if (e.substr(0, directory.size()) == directory &&
          e.find('/', directory.size()) == std::string_view::npos &&
          Matches(name.substr(directory.size()), e.substr(directory.size())))
        found = true;
    }
  }
  // The recorded result is 1 for found and 0 for not found, unlike the error codes of the other
  // operations.
  Record(NameOp::kFind, name, found ? 1 : 0);
  return found;
}

int MemoryFileSystem::DeleteFile(std::string_view name) {
  const std::string key(name);
  if (directories_.count(key)) return Record(NameOp::kDelete, name, EISDIR);
  if (files_.erase(key) == 0) return Record(NameOp::kDelete, name, ENOENT);
  return Record(NameOp::kDelete, name, 0);
}

int MemoryFileSystem::RenameFile(std::string_view from, std::string_view to) {
  const std::string source(from), target(to);
  const auto it = files_.find(source);
  if (it == files_.end()) return Record(NameOp::kRename, from, ENOENT, to);
  // Never overwrites; renaming a file to its own name also gives EEXIST.
  if (Exists(target)) return Record(NameOp::kRename, from, EEXIST, to);
  // Takes a share before the erase, which ends the iterator and could otherwise free the file.
  std::shared_ptr<File> file = it->second;
  files_.erase(it);
  files_[target] = std::move(file);
  return Record(NameOp::kRename, from, 0, to);
}

}  // namespace wex::fuzz
