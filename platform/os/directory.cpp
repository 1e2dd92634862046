/*
 * Matches names against DOS wildcards and reads directories through opendir and readdir. The two
 * searches split a name after its last slash, convert the directory part to UTF-8 for the system,
 * and compare the rest with entry names converted to code page 437. ListDirectory converts the
 * names it returns the same way, but builds its stat paths from the raw names.
 */
#include "platform/os/directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "platform/text/cp437.h"

namespace wex {

namespace {

bool HasWildcard(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

// Plain glob matching of * and ?, by bytes (one code page 437 character each).
bool Glob(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  // starP is the last * met, and starN the place in name where the text after that star is being
  // tried.
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star takes one more character and the rest is tried again: for *.C
      // against A.B.C it first takes A, fails at B, and ends up taking A.B.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotOrDotDot(const char* n) {
  return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  // LETTER fails against LETTER.* at first, then matches once the pattern is cut to LETTER. A name
  // with a dot gets no second try.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

bool FindEntry(std::string_view cp437Name) {
  if (cp437Name.empty()) return false;
  const std::size_t slash = cp437Name.rfind('/');
  const std::string_view dir =
      slash == std::string_view::npos ? "" : cp437Name.substr(0, slash + 1);
  const std::string_view base = cp437Name.substr(dir.size());
  if (!HasWildcard(base)) {
    struct stat st;
    return ::lstat(Cp437ToUtf8(cp437Name).c_str(), &st) == 0;
  }
  DirHandle d(::opendir(dir.empty() ? "." : Cp437ToUtf8(dir).c_str()));
  if (!d) return false;
  while (const dirent* e = ::readdir(d.get())) {
    if (IsDotOrDotDot(e->d_name)) continue;
    if (MatchesWildcard(base, Utf8ToCp437(e->d_name))) return true;
  }
  return false;
}

bool NamesUnrepresentableEntry(std::string_view cp437Name) {
  if (cp437Name.empty()) return false;
  const std::size_t slash = cp437Name.rfind('/');
  const std::string_view dir =
      slash == std::string_view::npos ? "" : cp437Name.substr(0, slash + 1);
  const std::string_view base = cp437Name.substr(dir.size());
  if (base.find('?') == std::string_view::npos) return false;  // what CP437 lacks reads "?"
  DirHandle d(::opendir(dir.empty() ? "." : Cp437ToUtf8(dir).c_str()));
  if (!d) return false;
  while (const dirent* e = ::readdir(d.get())) {
    if (IsDotOrDotDot(e->d_name)) continue;
    const std::string cp437 = Utf8ToCp437(e->d_name);
    // A name that comes back from code page 437 unchanged, such as one with a real question mark,
    // can be reached and does not count.
    if (cp437 == base && Cp437ToUtf8(cp437) != e->d_name) return true;
  }
  return false;
}

int ListDirectory(std::string_view cp437Directory, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  std::string dir = cp437Directory.empty() ? std::string(".") : Cp437ToUtf8(cp437Directory);
  DirHandle d(::opendir(dir.c_str()));
  if (!d) return errno;
  if (dir.back() != '/') dir += '/';
  for (;;) {
    // readdir gives null both at the end and on failure. With errno cleared first, the end returns
    // 0 and a failure its own error, with the entries read so far left in the list.
    errno = 0;
    const dirent* e = ::readdir(d.get());
    if (!e) return errno;
    if (IsDotOrDotDot(e->d_name)) continue;
    DirectoryEntry entry;
    entry.name = Utf8ToCp437(e->d_name);
    const std::string path = dir + e->d_name;
    struct stat st;
    // stat follows links, so a broken one fails here and is described by lstat below, its size
    // left at 0.
    if (::stat(path.c_str(), &st) == 0) {
      entry.kind = S_ISDIR(st.st_mode)   ? EntryKind::Directory
                   : S_ISREG(st.st_mode) ? EntryKind::File
                                         : EntryKind::Other;
      entry.size = int64_t(st.st_size);
      entry.modified = st.st_mtime;
    } else if (::lstat(path.c_str(), &st) == 0) {
      entry.kind = EntryKind::Other;
      entry.modified = st.st_mtime;
    } else {
      continue;  // gone since readdir saw it
    }
    entries.push_back(std::move(entry));
  }
}

}  // namespace wex
