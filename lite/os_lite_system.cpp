/*
 * Adapts the platform's file, directory and process calls to the LiteSystem interface.
 * OpenExisting and Create hand the caller an object that owns the opened file, and later reads,
 * writes and the commit go through it. The platform's file calls report 0 for success; the two
 * opening methods pass that number on in `error`, while size, read, write and identity queries
 * reduce it to an empty optional or false.
 */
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
    // A short write counts as a failure even when the call reports 0: 100 of 512 bytes written
    // gives false.
    return file_.Write(bytes, written) == 0 && written == bytes.size();
  }
  CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) override {
    // With the output no longer open, Commit returns a default result and leaves the file alone.
    if (!file_.isOpen()) return {};
    return file_.Commit(forceToDisk, replaceable);
  }
  void Discard() override { file_.Discard(); }

 private:
  OutputFile file_;
};

}  // namespace

std::unique_ptr<ReadableFile> OsLiteSystem::OpenExisting(std::string_view name, int& error) {
  File file;
  error = file.OpenExisting(name);
  if (error != 0) return nullptr;
  return std::make_unique<OsReadableFile>(std::move(file));
}

std::unique_ptr<WritableFile> OsLiteSystem::Create(std::string_view name, int& error) {
  // Held as the concrete type because file() is not part of WritableFile.
  auto output = std::make_unique<OsWritableFile>();
  error = output->file().Create(name);
  if (error != 0) return nullptr;
  return output;
}

std::optional<FileIdentity> OsLiteSystem::IdentifyEntry(std::string_view name) {
  FileIdentity identity;
  if (IdentifyName(name, identity) != 0) return std::nullopt;
  return identity;
}

// The qualifier is needed: the bare name would find this member, which would call itself without
// end.
bool OsLiteSystem::SameFile(std::string_view a, std::string_view b) { return wex::SameFile(a, b); }

bool OsLiteSystem::Found(std::string_view name) { return FindEntry(name); }

ViewerCommand OsLiteSystem::FindViewer() {
  ViewerCommand viewer = wex::FindViewer(kDefaultViewerName);
  // DefaultViewer is asked only when the search for the default name gives an empty Program.
  if (!viewer.Program.empty()) return viewer;
  ViewerCommand fallback = DefaultViewer();
  // Without any viewer the message names the edition's own.
  return fallback.Program.empty() ? viewer : fallback;
}

void OsLiteSystem::RunViewer(const ViewerCommand& viewer, std::string_view file) {
  wex::RunViewer(viewer, file);  // the viewer's exit status is not looked at
}

}  // namespace wex
