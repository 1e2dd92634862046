#include "platform/os/standard_streams.h"

#include <unistd.h>

#include <cerrno>

namespace wex {

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }
bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

int ReadStandardInput(std::span<uint8_t> into, std::size_t& got) {
  got = 0;
  while (got < into.size()) {
    const ssize_t n = ::read(STDIN_FILENO, into.data() + got, into.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  return 0;
}

int WriteStandardOutput(std::span<const uint8_t> from, std::size_t& written) {
  written = 0;
  while (written < from.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, from.data() + written, from.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += std::size_t(n);
  }
  return 0;
}

int SyncStandardOutput() {
  if (::fsync(STDOUT_FILENO) == 0) return 0;
  // A pipe, a terminal or a device cannot be forced anywhere: nothing is lost there.
  if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return 0;
  return errno;
}

}  // namespace wex
