#pragma once
// The byte writer: the file a run writes, taken one byte at a time into WriteBuffer and
// written out whenever the buffer's 65535 bytes are full. A failure after the file is
// created ends the program (EndOnIoFailure).
#include <cstdint>
#include <memory>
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

  // Creates the file, or empties an existing one. Gives the result (OpenStatus): 0, or
  // the error number.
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

  // Writes what is waiting and closes the file. With `forceToDisk` the data are forced
  // through to the disk before the close: a source is erased only after that.
  void FlushAndClose(bool forceToDisk);

 private:
  void WriteBlock();

  FileSystem& files_;
  FileBuffer& buffer_;
  RunShell& shell_;
  std::unique_ptr<FileHandle> file_;
  std::string name_;
  std::size_t writeCount_ = 0;  // bytes waiting in the buffer
};

}  // namespace wex
