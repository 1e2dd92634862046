#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/text/cp437.h"

namespace wex {

File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

File::~File() {
  Close();
}

int File::Open(std::string_view cp437Name, int flags) {
  Close();
  const std::string name = Cp437ToUtf8(cp437Name);
  if (name.empty()) return ENOENT;
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  fd_ = fd;
  return 0;
}

namespace {
// The DOS read-only attribute is a file without any write permission. Checked by hand, so
// that a program run by the superuser (who may write anything) refuses it all the same.
bool IsReadOnly(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}
}  // namespace

int File::OpenExisting(std::string_view cp437Name) {
  const int error = Open(cp437Name, O_RDWR);
  if (error) return error;
  struct stat st;
  if (::fstat(fd_, &st) == 0 && IsReadOnly(st)) {
    Close();
    return EACCES;
  }
  return 0;
}

int File::OpenForReading(std::string_view cp437Name) {
  const int error = Open(cp437Name, O_RDONLY);
  if (error) return error;
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    Close();
    return EISDIR;
  }
  return 0;
}

int File::Create(std::string_view cp437Name) {
  struct stat st;
  if (::stat(Cp437ToUtf8(cp437Name).c_str(), &st) == 0 && IsReadOnly(st)) {
    Close();
    return EACCES;
  }
  return Open(cp437Name, O_WRONLY | O_CREAT | O_TRUNC);
}

int File::Read(std::span<uint8_t> into, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return EBADF;
  while (got < into.size()) {
    const ssize_t n = ::read(fd_, into.data() + got, into.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  return 0;
}

int File::Write(std::span<const uint8_t> from, std::size_t& written) {
  written = 0;
  if (fd_ < 0) return EBADF;
  while (written < from.size()) {
    const ssize_t n = ::write(fd_, from.data() + written, from.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    written += std::size_t(n);
  }
  return 0;
}

int File::Size(int64_t& size) const {
  size = 0;
  if (fd_ < 0) return EBADF;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return errno;
  size = int64_t(st.st_size);
  return 0;
}

int File::Seek(int64_t offset) {
  if (fd_ < 0) return EBADF;
  if (::lseek(fd_, off_t(offset), SEEK_SET) < 0) return errno;
  return 0;
}

int File::Sync() {
  if (fd_ < 0) return EBADF;
  if (::fsync(fd_) != 0) return errno;
  return 0;
}

int File::Close() {
  if (fd_ < 0) return 0;
  const int fd = std::exchange(fd_, -1);
  // On Linux the descriptor is gone even when close reports EINTR: never close it twice.
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

}  // namespace wex
