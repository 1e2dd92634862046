#pragma once
// The file services the runs and the erase use: open an existing file, create or empty
// one, block reads and writes, the 64-bit size, forcing to the disk, closing, deleting,
// renaming without replacing, and the search for an entry of any kind. Names are code page
// 437. Every operation gives 0 or the system's error number. OsFileSystem is the real one;
// tests put a counting or failing layer around it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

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
  // Forces what was written through to the disk.
  virtual int Sync() = 0;
  // Closes the file and gives the close's own error.
  virtual int Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file with read and write access at its start; read-only files,
  // directories and missing names fail. `file` is set only on success.
  virtual int OpenExisting(std::string_view name, std::unique_ptr<FileHandle>& file) = 0;
  // Creates the file, or empties an existing one, for writing.
  virtual int Create(std::string_view name, std::unique_ptr<FileHandle>& file) = 0;
  // True when an entry of any kind (file, directory, link, device) has this name.
  virtual bool FindEntry(std::string_view name) = 0;
  virtual int DeleteFile(std::string_view name) = 0;
  // Never replaces an existing entry of the new name (the rename then fails).
  virtual int RenameFile(std::string_view from, std::string_view to) = 0;
};

}  // namespace wex
