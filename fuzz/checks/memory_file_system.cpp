#include "fuzz/checks/memory_file_system.h"

#include <algorithm>
#include <cerrno>

namespace wex::fuzz {
namespace {

class MemoryFile : public FileHandle {
 public:
  MemoryFile(std::shared_ptr<MemoryFileSystem::Bytes> bytes) : bytes_(std::move(bytes)) {}

  int Read(std::span<uint8_t> into, std::size_t& got) override {
    if (!bytes_) return EBADF;
    const std::size_t left = bytes_->size() - std::min(position_, bytes_->size());
    got = std::min(left, into.size());
    std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(position_), got, into.begin());
    position_ += got;
    return 0;
  }
  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    if (!bytes_) return EBADF;
    if (bytes_->size() < position_ + from.size()) bytes_->resize(position_ + from.size());
    std::copy(from.begin(), from.end(), bytes_->begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += from.size();
    written = from.size();
    return 0;
  }
  int Size(int64_t& size) override {
    if (!bytes_) return EBADF;
    size = static_cast<int64_t>(bytes_->size());
    return 0;
  }
  int Seek(int64_t offset) override {
    if (!bytes_) return EBADF;
    position_ = static_cast<std::size_t>(offset);
    return 0;
  }
  int Truncate(int64_t length) override {
    if (!bytes_) return EBADF;
    bytes_->resize(static_cast<std::size_t>(length));
    return 0;
  }
  int Identify(FileIdentity& identity) override {
    if (!bytes_) return EBADF;
    identity = IdentityOf(*bytes_);
    return 0;
  }
  int Sync() override { return bytes_ ? 0 : EBADF; }
  int Close() override {
    if (!bytes_) return EBADF;
    bytes_.reset();
    return 0;
  }

  static FileIdentity IdentityOf(const MemoryFileSystem::Bytes& bytes) {
    FileIdentity identity;
    identity.Device = 1;
    identity.Inode = reinterpret_cast<uintptr_t>(&bytes);
    identity.Links = 1;
    identity.Size = static_cast<int64_t>(bytes.size());
    identity.Regular = true;
    return identity;
  }

 private:
  std::shared_ptr<MemoryFileSystem::Bytes> bytes_;
  std::size_t position_ = 0;
};

// A name search pattern: "*" matches any run of characters, "?" any one.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*')
    return Matches(pattern.substr(1), name) || (!name.empty() && Matches(pattern, name.substr(1)));
  if (name.empty()) return false;
  return (pattern[0] == '?' || pattern[0] == name[0]) && Matches(pattern.substr(1), name.substr(1));
}

}  // namespace

// An output: its own byte array, which takes the output's name at Commit.
class MemoryOutput : public OutputHandle {
 public:
  MemoryOutput(MemoryFileSystem& files, std::string name,
               std::shared_ptr<MemoryFileSystem::Bytes> bytes)
      : files_(files), name_(std::move(name)), bytes_(bytes), file_(std::move(bytes)) {}

  int Read(std::span<uint8_t> into, std::size_t& got) override { return file_.Read(into, got); }
  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    return file_.Write(from, written);
  }
  int Size(int64_t& size) override { return file_.Size(size); }
  int Seek(int64_t offset) override { return file_.Seek(offset); }
  int Truncate(int64_t length) override { return file_.Truncate(length); }
  int Identify(FileIdentity& identity) override { return file_.Identify(identity); }
  int Sync() override { return file_.Sync(); }
  int Close() override { return Discard(); }
  int Commit(bool) override {
    if (!open_) return EBADF;
    open_ = false;
    if (files_.directories_.count(name_)) return EISDIR;
    files_.files_[name_] = bytes_;
    return 0;
  }
  int Discard() override {
    open_ = false;
    return 0;
  }

 private:
  MemoryFileSystem& files_;
  std::string name_;
  std::shared_ptr<MemoryFileSystem::Bytes> bytes_;
  MemoryFile file_;
  bool open_ = true;
};

void MemoryFileSystem::Put(const std::string& name, Bytes bytes) {
  files_[name] = std::make_shared<Bytes>(std::move(bytes));
}

std::map<std::string, MemoryFileSystem::Bytes> MemoryFileSystem::Snapshot() const {
  std::map<std::string, Bytes> out;
  for (const auto& [name, bytes] : files_) out[name] = *bytes;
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

int MemoryFileSystem::OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) {
  const std::string key(name);
  if (directories_.count(key)) return Record(NameOp::kOpen, name, EISDIR);
  const auto it = files_.find(key);
  if (it == files_.end()) return Record(NameOp::kOpen, name, ENOENT);
  file = std::make_unique<MemoryFile>(it->second);
  return Record(NameOp::kOpen, name, 0);
}

int MemoryFileSystem::CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) {
  const std::string key(name);
  if (key.empty()) return Record(NameOp::kCreate, name, ENOENT);
  if (directories_.count(key) || key.back() == '/') return Record(NameOp::kCreate, name, EISDIR);
  file = std::make_unique<MemoryOutput>(*this, key, std::make_shared<Bytes>());
  return Record(NameOp::kCreate, name, 0);
}

int MemoryFileSystem::IdentifyName(std::string_view name, FileIdentity& identity) {
  const auto it = files_.find(std::string(name));
  if (it == files_.end()) return directories_.count(std::string(name)) ? 0 : ENOENT;
  identity = MemoryFile::IdentityOf(*it->second);
  return 0;
}

bool MemoryFileSystem::FindEntry(std::string_view name) {
  bool found = false;
  if (name.find_first_of("*?") == std::string_view::npos) {
    found = !name.empty() && Exists(std::string(name));
  } else {
    const std::size_t slash = name.rfind('/');
    const std::string_view directory = slash == std::string_view::npos ? "" : name.substr(0, slash + 1);
    for (const auto& [entry, bytes] : files_) {
      const std::string_view e(entry);
      if (e.substr(0, directory.size()) == directory &&
          e.find('/', directory.size()) == std::string_view::npos &&
          Matches(name.substr(directory.size()), e.substr(directory.size())))
        found = true;
    }
  }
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
  if (Exists(target)) return Record(NameOp::kRename, from, EEXIST, to);
  std::shared_ptr<Bytes> bytes = it->second;
  files_.erase(it);
  files_[target] = std::move(bytes);
  return Record(NameOp::kRename, from, 0, to);
}

}  // namespace wex::fuzz
