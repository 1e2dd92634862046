/*
 * Puts the standard streams behind the same interface as files. Each PipeFileSystem method first
 * compares the name with kStandardStreamName and hands other names on to `files_`. For the stream
 * name, opening and creating build a handle whose reads or writes go straight to the process's
 * streams. Results are errno values, with 0 for success.
 */
#include "pro/headless/pipe_file_system.h"

#include <cerrno>

#include "platform/os/standard_streams.h"

namespace wex {

namespace {

// What standard input and output have in common: a stream without size, position or
// identity, which the program does not own and so never closes.
template <class Handle>
class StandardStream : public Handle {
 public:
  bool IsStream() const override { return true; }
  int Size(int64_t&) override { return ESPIPE; }
  int Seek(int64_t) override { return ESPIPE; }
  int Truncate(int64_t) override { return EBADF; }
  int Identify(FileIdentity& identity) override {
    // The caller's identity is reset as well, so an earlier file's identity cannot be mistaken for
    // this stream's.
    identity = FileIdentity{};
    return ESPIPE;
  }
  int Close() override { return 0; }
  int ReopenForWriting() override { return EBADF; }
};

class StandardInputHandle : public StandardStream<FileHandle> {
 public:
  int Read(std::span<uint8_t> into, std::size_t& got) override {
    return ReadStandardInput(into, got);
  }
  int Write(std::span<const uint8_t>, std::size_t& written) override {
    // The count is set even on refusal, so a caller that adds it up does not use an old value.
    written = 0;
    return EBADF;
  }
  int Sync() override { return 0; }
};

class StandardOutputHandle : public StandardStream<OutputHandle> {
 public:
  int Read(std::span<uint8_t>, std::size_t& got) override {
    got = 0;
    return EBADF;
  }
  int Write(std::span<const uint8_t> from, std::size_t& written) override {
    return WriteStandardOutput(from, written);
  }
  int Sync() override { return SyncStandardOutput(); }
  // The bytes are out already: committing forces them where that means something, and
  // nothing can be taken back.
  CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>&) override {
    if (!forceToDisk) return {};
    // kSync names the step the result belongs to; it is set even when the sync returned 0.
    return {SyncStandardOutput(), CommitStep::kSync};
  }
  int Discard() override { return 0; }
};

bool IsStandardStream(std::string_view name) { return name == kStandardStreamName; }

}  // namespace

int PipeFileSystem::OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) {
  if (!IsStandardStream(name)) return files_.OpenExisting(name, file);
  file = std::make_unique<StandardInputHandle>();
  return 0;
}

int PipeFileSystem::CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) {
  if (!IsStandardStream(name)) return files_.CreateOutput(name, file);
  file = std::make_unique<StandardOutputHandle>();
  return 0;
}

int PipeFileSystem::IdentifyName(std::string_view name, FileIdentity& identity) {
  if (!IsStandardStream(name)) return files_.IdentifyName(name, identity);
  identity = FileIdentity{};
  // By name the stream counts as missing, while an open handle's Identify answers ESPIPE.
  return ENOENT;
}

bool PipeFileSystem::FindEntry(std::string_view name) {
  // The test comes first, so a real directory entry of that name is not even looked up.
  return !IsStandardStream(name) && files_.FindEntry(name);
}

int PipeFileSystem::DeleteFile(std::string_view name) {
  // Reports success without doing anything.
  return IsStandardStream(name) ? 0 : files_.DeleteFile(name);
}

int PipeFileSystem::RenameFile(std::string_view from, std::string_view to) {
  // One stream name on either side is enough to refuse; EXDEV is what a rename across file systems
  // returns.
  if (IsStandardStream(from) || IsStandardStream(to)) return EXDEV;
  return files_.RenameFile(from, to);
}

}  // namespace wex
