#pragma once
// The file services the runs and the erase use: open an existing regular file (for reading,
// and for writing too when the erase asks), create a run's output (which appears under its
// name only when committed, replacing only what the run confirmed), block reads and writes,
// the 64-bit size, the identity of an open file and of a name, forcing to the disk,
// closing, deleting, renaming without replacing, and the search for an entry of any kind.
// Names are code page 437. Every operation gives 0 or the system's error number.
// OsFileSystem is the real one; tests put a counting or failing layer around it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/os/commit_result.h"
#include "platform/os/file_identity.h"

namespace wex {

class FileHandle {
 public:
  virtual ~FileHandle() = default;

  // Reads up to into.size() bytes; fewer only at the end of the file.
  virtual int Read(std::span<uint8_t> into, std::size_t& got) = 0;
  // True for a stream (standard input or output, a pipe): its size is not known, it is read
  // once from its start to its end, and its Size is never asked.
  virtual bool IsStream() const { return false; }
  // Writes all bytes; `written` tells how many reached the file (fewer only on an error).
  virtual int Write(std::span<const uint8_t> from, std::size_t& written) = 0;
  virtual int Size(int64_t& size) = 0;
  // Moves to `offset` bytes from the start; cuts the file to `length` bytes.
  virtual int Seek(int64_t offset) = 0;
  virtual int Truncate(int64_t length) = 0;
  // The open file's device, inode, links, size and modification time.
  virtual int Identify(FileIdentity& identity) = 0;
  // Forces what was written through to the disk.
  virtual int Sync() = 0;
  // Closes the file and gives the close's own error.
  virtual int Close() = 0;
  // Makes a file opened by OpenExisting writable too, for the erase: the very same file,
  // never another one of its name. A file without any write permission is refused
  // (EACCES), as is anything the system does not allow; the file then stays readable.
  virtual int ReopenForWriting() = 0;
};

// A run's output: written into a temporary file beside the final name, which it takes
// only at Commit. Destroyed without Commit, it is discarded.
class OutputHandle : public FileHandle {
 public:
  // Closes the output and puts it under its final name (forced to the disk first with
  // `forceToDisk`). `replaceable` is the entry the run confirmed it may replace, as
  // FileSystem::IdentifyName saw it then, or nothing: any other entry under the name stays,
  // and the result is then NameTaken(). On a failure before the name changed nothing is
  // left but what was under the name before.
  virtual CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) = 0;
  // Closes and removes the output; the final name keeps what it had.
  virtual int Discard() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing regular file for reading at its start, without ever waiting;
  // directories, devices, FIFOs, sockets and missing names fail. `file` is set only on
  // success.
  virtual int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) = 0;
  // Starts the output that will replace (or become) the file of this name; an existing
  // entry that is neither a regular file nor a symbolic link is refused.
  virtual int CreateOutput(std::string_view name, std::unique_ptr<OutputHandle>& file) = 0;
  // The identity of the entry of this name, not following a symbolic link.
  virtual int IdentifyName(std::string_view name, FileIdentity& identity) = 0;
  // True when an entry of any kind (file, directory, link, device) has this name.
  virtual bool FindEntry(std::string_view name) = 0;
  virtual int DeleteFile(std::string_view name) = 0;
  // Never replaces an existing entry of the new name (the rename then fails).
  virtual int RenameFile(std::string_view from, std::string_view to) = 0;
};

// What stands under the name now (a symbolic link as a link), as a run tells its output's
// Commit what it may replace; nothing when the name has no entry.
inline std::optional<FileIdentity> EntryUnderName(FileSystem& files, std::string_view name) {
  FileIdentity identity;
  if (files.IdentifyName(name, identity) != 0) return std::nullopt;
  return identity;
}

}  // namespace wex
