#include "engine/runs/os_file_system.h"

#include <utility>

#include "platform/os/directory.h"
#include "platform/os/file.h"
#include "platform/os/file_names.h"

namespace wex {

namespace {

class OsFileHandle : public FileHandle {
 public:
  explicit OsFileHandle(File file) : file_(std::move(file)) {}

  int Read(std::span<uint8_t> into, std::size_t& got) override { return file_.Read(into, got); }
  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    return file_.Write(from, written);
  }
  int Size(int64_t& size) override { return file_.Size(size); }
  int Sync() override { return file_.Sync(); }
  int Close() override { return file_.Close(); }

 private:
  File file_;
};

}  // namespace

int OsFileSystem::OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) {
  File opened;
  const int error = opened.OpenExisting(name);
  if (error == 0) file = std::make_unique<OsFileHandle>(std::move(opened));
  return error;
}

int OsFileSystem::Create(std::string_view name, std::unique_ptr<FileHandle>& file) {
  File created;
  const int error = created.Create(name);
  if (error == 0) file = std::make_unique<OsFileHandle>(std::move(created));
  return error;
}

bool OsFileSystem::FindEntry(std::string_view name) { return wex::FindEntry(name); }

int OsFileSystem::DeleteFile(std::string_view name) { return wex::DeleteFile(name); }

int OsFileSystem::RenameFile(std::string_view from, std::string_view to) {
  return wex::RenameFile(from, to);
}

}  // namespace wex
