#pragma once
// The file and process services the text edition needs, as one small interface: the
// program speaks only this, and an adapter maps it onto the platform's own services (tests
// put files of their own making behind it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/os/commit_result.h"
#include "platform/os/file_identity.h"
#include "platform/os/viewer_lookup.h"

namespace wex {

// An existing file, opened for reading.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // The file's size in bytes; nullopt when the system cannot tell it.
  virtual std::optional<int64_t> Size() = 0;
  // Reads up to into.size() bytes at the current position. Returns the number read (0 at
  // the end of the file), or nullopt on a failing read.
  virtual std::optional<std::size_t> Read(std::span<uint8_t> into) = 0;
  // Closes the file; further calls do nothing.
  virtual void Close() = 0;
};

// A run's output, opened for writing. It appears under its name only at Commit: until then
// a file of that name keeps its content, and an output that is discarded, or destroyed
// without Commit, leaves nothing behind.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes all of `bytes`; false when not all of them could be written.
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  // Closes the output and puts it under its name (forced to the disk first with
  // `forceToDisk`), in place of `replaceable` alone: the entry the run saw under the name
  // when it started (IdentifyEntry), or nothing. Any other entry there stays and the result
  // is NameTaken(); on every failure only what was there before is left. Further calls
  // succeed.
  virtual CommitResult Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) = 0;
  // Closes and removes the output. Further calls do nothing.
  virtual void Discard() = 0;
};

// Names are code page 437 paths, relative to the current directory or absolute.
class LiteSystem {
 public:
  virtual ~LiteSystem() = default;
  // Opens an existing regular file for reading without waiting; nullptr when it cannot be
  // opened (a directory, device, FIFO or socket cannot), with the system's error number in
  // `error`.
  virtual std::unique_ptr<ReadableFile> OpenExisting(std::string_view name, int& error) = 0;
  // Starts the output that will replace (or become) the file of this name; nullptr when
  // that fails, or when the name exists as anything but a regular file or a symbolic link,
  // with the reason in `error`.
  virtual std::unique_ptr<WritableFile> Create(std::string_view name, int& error) = 0;
  // What stands under the name now (a symbolic link as a link); nothing when it is free.
  virtual std::optional<FileIdentity> IdentifyEntry(std::string_view name) = 0;
  // True when the two names denote one and the same file.
  virtual bool SameFile(std::string_view a, std::string_view b) = 0;
  // The directory search: true when an entry of any kind matches `name` (which may hold the
  // wildcards * and ?). An empty name is never found.
  virtual bool Found(std::string_view name) = 0;
  // The file viewer: QUIXVU.COM along PATH (never from the current directory), else the
  // program named by PAGER, else less; when none is found, QUIXVU.COM with an empty
  // Program.
  virtual ViewerCommand FindViewer() = 0;
  // Starts the viewer with `file` as its last argument and waits until it ends. The viewer
  // has the terminal while it runs.
  virtual void RunViewer(const ViewerCommand& viewer, std::string_view file) = 0;
};

}  // namespace wex
