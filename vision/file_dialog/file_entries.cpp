/*
 * Turns a raw directory listing into the sorted entries of the file list, and supplies the text
 * and the name comparisons the list works with. ReadFileEntries filters what ListDirectory
 * returns, adds the parent and sorts with EntryLess. Comparisons without regard to case go through
 * Folded, so sorting, searching and wildcard matching treat letters alike.
 */
#include "vision/file_dialog/file_entries.h"

#include <algorithm>

#include "platform/os/directory.h"
#include "platform/os/path_expansion.h"

namespace wex {

namespace {

// Folds only the ASCII letters. Bytes from 0x80 up, such as accented letters of code page 437,
// stay as they are and match only themselves.
char FoldCase(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string Folded(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), FoldCase);
  return out;
}

// The group of an entry in the list's order.
int Group(const TFileEntry& e) {
  if (!e.Directory) return 0;
  return e.Name == ".." ? 2 : 1;
}

std::string WithSlash(std::string_view dir) {
  std::string d(dir);
  if (d.empty() || d.back() != '/') d += '/';
  return d;
}

// The parent's own entry, read from the directory above it; its time stays unknown when
// the parent is the root, which no directory lists.
TFileEntry ParentEntry(std::string_view directory) {
  TFileEntry parent{"..", true, 0, 0, false};
  // For "/a/b/" the path "/a/b/.." expands to "/a". That splits into the directory "/" and the
  // name "a", whose entry there carries the time.
  const std::string parentPath = ExpandPath(WithSlash(directory) + "..");
  if (parentPath == "/") return parent;
  const std::size_t slash = parentPath.rfind('/');
  // Keeps the slash, so that for "/a" the directory above is "/" and not an empty string.
  const std::string above = parentPath.substr(0, slash + 1);
  const std::string name = parentPath.substr(slash + 1);
  std::vector<DirectoryEntry> list;
  // A directory above that cannot be read costs only the date: the entry is still returned, so the
  // user can go up.
  if (ListDirectory(above, list) != 0) return parent;
  for (const DirectoryEntry& e : list) {
    if (e.name == name) {
      parent.Time = e.modified;
      parent.Dated = true;
      break;
    }
  }
  return parent;
}

}  // namespace

std::string EntryText(const TFileEntry& entry) {
  return entry.Directory ? entry.Name + "/" : entry.Name;
}

std::string ShownEntryText(const TFileEntry& entry, int width) {
  std::string text = EntryText(entry);
  if (width <= 0) return {};
  if (int(text.size()) <= width) return text;
  // One cell is kept for the last character. At width 8 the directory "documents" becomes
  // "documen/", and a file name keeps 7 characters before kCutMark.
  text = entry.Name.substr(0, std::size_t(width - 1));
  text += entry.Directory ? '/' : kCutMark;
  return text;
}

bool MatchesWildcardNoCase(std::string_view pattern, std::string_view name) {
  return MatchesWildcard(Folded(pattern), Folded(name));
}

bool StartsWithNoCase(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && Folded(name.substr(0, prefix.size())) == Folded(prefix);
}

bool NameLess(std::string_view a, std::string_view b) {
  const std::string fa = Folded(a), fb = Folded(b);
  if (fa != fb) return fa < fb;
  // Linux allows "A" and "a" side by side. Comparing their bytes gives such names a fixed order
  // instead of making them equal.
  return a < b;
}

bool EntryLess(const TFileEntry& a, const TFileEntry& b) {
  const int ga = Group(a), gb = Group(b);
  if (ga != gb) return ga < gb;
  return NameLess(a.Name, b.Name);
}

int ReadFileEntries(std::string_view directory, std::string_view wildcard,
                    std::vector<TFileEntry>& entries) {
  entries.clear();
  std::vector<DirectoryEntry> list;
  if (const int error = ListDirectory(directory, list); error != 0) return error;
  for (const DirectoryEntry& e : list) {
    // Also drops "." and ".." should the listing contain them, so the parent added below does not
    // appear twice.
    if (e.name.empty() || e.name[0] == '.') continue;
    // Directories skip the wildcard, so one can still move through them while only "*.txt" files
    // are listed.
    if (e.kind == EntryKind::Directory) {
      entries.push_back(TFileEntry{e.name, true, e.size, e.modified, true});
    } else if (e.kind == EntryKind::File && MatchesWildcardNoCase(wildcard, e.name)) {
      entries.push_back(TFileEntry{e.name, false, e.size, e.modified, true});
    }
  }
  if (ExpandPath(directory) != "/") entries.push_back(ParentEntry(directory));
  std::sort(entries.begin(), entries.end(), EntryLess);
  return 0;
}

}  // namespace wex
