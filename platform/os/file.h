#pragma once
// One open file, in the manner of the DOS file services: open an existing file (for
// reading, and for writing once that is asked for), create or empty a file, block reads
// and writes, the 64-bit size, flushing to the disk and closing with its error. Names are
// code page 437 and converted to UTF-8 at the call. Every operation returns 0 or an errno
// value; nothing throws.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/os/file_identity.h"

namespace wex {

class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  // Closes a file still open; its close error is lost (call Close to see it).
  ~File();

  // Opens an existing regular file (a symbolic link to one is fine) for reading, positioned
  // at its start: reading needs nothing but read access. A directory (EISDIR), a device, a
  // FIFO, a socket (kNotARegularFile) or a missing name fails, and the open never waits (a
  // FIFO without a writer, a device that is not ready). Closes what was open before.
  int OpenExisting(std::string_view cp437Name);
  // Makes the file opened by OpenExisting writable as well (the secure erase writes
  // through it): the very same file is opened once more, for reading and writing, in place
  // of the first descriptor. A file without any write permission (the DOS read-only
  // attribute) is refused with EACCES, for the superuser too; whatever else the system
  // refuses gives its own reason. On a failure the file stays open for reading.
  int ReopenForWriting();
  // Opens an existing file for reading only (data files such as the help file).
  int OpenForReading(std::string_view cp437Name);
  // Creates the file, or empties an existing one, for writing (mode 0666 less the umask).
  // An existing read-only file is refused, as it is by OpenExisting.
  int Create(std::string_view cp437Name);

  // Reads up to into.size() bytes; `got` tells how many came (fewer only at the end of the
  // file).
  int Read(std::span<uint8_t> into, std::size_t& got);
  // Writes all bytes; `written` tells how many reached the file (fewer only on an error).
  int Write(std::span<const uint8_t> from, std::size_t& written);
  // The file's size in bytes.
  int Size(int64_t& size) const;
  // Moves the file position to `offset` bytes from the start.
  int Seek(int64_t offset);
  // Cuts the file to `length` bytes.
  int Truncate(int64_t length);
  // The open file's identity (never a symbolic link: the file itself).
  int Identify(FileIdentity& identity) const;
  // Forces what was written through to the disk.
  int Sync();
  // Closes the file and reports the close's own error. Closing a closed file gives 0.
  int Close();

  bool isOpen() const { return fd_ >= 0; }

 private:
  int Open(std::string_view cp437Name, int flags);
  int fd_ = -1;
  std::string name_;  // UTF-8, as opened
};

// The identity of the entry of this name itself: a symbolic link is not followed.
int IdentifyName(std::string_view cp437Name, FileIdentity& identity);
// The same for a UTF-8 name in the directory open on `directoryFd` (AT_FDCWD: the current
// one), or for the descriptor itself with an empty name.
int IdentifyEntryAt(int directoryFd, const char* utf8Name, FileIdentity& identity);

}  // namespace wex
