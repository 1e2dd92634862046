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
  int Sync() override { return bytes_ ? 0 : EBADF; }
  int Close() override {
    if (!bytes_) return EBADF;
    bytes_.reset();
    return 0;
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

int MemoryFileSystem::Create(std::string_view name, std::unique_ptr<FileHandle>& file) {
  const std::string key(name);
  if (key.empty()) return Record(NameOp::kCreate, name, ENOENT);
  if (directories_.count(key) || key.back() == '/') return Record(NameOp::kCreate, name, EISDIR);
  std::shared_ptr<Bytes>& bytes = files_[key];
  if (bytes)
    bytes->clear();
  else
    bytes = std::make_shared<Bytes>();
  file = std::make_unique<MemoryFile>(bytes);
  return Record(NameOp::kCreate, name, 0);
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
