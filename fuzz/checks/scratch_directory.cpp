/*
 * Gives a run a fresh directory on the real file system and makes it the process's current
 * directory. The shared parent is made on first use, after a sweep of parents left by ended
 * processes. Both the name "run" and the current directory belong to the whole process, so only
 * one ScratchDirectory may be live at a time. The tree walks report errors by returning what they
 * have found so far.
 */
#include "fuzz/checks/scratch_directory.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace wex::fuzz {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr std::string_view kParentPrefix = "wex-fuzz-run-";

// The process that made a parent, from its name (prefix, process id, "-", random number).
pid_t Maker(const std::string& name) {
  if (!name.starts_with(kParentPrefix)) return 0;
  const std::string rest = name.substr(kParentPrefix.size());
  const std::size_t dash = rest.find('-');
  // The first non-digit must be the first dash, with a digit before it: "wex-fuzz-run-123-9" gives
  // 123, while "wex-fuzz-run--9" and "wex-fuzz-run-12x-9" give 0, which the caller skips.
  if (dash == 0 || dash == std::string::npos ||
      rest.find_first_not_of("0123456789") != dash)
    return 0;
  return pid_t(std::stol(rest.substr(0, dash)));
}

// Parents whose process has ended: a fuzzing process rarely ends through the destructors
// of its statics (libFuzzer's jobs do not), so the next one removes what they left.
void RemoveAbandonedParents(const fs::path& temporary) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error)) {
    const pid_t maker = Maker(entry.path().filename().string());
    // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; EPERM means
    // that it lives under another user, so its parent stays. Zero must be kept out, since kill
    // would take it as the caller's own process group.
    if (maker > 0 && ::kill(maker, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), error);
  }
}

// The parent, and its removal when the process ends normally.
struct ScratchParent {
  ScratchParent() {
    const fs::path temporary = fs::temp_directory_path();
    RemoveAbandonedParents(temporary);
    std::random_device random;
    for (;;) {
      path = temporary / (std::string(kParentPrefix) + std::to_string(::getpid()) + "-" +
                          std::to_string(random()));
      std::error_code error;
      // False for a name that already exists, so another random number is drawn and no directory
      // is shared.
      if (fs::create_directory(path, error)) break;
    }
    fs::create_directory(path / "outside");
    std::ofstream(path / "outside" / "TARGET.TXT", std::ios::binary) << "a file outside the run";
    std::ofstream(path / "outside" / "KEEP.TXT", std::ios::binary) << "keep";
  }
  ~ScratchParent() {
    std::error_code error;
    fs::remove_all(path, error);
  }
  fs::path path;
};

}  // namespace

TreeSnapshot SnapshotTree(const fs::path& root) {
  TreeSnapshot snapshot;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    const std::string name = fs::relative(path, root, error).string();
    // Asks about the entry itself; status() would describe a link's target, and no link would ever
    // be recorded as "l".
    const fs::file_status status = it->symlink_status(error);
    if (fs::is_symlink(status)) snapshot[name] = "l" + fs::read_symlink(path, error).string();
    else if (fs::is_regular_file(status)) snapshot[name] = "f" + Contents(path);
    else if (fs::is_directory(status)) snapshot[name] = "d";
    else snapshot[name] = "o";
  }
  return snapshot;
}

std::vector<std::string> EntriesStartingWith(const fs::path& root, std::string_view prefix) {
  std::vector<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0)
      found.push_back(fs::relative(it->path(), root, error).string());
  }
  return found;
}

const fs::path& ScratchDirectory::Parent() {
  static const ScratchParent parent;
  return parent.path;
}

ScratchDirectory::ScratchDirectory() : path_(Parent() / "run"), former_(fs::current_path()) {
  std::error_code error;
  fs::remove_all(path_, error);
  // Any leftover "run" has to be gone by now, or its files would show up in this run.
  fs::create_directory(path_);
  fs::current_path(path_);
  inside_ = true;
}

void ScratchDirectory::Leave() {
  // Makes a second call harmless, as when the destructor follows an explicit Leave.
  if (!inside_) return;
  inside_ = false;
  std::error_code error;
  fs::current_path(former_, error);
}

ScratchDirectory::~ScratchDirectory() {
  // Leaving comes first, so that the process does not stand in a directory that is being removed.
  Leave();
  std::error_code error;
  fs::remove_all(path_, error);
}

void ScratchDirectory::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace wex::fuzz
