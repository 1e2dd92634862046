/*
 * Turns the file system's error codes into the optionals, flags and null pointers that the session
 * expects. Opening or creating wraps a handle in a small adapter that owns it and drops it on
 * close, commit or discard; from then on reads, writes and size queries through the adapter fail.
 */
#include "fuzz/checks/memory_lite_system.h"

namespace wex::fuzz {
namespace {

class MemoryReadable final : public ReadableFile {
 public:
  explicit MemoryReadable(std::unique_ptr<FileHandle> file) : file_(std::move(file)) {}
  std::optional<int64_t> Size() override {
    int64_t size = 0;
    // Streams have no size, so they give no value here, just as a closed file does.
    if (!file_ || file_->Size(size) != 0) return std::nullopt;
    return size;
  }
  std::optional<std::size_t> Read(std::span<uint8_t> into) override {
    std::size_t got = 0;
    if (!file_ || file_->Read(into, got) != 0) return std::nullopt;
    // Zero bytes at the end of the file is still a value; only a failure or a closed file gives
    // none.
    return got;
  }
  void Close() override {
    if (file_) file_->Close();
    file_.reset();
  }

 private:
  std::unique_ptr<FileHandle> file_;
};

class MemoryWritable final : public WritableFile {
 public:
  explicit MemoryWritable(std::unique_ptr<OutputHandle> file) : file_(std::move(file)) {}
  // An output dropped without a commit is discarded. After Commit the handle is already gone and
  // this does nothing.
  ~MemoryWritable() override { Discard(); }
  bool Write(std::span<const uint8_t> bytes) override {
    std::size_t written = 0;
    // A short write counts as a failure.
    return file_ && file_->Write(bytes, written) == 0 && written == bytes.size();
  }
  CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) override {
    if (!file_) return {};
    const CommitResult result = file_->Commit(forceToDisk, replaceable);
    // Dropped even when the commit failed, so it cannot be tried again on the same object.
    file_.reset();
    return result;
  }
  void Discard() override {
    if (file_) file_->Discard();
    file_.reset();
  }

 private:
  std::unique_ptr<OutputHandle> file_;
};

}  // namespace

std::unique_ptr<ReadableFile> MemoryLiteSystem::OpenExisting(std::string_view name, int& error) {
  std::unique_ptr<FileHandle> file;
  error = files_.OpenExisting(name, file);
  if (error != 0) return nullptr;
  return std::make_unique<MemoryReadable>(std::move(file));
}

std::unique_ptr<WritableFile> MemoryLiteSystem::Create(std::string_view name, int& error) {
  std::unique_ptr<OutputHandle> file;
  error = files_.CreateOutput(name, file);
  if (error != 0) return nullptr;
  return std::make_unique<MemoryWritable>(std::move(file));
}

bool MemoryLiteSystem::SameFile(std::string_view a, std::string_view b) {
  // Equal names are the same file even when nothing exists under them. Otherwise both must lead to
  // one object, and the null test keeps two missing names from comparing equal.
  if (a == b) return true;
  const MemoryFileSystem::File* first = files_.Lookup(std::string(a));
  return first != nullptr && first == files_.Lookup(std::string(b));
}

ViewerCommand MemoryLiteSystem::FindViewer() {
  // An empty path tells that the viewer was not found; the name is given either way.
  if (!viewerFound_) return {"less", "", {}};
  return {"less", "/usr/bin/less", {}};
}

void MemoryLiteSystem::RunViewer(const ViewerCommand&, std::string_view file) {
  viewed_.emplace_back(file);
}

}  // namespace wex::fuzz
