#include "platform/os/standard_streams.h"

#include <unistd.h>

#include <cerrno>

#include "platform/os/descriptor_io.h"

namespace wex {

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }
bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

int ReadStandardInput(std::span<uint8_t> into, std::size_t& got) {
  return ReadFully(STDIN_FILENO, into, got);
}

int WriteStandardOutput(std::span<const uint8_t> from, std::size_t& written) {
  return WriteFully(STDOUT_FILENO, from, written);
}

int SyncStandardOutput() {
  if (::fsync(STDOUT_FILENO) == 0) return 0;
  // A pipe, a terminal or a device cannot be forced anywhere: nothing is lost there.
  if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return 0;
  return errno;
}

}  // namespace wex
