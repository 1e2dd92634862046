#pragma once
// The byte writer: the output a run writes, taken one byte at a time into WriteBuffer and
// written out whenever the buffer's 64 KiB are full. The output appears under its
// name only at Commit; until then a file of that name keeps its content, and Discard (or
// the writer's end without Commit) leaves nothing behind. A failure after the output is
// created ends the program (EndOnIoFailure), except a name that another file took meanwhile.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/runs/file_buffers.h"
#include "engine/runs/file_system.h"

namespace wex {

class RunShell;

class ByteWriter {
 public:
  ByteWriter(FileSystem& files, FileBuffer& buffer, RunShell& shell)
      : files_(files), buffer_(buffer), shell_(shell) {}

  // Starts the output for the file of this name. Gives the result (OpenStatus): 0, or the
  // error number.
  int OpenForWriting(std::string_view name);

  void WriteNextByte(uint8_t b) {
    buffer_[writeCount_] = b;
    if (++writeCount_ == kFileBlockSize) WriteBlock();
  }

  // The free part of the buffer, and putting n bytes written there at once: the same as n
  // calls of WriteNextByte (at most Space().size(), which is never 0).
  std::span<uint8_t> Space() { return {buffer_.data() + writeCount_, kFileBlockSize - writeCount_}; }
  void Put(std::size_t n) {
    writeCount_ += n;
    if (writeCount_ == kFileBlockSize) WriteBlock();
  }

  // The same as a WriteNextByte for each of `bytes`.
  void WriteFrom(std::span<const uint8_t> bytes);

  // Writes what is waiting; the output stays where it is.
  void Flush();
  // Writes what is waiting and puts the output under its name, in place of `replaceable`
  // alone: the entry the run confirmed it may replace (EntryUnderName when the overwrite
  // was confirmed), or nothing. With `forceToDisk` the data are forced through to the disk
  // first: before an existing file is replaced, and before a source is erased. False when
  // another entry took the name meanwhile: the output is then gone and that entry kept.
  [[nodiscard]] bool Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable);
  // Removes the output; a file of its name keeps its content.
  void Discard();

 private:
  void WriteBlock();

  FileSystem& files_;
  FileBuffer& buffer_;
  RunShell& shell_;
  std::unique_ptr<OutputHandle> file_;
  std::string name_;
  std::size_t writeCount_ = 0;  // bytes waiting in the buffer
};

}  // namespace wex
