#pragma once
// A directory tree of the real file system for runs that came from outside: one parent
// made once per process under the system's temporary directory ("wex-fuzz-run-" and the
// process id; removed when the process ends normally, else by the next process that makes
// one) holding a directory "outside" and, for each run, a fresh directory "run" that is the
// current directory while the run goes on and is removed after it.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wex::fuzz {

// What is in a tree: each entry by its path below the tree's root, as its kind and content
// ("f" and the bytes of a regular file, "l" and the target of a symbolic link, "d" for a
// directory, "o" for anything else). Symbolic links are not followed.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot SnapshotTree(const std::filesystem::path& root);

// The entries of a tree whose last component begins with `prefix`, by their paths below
// the tree's root.
std::vector<std::string> EntriesStartingWith(const std::filesystem::path& root,
                                             std::string_view prefix);

class ScratchDirectory {
 public:
  // The parent of every run's directory, made at the first call.
  static const std::filesystem::path& Parent();
  static std::filesystem::path Outside() { return Parent() / "outside"; }

  // Makes the run's directory afresh and makes it the current directory.
  ScratchDirectory();
  // Makes the former directory current again and removes the run's.
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file of the run's directory.
  void Write(const std::string& name, std::string_view bytes) const;
  // Goes back to the former current directory (the destructor does it too).
  void Leave();

 private:
  std::filesystem::path path_;
  std::filesystem::path former_;
  bool inside_ = false;
};

}  // namespace wex::fuzz
