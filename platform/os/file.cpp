#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/os/descriptor_io.h"
#include "platform/os/error_reason.h"
#include "platform/text/cp437.h"

namespace wex {

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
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
  name_ = name;
  return 0;
}

namespace {
// The DOS read-only attribute is a file without any write permission. Checked by hand, so
// that a program run by the superuser (who may write anything) refuses it all the same.
bool IsReadOnly(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// Only a regular file is a file to read and write; anything else answers as a name that
// does not open. A directory keeps its own reason.
int NotARegularFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile;
}

int ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

}  // namespace

int File::OpenExisting(std::string_view cp437Name) {
  Close();
  struct stat st;
  // A look first, so that a device or FIFO is not even opened.
  if (::stat(Cp437ToUtf8(cp437Name).c_str(), &st) == 0) {
    if (const int error = NotARegularFile(st)) return error;
  }
  // Non-blocking, so that a name replaced by a FIFO or a device in the meantime cannot
  // hold the open; the file itself is then checked again.
  const int error = Open(cp437Name, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (error) return error;
  int failure = 0;
  if (::fstat(fd_, &st) != 0) failure = errno;
  else if (const int kind = NotARegularFile(st)) failure = kind;
  else failure = ClearNonBlocking(fd_);
  if (failure) {
    Close();
    return failure;
  }
  return 0;
}

int File::ReopenForWriting() {
  if (fd_ < 0) return EBADF;
  struct stat before;
  if (::fstat(fd_, &before) != 0) return errno;
  if (const int kind = NotARegularFile(before)) return kind;
  if (IsReadOnly(before)) return EACCES;
  // The descriptor's entry in /proc opens the very file, whatever its name denotes now.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  int fd = ::open(self.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && ::access("/proc/self/fd", X_OK) != 0)
    fd = ::open(name_.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat after;
  int failure = 0;
  if (::fstat(fd, &after) != 0) failure = errno;
  // Opened by name: only the same file will do.
  else if (after.st_dev != before.st_dev || after.st_ino != before.st_ino) failure = ESTALE;
  else failure = ClearNonBlocking(fd);
  if (failure) {
    ::close(fd);
    return failure;
  }
  ::close(std::exchange(fd_, fd));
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
  // For files that are not a run's output (those go through OutputFile).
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
  return ReadFully(fd_, into, got);
}

int File::Write(std::span<const uint8_t> from, std::size_t& written) {
  written = 0;
  if (fd_ < 0) return EBADF;
  return WriteFully(fd_, from, written);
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

int File::Truncate(int64_t length) {
  if (fd_ < 0) return EBADF;
  int result;
  do {
    result = ::ftruncate(fd_, off_t(length));
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

namespace {

int64_t Nanoseconds(const struct statx_timestamp& t) {
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

int IdentifyEntryAt(int directoryFd, const char* utf8Name, FileIdentity& identity) {
  identity = FileIdentity{};
  const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*utf8Name ? 0 : AT_EMPTY_PATH);
  struct statx st;
  if (::statx(directoryFd, utf8Name, flags, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
    return errno;
  identity.Device = uint64_t(makedev(st.stx_dev_major, st.stx_dev_minor));
  identity.Inode = uint64_t(st.stx_ino);
  identity.Links = uint64_t(st.stx_nlink);
  identity.Size = int64_t(st.stx_size);
  identity.ModifiedNs = Nanoseconds(st.stx_mtime);
  if (st.stx_mask & STATX_BTIME) identity.BornNs = Nanoseconds(st.stx_btime);
  identity.Regular = S_ISREG(st.stx_mode);
  identity.SymbolicLink = S_ISLNK(st.stx_mode);
  return 0;
}

int File::Identify(FileIdentity& identity) const {
  identity = FileIdentity{};
  if (fd_ < 0) return EBADF;
  return IdentifyEntryAt(fd_, "", identity);
}

int IdentifyName(std::string_view cp437Name, FileIdentity& identity) {
  identity = FileIdentity{};
  const std::string name = Cp437ToUtf8(cp437Name);
  if (name.empty()) return ENOENT;
  return IdentifyEntryAt(AT_FDCWD, name.c_str(), identity);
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
