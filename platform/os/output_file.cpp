#include "platform/os/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/os/descriptor_io.h"
#include "platform/os/pending_removal.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {

// The directory part of a path, "/" included; "" for the current directory.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int CloseFd(int fd) {
  // On Linux the descriptor is gone even when close reports EINTR: never close it twice.
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

// Forces the directory's entries (a new name) to the disk.
int SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;  // some file systems cannot
  CloseFd(fd);
  return error;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

int OutputFile::Create(std::string_view cp437FinalName) {
  Discard();
  final_ = Cp437ToUtf8(cp437FinalName);
  if (final_.empty() || final_.back() == '/') return ENOENT;
  struct stat st;
  if (::lstat(final_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return ENXIO;
    // The DOS read-only attribute: no write permission at all.
    if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return EACCES;
  }
  std::string name = DirectoryOf(final_);
  name += kTemporaryOutputPrefix;
  name += "XXXXXX";
  // mkostemp creates with O_EXCL and mode 0600: never an existing entry, never a link.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  fd_ = fd;
  temporary_ = std::move(name);
  pendingSlot_ = AddPendingFile(temporary_);
  return 0;
}

int OutputFile::Write(std::span<const uint8_t> from, std::size_t& written) {
  written = 0;
  if (fd_ < 0) return EBADF;
  return WriteFully(fd_, from, written);
}

int OutputFile::Sync() {
  if (fd_ < 0) return EBADF;
  if (::fsync(fd_) != 0) return errno;
  return 0;
}

int OutputFile::Commit(bool forceToDisk) {
  if (fd_ < 0) return EBADF;
  int error = forceToDisk ? Sync() : 0;
  const int closeError = CloseFd(std::exchange(fd_, -1));
  if (!error) error = closeError;
  if (!error && ::rename(temporary_.c_str(), final_.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary_.c_str());
    Forget();
    return error;
  }
  Forget();
  if (forceToDisk) return SyncDirectory(DirectoryOf(final_));
  return 0;
}

int OutputFile::Discard() {
  if (temporary_.empty()) return 0;
  int error = fd_ >= 0 ? CloseFd(std::exchange(fd_, -1)) : 0;
  if (::unlink(temporary_.c_str()) != 0 && !error) error = errno;
  Forget();
  return error;
}

void OutputFile::Forget() {
  ForgetPendingFile(pendingSlot_);
  pendingSlot_ = -1;
  temporary_.clear();
}

}  // namespace wex
