#include "lite/os_lite_system.h"

#include "platform/os/directory.h"
#include "platform/os/file.h"
#include "platform/os/output_file.h"
#include "platform/os/path_expansion.h"
#include "platform/os/process.h"

namespace wex {
namespace {

class OsReadableFile final : public ReadableFile {
 public:
  explicit OsReadableFile(File file) : file_(std::move(file)) {}
  std::optional<int64_t> Size() override {
    int64_t size = 0;
    if (file_.Size(size) != 0) return std::nullopt;
    return size;
  }
  std::optional<std::size_t> Read(std::span<uint8_t> into) override {
    std::size_t got = 0;
    if (file_.Read(into, got) != 0) return std::nullopt;
    return got;
  }
  void Close() override { file_.Close(); }

 private:
  File file_;
};

class OsWritableFile final : public WritableFile {
 public:
  OutputFile& file() { return file_; }
  bool Write(std::span<const uint8_t> bytes) override {
    std::size_t written = 0;
    return file_.Write(bytes, written) == 0 && written == bytes.size();
  }
  bool Commit(bool forceToDisk) override {
    if (!file_.isOpen()) return true;
    return file_.Commit(forceToDisk) == 0;
  }
  void Discard() override { file_.Discard(); }

 private:
  OutputFile file_;
};

}  // namespace

std::unique_ptr<ReadableFile> OsLiteSystem::OpenExisting(std::string_view name) {
  File file;
  if (file.OpenExisting(name) != 0) return nullptr;
  return std::make_unique<OsReadableFile>(std::move(file));
}

std::unique_ptr<WritableFile> OsLiteSystem::Create(std::string_view name) {
  auto output = std::make_unique<OsWritableFile>();
  if (output->file().Create(name) != 0) return nullptr;
  return output;
}

bool OsLiteSystem::SameFile(std::string_view a, std::string_view b) { return wex::SameFile(a, b); }

bool OsLiteSystem::Found(std::string_view name) { return FindEntry(name); }

ViewerCommand OsLiteSystem::FindViewer() {
  ViewerCommand viewer = wex::FindViewer(kDefaultViewerName);
  if (!viewer.Program.empty()) return viewer;
  ViewerCommand fallback = DefaultViewer();
  // Without any viewer the message names the edition's own.
  return fallback.Program.empty() ? viewer : fallback;
}

void OsLiteSystem::RunViewer(const ViewerCommand& viewer, std::string_view file) {
  wex::RunViewer(viewer, file);  // the viewer's exit status is not looked at
}

}  // namespace wex
