#pragma once
// A run's output, which appears under its name only complete. It is written into a new
// temporary file in the destination's directory (created exclusively, never through a
// symbolic link, readable and writable by its owner only) and renamed onto the final name
// by Commit. Until then a file of the final name keeps its content; Discard, the
// destructor, a handled signal and an early exit of the program remove the temporary file.
// A symbolic link under the final name is replaced as a name: its target is never
// written. Names are code page 437; results are 0 or an errno value.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wex {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Refuses a final name that exists as anything but a regular file or a symbolic link
  // (a directory, a device, a FIFO, a socket), and an existing read-only file, before
  // anything is created; then creates the temporary file.
  int Create(std::string_view cp437FinalName);

  // Writes all bytes; `written` tells how many reached the file (fewer only on an error).
  int Write(std::span<const uint8_t> from, std::size_t& written);
  int Sync();

  // Closes the temporary file and renames it onto the final name, replacing what is
  // there. With `forceToDisk` the data and then the new name are forced to the disk first
  // (before a file is replaced, or a source erased). On a failure the temporary file is
  // removed and the final name left as it was.
  int Commit(bool forceToDisk);
  // Closes and removes the temporary file; the final name is left as it was.
  int Discard();

  bool isOpen() const { return fd_ >= 0; }
  // The temporary file's system name (UTF-8), while there is one.
  const std::string& temporaryName() const { return temporary_; }

 private:
  void Forget();

  int fd_ = -1;
  int pendingSlot_ = -1;
  std::string final_;      // UTF-8
  std::string temporary_;  // UTF-8
};

// The prefix of every temporary output file's name.
inline constexpr std::string_view kTemporaryOutputPrefix = ".wexil-";

}  // namespace wex
