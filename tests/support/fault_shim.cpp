// A library the tests preload (LD_PRELOAD) into a built program to give it the failures a
// real file system cannot be made to give on demand. WEX_FAULTS holds rules separated by
// ",", each "call:name:after:what":
//   call   write, fsync, ftruncate, lseek, close (on a descriptor); unlink, rename (renames
//          of every kind, by the old name), link (by the new name), exchange and noreplace
//          (renameat2 with that flag, by the new name), tmpfile (an open with O_TMPFILE, by
//          the directory)
//   name   the last part of the path ("VICTIM"), a prefix with "*" (".wexil-*"), or empty
//          for any; a descriptor's path is the one /proc/self/fd shows (an unnamed file's
//          reads "#<inode> (deleted)")
//   after  how many matching calls succeed first (0 when empty); every later one fails
//   what   an error number or its name (EIO, ENOSPC, ...) that the call then gives, or
//          "appear" (another file takes the new name just before the call, which then
//          goes ahead), "swap" (the file under the new name is replaced by another one
//          just before the call) or "stall" (the call waits 50 ms, then goes ahead: a slow
//          disk, to keep a run going)
// Each failing or meddling call is noted on standard error as "fault shim: <call> <path>".
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

enum class Call { kWrite, kFsync, kFtruncate, kLseek, kClose, kUnlink, kRename, kLink, kExchange,
                  kNoReplace, kTmpfile, kNone };

constexpr int kAppear = -1;
constexpr int kSwap = -2;
constexpr int kStall = -3;

struct Rule {
  Call call = Call::kNone;
  char name[256] = {};
  long after = 0;
  int what = EIO;
  std::atomic<long> seen{0};
};

Rule gRules[8];
int gRuleCount = 0;
std::atomic<bool> gParsed{false};

Call CallNamed(const char* s) {
  static const struct {
    const char* name;
    Call call;
  } kCalls[] = {{"write", Call::kWrite},     {"fsync", Call::kFsync},   {"ftruncate", Call::kFtruncate},
                {"lseek", Call::kLseek},     {"close", Call::kClose},   {"unlink", Call::kUnlink},
                {"rename", Call::kRename},   {"link", Call::kLink},     {"exchange", Call::kExchange},
                {"noreplace", Call::kNoReplace}, {"tmpfile", Call::kTmpfile}};
  for (const auto& c : kCalls)
    if (strcmp(s, c.name) == 0) return c.call;
  return Call::kNone;
}

int ErrorNamed(const char* s) {
  static const struct {
    const char* name;
    int value;
  } kErrors[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EINVAL", EINVAL}, {"EOPNOTSUPP", EOPNOTSUPP},
                 {"EEXIST", EEXIST}, {"ENOENT", ENOENT}, {"EACCES", EACCES}, {"EPERM", EPERM},
                 {"EXDEV", EXDEV},   {"EROFS", EROFS},   {"EBUSY", EBUSY},   {"appear", kAppear},
                 {"swap", kSwap},   {"stall", kStall}};
  for (const auto& e : kErrors)
    if (strcmp(s, e.name) == 0) return e.value;
  return int(strtol(s, nullptr, 10));
}

// Splits "a:b:c:d" in place into at most four fields.
int Fields(char* s, char* fields[4]) {
  int n = 0;
  fields[n++] = s;
  for (char* p = s; *p && n < 4; ++p)
    if (*p == ':') {
      *p = '\0';
      fields[n++] = p + 1;
    }
  return n;
}

void Parse() {
  if (gParsed.exchange(true)) return;
  const char* rules = getenv("WEX_FAULTS");
  if (!rules) return;
  char copy[2048];
  snprintf(copy, sizeof copy, "%s", rules);
  char* save = nullptr;
  for (char* item = strtok_r(copy, ",", &save); item && gRuleCount < 8;
       item = strtok_r(nullptr, ",", &save)) {
    char* f[4] = {};
    const int n = Fields(item, f);
    Rule& rule = gRules[gRuleCount];
    rule.call = CallNamed(f[0]);
    if (rule.call == Call::kNone) continue;
    if (n > 1) snprintf(rule.name, sizeof rule.name, "%s", f[1]);
    if (n > 2 && *f[2]) rule.after = strtol(f[2], nullptr, 10);
    if (n > 3 && *f[3]) rule.what = ErrorNamed(f[3]);
    ++gRuleCount;
  }
}

const char* LastPart(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

bool NameMatches(const char* pattern, const char* path) {
  if (!*pattern) return true;
  const char* last = LastPart(path);
  const size_t n = strlen(pattern);
  if (pattern[n - 1] == '*') return strncmp(last, pattern, n - 1) == 0;
  return strcmp(last, pattern) == 0;
}

void Note(const char* call, const char* path) {
  char line[600];
  const int n = snprintf(line, sizeof line, "fault shim: %s %s\n", call, path);
  if (n > 0) {
    const ssize_t ignored = syscall(SYS_write, 2, line, size_t(n) < sizeof line ? size_t(n) : sizeof line);
    (void)ignored;
  }
}

// The rule that decides this call, once it is due; nullptr when the call goes ahead.
Rule* Due(Call call, const char* path) {
  Parse();
  for (int i = 0; i < gRuleCount; ++i) {
    Rule& rule = gRules[i];
    if (rule.call != call || !NameMatches(rule.name, path)) continue;
    if (rule.seen.fetch_add(1) < rule.after) return nullptr;
    return &rule;
  }
  return nullptr;
}

void PathOfDescriptor(int fd, char* path, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, size - 1);
  path[n > 0 ? n : 0] = '\0';
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Another program's file under (dir, name): a new one, or one in place of what is there.
void Meddle(int what, int dirFd, const char* name) {
  using OpenAt = int (*)(int, const char*, int, ...);
  static const OpenAt realOpenAt = Next<OpenAt>("openat");
  if (what == kSwap) unlinkat(dirFd, name, 0);
  const int fd = realOpenAt(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  static const char kBytes[] = "another program's file\n";
  const ssize_t ignored = syscall(SYS_write, fd, kBytes, sizeof kBytes - 1);
  (void)ignored;
  syscall(SYS_close, fd);
}

// What a due rule makes of the call: -1 with errno set when it fails, 0 when it goes ahead
// (after a stall, or after another program meddled under `newName` in the directory).
int Apply(const Rule* rule, const char* callName, const char* path, int dirFd,
          const char* newName) {
  if (!rule) return 0;
  if (rule->what == kStall) {
    const struct timespec pause {0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    return 0;
  }
  Note(callName, path);
  if (rule->what < 0) {
    if (newName) Meddle(rule->what, dirFd, newName);
    return 0;
  }
  errno = rule->what;
  return -1;
}

// A call on a descriptor, decided by the path the descriptor shows.
int DescriptorFault(Call call, const char* callName, int fd) {
  Parse();
  if (gRuleCount == 0) return 0;
  char path[512];
  PathOfDescriptor(fd, path, sizeof path);
  return Apply(Due(call, path), callName, path, AT_FDCWD, nullptr);
}

// A call on names.
int NameFault(Call call, const char* callName, const char* path, int dirFd, const char* newName) {
  return Apply(Due(call, path), callName, path, dirFd, newName);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
  static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (fd > 2 && DescriptorFault(Call::kWrite, "write", fd) != 0) return -1;
  return real(fd, buffer, count);
}

int fsync(int fd) {
  static const auto real = Next<int (*)(int)>("fsync");
  if (DescriptorFault(Call::kFsync, "fsync", fd) != 0) return -1;
  return real(fd);
}

int ftruncate(int fd, off_t length) {
  static const auto real = Next<int (*)(int, off_t)>("ftruncate");
  if (DescriptorFault(Call::kFtruncate, "ftruncate", fd) != 0) return -1;
  return real(fd, length);
}
int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

off_t lseek(int fd, off_t offset, int whence) {
  static const auto real = Next<off_t (*)(int, off_t, int)>("lseek");
  if (DescriptorFault(Call::kLseek, "lseek", fd) != 0) return -1;
  return real(fd, offset, whence);
}
off_t lseek64(int fd, off_t offset, int whence) { return lseek(fd, offset, whence); }

int close(int fd) {
  static const auto real = Next<int (*)(int)>("close");
  if (fd > 2 && DescriptorFault(Call::kClose, "close", fd) != 0) {
    real(fd);  // the descriptor is gone all the same, as after a real failing close
    errno = EIO;
    return -1;
  }
  return real(fd);
}

int unlink(const char* path) {
  static const auto real = Next<int (*)(const char*)>("unlink");
  if (NameFault(Call::kUnlink, "unlink", path, AT_FDCWD, nullptr) != 0) return -1;
  return real(path);
}

int unlinkat(int dirFd, const char* path, int flags) {
  static const auto real = Next<int (*)(int, const char*, int)>("unlinkat");
  if (NameFault(Call::kUnlink, "unlinkat", path, dirFd, nullptr) != 0) return -1;
  return real(dirFd, path, flags);
}

int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags) {
  static const auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (NameFault(Call::kRename, "renameat2", oldPath, newDir, newPath) != 0) return -1;
  if ((flags & RENAME_EXCHANGE) &&
      NameFault(Call::kExchange, "renameat2 exchange", newPath, newDir, newPath) != 0)
    return -1;
  if ((flags & RENAME_NOREPLACE) &&
      NameFault(Call::kNoReplace, "renameat2 noreplace", newPath, newDir, newPath) != 0)
    return -1;
  return real(oldDir, oldPath, newDir, newPath, flags);
}

int renameat(int oldDir, const char* oldPath, int newDir, const char* newPath) {
  static const auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (NameFault(Call::kRename, "renameat", oldPath, newDir, newPath) != 0) return -1;
  return real(oldDir, oldPath, newDir, newPath);
}

int rename(const char* oldPath, const char* newPath) {
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  if (NameFault(Call::kRename, "rename", oldPath, AT_FDCWD, newPath) != 0) return -1;
  return real(oldPath, newPath);
}

int linkat(int oldDir, const char* oldPath, int newDir, const char* newPath, int flags) {
  static const auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (NameFault(Call::kLink, "linkat", newPath, newDir, newPath) != 0) return -1;
  return real(oldDir, oldPath, newDir, newPath, flags);
}

int link(const char* oldPath, const char* newPath) {
  static const auto real = Next<int (*)(const char*, const char*)>("link");
  if (NameFault(Call::kLink, "link", newPath, AT_FDCWD, newPath) != 0) return -1;
  return real(oldPath, newPath);
}

namespace {

bool WantsMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

int TmpfileFault(int flags, const char* path) {
  if ((flags & O_TMPFILE) != O_TMPFILE) return 0;
  return NameFault(Call::kTmpfile, "open O_TMPFILE", path, AT_FDCWD, nullptr);
}

}  // namespace

// The mode argument of an open that creates a file (O_CREAT, O_TMPFILE), else 0.
#define WEX_TAKE_MODE(flags, mode)        \
  do {                                    \
    if (WantsMode(flags)) {               \
      va_list args;                       \
      va_start(args, flags);              \
      (mode) = va_arg(args, mode_t);      \
      va_end(args);                       \
    }                                     \
  } while (0)

int openat(int dirFd, const char* path, int flags, ...) {
  static const auto real = Next<int (*)(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  WEX_TAKE_MODE(flags, mode);
  if (TmpfileFault(flags, path) != 0) return -1;
  return real(dirFd, path, flags, mode);
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  WEX_TAKE_MODE(flags, mode);
  return openat(AT_FDCWD, path, flags, mode);
}

// The same calls under their large-file names.
int openat64(int dirFd, const char* path, int flags, ...) __attribute__((alias("openat")));
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

}  // extern "C"
