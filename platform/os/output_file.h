#pragma once
// A run's output, which appears under its name only complete. It is written into a new
// temporary file in the destination's directory, readable and writable by its owner only:
// an unnamed one (O_TMPFILE) where the file system has it, which nothing outlives, not
// even SIGKILL or a power cut; elsewhere one named ".wexil-XXXXXX", created exclusively and
// never through a symbolic link, which Discard, the destructor, a handled signal and an
// early exit of the program remove. Commit gives it the final name. Everything after
// Create goes through a descriptor of the directory, never its path again: a directory
// renamed during the run still gets its output, or loses its temporary file.
//
// The final name keeps what it holds until Commit, and Commit replaces only what it is
// told it may: nothing at all (then a name that another program took meanwhile stays as
// it is), or the one entry that was confirmed, known by its device and inode (a symbolic
// link as a link: its target is never written). Names are code page 437; results are 0 or
// an errno value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/os/commit_result.h"
#include "platform/os/file_identity.h"

namespace wex {

class OutputFile {
 public:
  // Where the output waits for its name: unnamed where the file system allows it, or always
  // under a temporary name (as where it does not).
  enum class Waiting { kUnnamedWherePossible, kNamed };

  explicit OutputFile(Waiting waiting = Waiting::kUnnamedWherePossible) : waiting_(waiting) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Refuses, before anything is created, a final name that exists as anything but a
  // regular file or a symbolic link (EISDIR for a directory, kNotARegularFile for a
  // device, FIFO or socket), a symbolic link to a directory (EISDIR), to another entry that
  // is no regular file, or to the file of a standard stream (kNotARegularFile: "/dev/stdout"
  // is never replaced), and an existing read-only file (EACCES); then creates the
  // temporary file.
  int Create(std::string_view cp437FinalName);

  // Writes all bytes; `written` tells how many reached the file (fewer only on an error).
  int Write(std::span<const uint8_t> from, std::size_t& written);
  int Sync();

  // Closes the output and gives it the final name. `replaceable` is the entry it may
  // replace there (as IdentifyName saw it when the overwrite was confirmed), or nothing.
  // A name taken by any other entry ends with EEXIST at CommitStep::kName and leaves that
  // entry; a confirmed entry that has gone meanwhile is no obstacle. With `forceToDisk` the
  // data are forced to the disk before the name changes, and the name after. On a failure
  // before the name changed the output is gone and the name as it was.
  CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable);
  // Closes and removes the output; the final name is left as it was.
  int Discard();

  bool isOpen() const { return fd_ >= 0; }
  // True while the output has no name at all (O_TMPFILE).
  bool isUnnamed() const { return fd_ >= 0 && temporary_.empty(); }

 private:
  CommitResult NameUnnamed(const std::optional<FileIdentity>& replaceable);
  CommitResult NameNamed(const std::optional<FileIdentity>& replaceable);
  int ReplaceWithTemporary(const FileIdentity& confirmed);
  void Forget();

  Waiting waiting_;
  int fd_ = -1;
  int directoryFd_ = -1;
  int pendingSlot_ = -1;
  std::string final_;      // UTF-8, the last part of the final name
  std::string temporary_;  // UTF-8, the temporary file's name in the directory; "" unnamed
};

// The prefix of every named temporary output file.
inline constexpr std::string_view kTemporaryOutputPrefix = ".wexil-";

}  // namespace wex
