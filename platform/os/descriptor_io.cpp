/*
 * Repeats read and write until the span is used up, since either may move fewer bytes than asked.
 */
#include "platform/os/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace wex {

int ReadFully(int fd, std::span<uint8_t> into, std::size_t& got) {
  got = 0;
  while (got < into.size()) {
    const ssize_t n = ::read(fd, into.data() + got, into.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // The end of the file is no error: the caller sees it as got below into.size().
    if (n == 0) break;
    got += std::size_t(n);
  }
  return 0;
}

int WriteFully(int fd, std::span<const uint8_t> from, std::size_t& written) {
  written = 0;
  while (written < from.size()) {
    const ssize_t n = ::write(fd, from.data() + written, from.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    written += std::size_t(n);
  }
  return 0;
}

}  // namespace wex
