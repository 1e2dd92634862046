#include "fuzz/checks/memory_file_system.h"

#include <algorithm>
#include <cerrno>

#include "platform/os/directory.h"

namespace wex::fuzz {
namespace {

using File = MemoryFileSystem::File;
using Bytes = MemoryFileSystem::Bytes;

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
    got = 0;
    if (!file_) return EBADF;
    if (const int error = files_.Planned()) return error;
    const Bytes& data = file_->Data;
    got = std::min(data.size() - std::min(position_, data.size()), into.size());
    if (streamPiece_ != 0) got = std::min(got, streamPiece_);
    std::copy_n(data.begin() + std::ptrdiff_t(std::min(position_, data.size())), got, into.begin());
    position_ += got;
    return 0;
  }
  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    written = 0;
    if (!file_) return EBADF;
    const int error = files_.Planned();
    const std::span<const uint8_t> part = error ? from.first(from.size() / 2) : from;
    Bytes& data = file_->Data;
    if (data.size() < position_ + part.size()) data.resize(position_ + part.size());
    std::copy(part.begin(), part.end(), data.begin() + std::ptrdiff_t(position_));
    position_ += part.size();
    written = part.size();
    ++file_->Changes;
    files_.Written(*file_);
    return error;
  }
  int Size(int64_t& size) override {
    if (!file_ || streamPiece_ != 0) return file_ ? ESPIPE : EBADF;
    if (const int error = files_.Planned()) return error;
    size = int64_t(file_->Data.size());
    return 0;
  }
  int Seek(int64_t offset) override {
    if (!file_ || streamPiece_ != 0) return file_ ? ESPIPE : EBADF;
    if (offset < 0) return EINVAL;
    if (const int error = files_.Planned()) return error;
    position_ = std::size_t(offset);
    return 0;
  }
  int Truncate(int64_t length) override {
    if (!file_ || length < 0) return file_ ? EINVAL : EBADF;
    if (const int error = files_.Planned()) return error;
    file_->Data.resize(std::size_t(length));
    ++file_->Changes;
    return 0;
  }
  int Identify(FileIdentity& identity) override {
    if (!file_) return EBADF;
    if (const int error = files_.Planned()) return error;
    files_.Identify(*file_, identity);
    return 0;
  }
  int Sync() override {
    if (!file_) return EBADF;
    return files_.Planned();
  }
  int Close() override {
    if (!file_) return EBADF;
    file_.reset();
    return files_.Planned();
  }
  int ReopenForWriting() override {
    if (!file_ || !outputName_.empty()) return EBADF;
    return files_.Planned();
  }
  CommitResult Commit(bool, const std::optional<FileIdentity>& replaceable) override {
    if (!file_ || outputName_.empty()) return {EBADF, CommitStep::kName};
    std::shared_ptr<File> file = std::move(file_);
    const uint32_t operation = files_.operationsCounted();
    if (const int error = files_.Planned()) {
      // A planned failure fails one of the four steps, chosen by its number; only the last
      // comes after the output took its name.
      const auto step = CommitStep(operation % 4);
      if (step == CommitStep::kDirectorySync) {
        if (const int result = files_.Commit(outputName_, std::move(file), replaceable))
          return {result, CommitStep::kName};
      }
      return {error, step};
    }
    return {files_.Commit(outputName_, std::move(file), replaceable), CommitStep::kName};
  }
  int Discard() override { return Close(); }

 private:
  MemoryFileSystem& files_;
  std::shared_ptr<File> file_;
  std::string outputName_;  // empty: not an output
  std::size_t streamPiece_;  // 0: a file
  std::size_t position_ = 0;
};

}  // namespace

std::set<std::string> ChangedNames(const std::map<std::string, Bytes>& before,
                                   const std::map<std::string, Bytes>& after) {
  std::set<std::string> changed;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != bytes) changed.insert(name);
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) changed.insert(name);
  return changed;
}

std::shared_ptr<File> MemoryFileSystem::NewFile() {
  auto file = std::make_shared<File>();
  file->Inode = nextInode_++;
  return file;
}

int MemoryFileSystem::Planned() {
  const auto planned = failures_.find(operations_++);
  if (planned == failures_.end()) return 0;
  ++failuresGiven_;
  return planned->second;
}

void MemoryFileSystem::Link(const std::string& existing, const std::string& name) {
  files_[name] = files_.at(existing);
}

const MemoryFileSystem::File* MemoryFileSystem::Lookup(const std::string& name) const {
  const auto it = files_.find(name);
  return it == files_.end() ? nullptr : it->second.get();
}

void MemoryFileSystem::Put(const std::string& name, Bytes bytes) {
  std::shared_ptr<File> file = NewFile();
  file->Data = std::move(bytes);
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
  for (const auto& [name, f] : files_)
    if (f.get() == &file) ++identity.Links;
  identity.Size = int64_t(file.Data.size());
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
  if (const int error = Planned()) return Record(NameOp::kOpen, name, error);
  const auto stream = streams_.find(key);
  file = std::make_unique<MemoryHandle>(*this, it->second, std::string(),
                                        stream == streams_.end() ? 0 : stream->second);
  return Record(NameOp::kOpen, name, 0);
}

int MemoryFileSystem::CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) {
  const std::string key(name);
  if (key.empty()) return Record(NameOp::kCreateOutput, name, ENOENT);
  if (directories_.count(key) || key.back() == '/')
    return Record(NameOp::kCreateOutput, name, EISDIR);
  if (const int error = Planned()) return Record(NameOp::kCreateOutput, name, error);
  file = std::make_unique<MemoryHandle>(*this, NewFile(), key);
  return Record(NameOp::kCreateOutput, name, 0);
}

int MemoryFileSystem::IdentifyName(std::string_view name, FileIdentity& identity) {
  const auto it = files_.find(std::string(name));
  if (it == files_.end())
    return Record(NameOp::kIdentify, name, directories_.count(std::string(name)) ? EISDIR : ENOENT);
  if (const int error = Planned()) return Record(NameOp::kIdentify, name, error);
  Identify(*it->second, identity);
  return Record(NameOp::kIdentify, name, 0);
}

bool MemoryFileSystem::FindEntry(std::string_view name) {
  bool found = false;
  if (name.find_first_of("*?") == std::string_view::npos) {
    found = !name.empty() && Exists(std::string(name));
  } else {
    const std::size_t slash = name.rfind('/');
    const std::string_view directory = slash == std::string_view::npos ? "" : name.substr(0, slash + 1);
    for (const auto& [entry, file] : files_) {
      const std::string_view e(entry);
      if (e.substr(0, directory.size()) == directory &&
          e.find('/', directory.size()) == std::string_view::npos &&
          MatchesWildcard(name.substr(directory.size()), e.substr(directory.size())))
        found = true;
    }
  }
  Record(NameOp::kFind, name, found ? 1 : 0);
  return found;
}

int MemoryFileSystem::DeleteFile(std::string_view name) {
  const std::string key(name);
  if (directories_.count(key)) return Record(NameOp::kDelete, name, EISDIR);
  if (!files_.count(key)) return Record(NameOp::kDelete, name, ENOENT);
  if (const int error = Planned()) return Record(NameOp::kDelete, name, error);
  files_.erase(key);
  return Record(NameOp::kDelete, name, 0);
}

int MemoryFileSystem::RenameFile(std::string_view from, std::string_view to) {
  const std::string source(from), target(to);
  const auto it = files_.find(source);
  if (it == files_.end()) return Record(NameOp::kRename, from, ENOENT, to);
  if (Exists(target)) return Record(NameOp::kRename, from, EEXIST, to);
  if (const int error = Planned()) return Record(NameOp::kRename, from, error, to);
  std::shared_ptr<File> file = it->second;
  files_.erase(it);
  files_[target] = std::move(file);
  return Record(NameOp::kRename, from, 0, to);
}

}  // namespace wex::fuzz
