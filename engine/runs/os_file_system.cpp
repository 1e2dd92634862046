/*
 * Adapts the platform's file functions to the run's file interfaces and passes their error numbers
 * on unchanged. Existing files get a handle that forwards every call; outputs get one that can
 * only be written, synced, and then committed or discarded. Both factories set the caller's
 * pointer only on success, so after an error it still holds what it held before.
 */
#include "engine/runs/os_file_system.h"

#include <cerrno>
#include <utility>

#include "platform/os/directory.h"
#include "platform/os/file.h"
#include "platform/os/file_names.h"
#include "platform/os/output_file.h"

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
  int Seek(int64_t offset) override { return file_.Seek(offset); }
  int Truncate(int64_t length) override { return file_.Truncate(length); }
  int Identify(FileIdentity& identity) override { return file_.Identify(identity); }
  int Sync() override { return file_.Sync(); }
  int Close() override { return file_.Close(); }
  int ReopenForWriting() override { return file_.ReopenForWriting(); }

 private:
  File file_;
};

// Operations an output does not support answer EBADF, and those with a result parameter clear it
// first, so a caller never sees a stale value.
class OsOutputHandle : public OutputHandle {
 public:
  explicit OsOutputHandle(OutputFile::Waiting waiting) : file_(waiting) {}
  OutputFile& file() { return file_; }

  int Read(std::span<uint8_t>, std::size_t& got) override {
    got = 0;
    return EBADF;
  }
  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    return file_.Write(from, written);
  }
  int Size(int64_t& size) override {
    size = 0;
    return EBADF;
  }
  int Seek(int64_t) override { return EBADF; }
  int Truncate(int64_t) override { return EBADF; }
  int Identify(FileIdentity& identity) override {
    identity = FileIdentity{};
    return EBADF;
  }
  int Sync() override { return file_.Sync(); }
  // A plain close must not publish the output: it discards it, and only Commit gives it the final
  // name.
  int Close() override { return file_.Discard(); }
  int ReopenForWriting() override { return EBADF; }
  CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) override {
    return file_.Commit(forceToDisk, replaceable);
  }
  int Discard() override { return file_.Discard(); }

 private:
  OutputFile file_;
};
}  // namespace

int OsFileSystem::OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) {
  File opened;
  const int error = opened.OpenExisting(name);
  // The handle takes over the open file by move.
  if (error == 0) file = std::make_unique<OsFileHandle>(std::move(opened));
  return error;
}

int OsFileSystem::CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) {
  // The handle is built before Create because the output file lives inside it; if Create fails,
  // both are destroyed on return.
  auto output = std::make_unique<OsOutputHandle>(waiting_);
  const int error = output->file().Create(name);
  if (error == 0) file = std::move(output);
  return error;
}

int OsFileSystem::IdentifyName(std::string_view name, FileIdentity& identity) {
  // The wex:: prefix is needed: without it the name would find this member first, and the call
  // would recurse without end. The same holds for the three below.
  return wex::IdentifyName(name, identity);
}

bool OsFileSystem::FindEntry(std::string_view name) { return wex::FindEntry(name); }

int OsFileSystem::DeleteFile(std::string_view name) { return wex::DeleteFile(name); }

int OsFileSystem::RenameFile(std::string_view from, std::string_view to) {
  return wex::RenameFile(from, to);
}

}  // namespace wex
