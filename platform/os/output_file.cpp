#include "platform/os/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <utility>

#include "platform/os/descriptor_io.h"
#include "platform/os/entry_names.h"
#include "platform/os/error_reason.h"
#include "platform/os/pending_removal.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {

int CloseFd(int fd) {
  // On Linux the descriptor is gone even when close reports EINTR: never close it twice.
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

// True when the file is the one a standard descriptor has open.
bool IsStandardStream(const struct stat& file) {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino)
      return true;
  }
  return false;
}

// Whether an output may take this name (see OutputFile::Create).
int CheckFinalName(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (S_ISLNK(st.st_mode)) {
    struct stat target;
    if (::stat(name.c_str(), &target) != 0) return 0;  // a dangling link goes as a name
    if (S_ISDIR(target.st_mode)) return EISDIR;
    if (!S_ISREG(target.st_mode) || IsStandardStream(target)) return kNotARegularFile;
    return 0;
  }
  if (!S_ISREG(st.st_mode)) return kNotARegularFile;
  // The DOS read-only attribute: no write permission at all.
  if ((st.st_mode & 0222) == 0) return EACCES;
  return 0;
}

// A descriptor of the directory: one that reads it where that is allowed (its entries can
// then be forced to the disk), else one that only finds it.
int OpenDirectory(const std::string& path) {
  const char* name = path.empty() ? "." : path.c_str();
  int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

// An unnamed file in the directory, or -1 where the file system has none or it could not
// be given a name later (linking it may need /proc/self/fd).
int OpenUnnamed(int directoryFd) {
  if (::access("/proc/self/fd", X_OK) != 0) return -1;
  return ::openat(directoryFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// A new file under a name of its own in the directory; its name goes to `name`.
int OpenNamed(int directoryFd, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = RandomEntryName(kTemporaryOutputPrefix);
    const int fd = ::openat(directoryFd, name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Forces the directory's entries (a new name) to the disk, where it can be.
int SyncDirectory(int directoryFd) {
  if (::fsync(directoryFd) == 0) return 0;
  // A descriptor that only finds the directory, or a file system that cannot.
  if (errno == EBADF || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

int OutputFile::Create(std::string_view cp437FinalName) {
  Discard();
  const std::string path = Cp437ToUtf8(cp437FinalName);
  if (path.empty() || path.back() == '/') return ENOENT;
  if (const int refused = CheckFinalName(path)) return refused;
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  directoryFd_ = OpenDirectory(directory);
  if (directoryFd_ < 0) {
    const int error = errno;
    directoryFd_ = -1;
    return error;
  }
  final_ = path.substr(directory.size());
  if (waiting_ == Waiting::kUnnamedWherePossible) fd_ = OpenUnnamed(directoryFd_);
  if (fd_ < 0) {
    std::string name;
    fd_ = OpenNamed(directoryFd_, name);
    if (fd_ < 0) {
      const int error = errno;
      fd_ = -1;
      Forget();
      return error;
    }
    temporary_ = std::move(name);
    pendingSlot_ = AddPendingFile(directoryFd_, temporary_);
  }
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

CommitResult OutputFile::Commit(bool forceToDisk, const std::optional<FileIdentity>& replaceable) {
  if (fd_ < 0) return {EBADF, CommitStep::kName};
  if (forceToDisk) {
    if (const int error = Sync()) {
      Discard();
      return {error, CommitStep::kSync};
    }
  }
  CommitResult result = temporary_.empty() ? NameUnnamed(replaceable) : NameNamed(replaceable);
  if (result.ok() && forceToDisk) {
    if (const int error = SyncDirectory(directoryFd_)) result = {error, CommitStep::kDirectorySync};
  }
  Forget();
  return result;
}

// The unnamed file gets its name while it is still open, and is closed afterwards.
CommitResult OutputFile::NameUnnamed(const std::optional<FileIdentity>& replaceable) {
  int error;
  if (replaceable && EntryIs(directoryFd_, final_.c_str(), *replaceable)) {
    error = ReplaceWithTemporary(*replaceable);
  } else {
    // Nothing may be replaced (or the confirmed entry has gone): a link never replaces.
    error = LinkUnnamedFile(fd_, directoryFd_, final_.c_str());
  }
  const int closeError = CloseFd(std::exchange(fd_, -1));
  if (error) return {error, CommitStep::kName};
  if (closeError) return {closeError, CommitStep::kClose};
  return {};
}

// The confirmed entry is replaced by a rename, which needs a name to start from: the
// unnamed file gets a temporary one first.
int OutputFile::ReplaceWithTemporary(const FileIdentity& confirmed) {
  std::string name;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    name = RandomEntryName(kTemporaryOutputPrefix);
    error = LinkUnnamedFile(fd_, directoryFd_, name.c_str());
  }
  if (error) return error;
  temporary_ = std::move(name);
  pendingSlot_ = AddPendingFile(directoryFd_, temporary_);
  bool ours = true;
  error = ReplaceConfirmedEntry(directoryFd_, temporary_.c_str(), final_.c_str(), confirmed, ours);
  if (error && ours) ::unlinkat(directoryFd_, temporary_.c_str(), 0);
  return error;
}

// The named file is closed first, then renamed.
CommitResult OutputFile::NameNamed(const std::optional<FileIdentity>& replaceable) {
  if (const int error = CloseFd(std::exchange(fd_, -1))) {
    ::unlinkat(directoryFd_, temporary_.c_str(), 0);
    return {error, CommitStep::kClose};
  }
  bool ours = true;
  const int error =
      replaceable ? ReplaceConfirmedEntry(directoryFd_, temporary_.c_str(), final_.c_str(),
                                          *replaceable, ours)
                  : RenameNoReplace(directoryFd_, temporary_.c_str(), directoryFd_,
                                    final_.c_str());
  if (error && ours) ::unlinkat(directoryFd_, temporary_.c_str(), 0);
  return {error, CommitStep::kName};
}

int OutputFile::Discard() {
  if (fd_ < 0 && directoryFd_ < 0) return 0;
  int error = fd_ >= 0 ? CloseFd(std::exchange(fd_, -1)) : 0;
  if (!temporary_.empty() && ::unlinkat(directoryFd_, temporary_.c_str(), 0) != 0 && !error)
    error = errno;
  Forget();
  return error;
}

void OutputFile::Forget() {
  ForgetPendingFile(pendingSlot_);
  pendingSlot_ = -1;
  temporary_.clear();
  final_.clear();
  if (directoryFd_ >= 0) CloseFd(std::exchange(directoryFd_, -1));
}

}  // namespace wex
