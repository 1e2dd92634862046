#pragma once
// A LiteSystem over files held in memory, for tests: files can be made unopenable, reads and
// writes can fail after a given number of bytes, names can be made to denote one file, and
// the programs started are recorded. An output appears among the files only when it is
// committed, as on the real system.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lite/lite_system.h"

namespace wex::testing {

class MemorySystem : public LiteSystem {
 public:
  using Bytes = std::vector<uint8_t>;

  std::map<std::string, Bytes> files;
  std::set<std::string> unopenable;             // OpenExisting and Create fail
  std::set<std::string> uncreatable;            // Create fails
  std::map<std::string, int64_t> failReadAfter;   // reads fail once this many bytes came
  std::map<std::string, int64_t> failWriteAfter;  // writes fail once this many bytes went
  std::set<std::string> failClose;              // the commit of an output fails
  // Names another program takes with a file of its own while a run writes the output, just
  // before the output is committed.
  std::map<std::string, Bytes> appearBeforeCommit;
  std::map<std::string, uint64_t> inodes;       // of the files, for IdentifyEntry
  std::map<std::string, int64_t> claimedSize;   // the size reported instead of the real one
  std::set<std::pair<std::string, std::string>> aliases;  // pairs denoting one file
  std::set<std::string> extraEntries;           // found by the search, not files
  std::vector<std::pair<std::string, std::string>> programsRun;
  std::string pagerShown = "less";  // the fallback viewer's name, and its path when found
  std::string pager;
  std::vector<std::string> opened;   // every OpenExisting, in order
  std::vector<std::string> created;  // every Create, in order
  // Every output put under its name, with whether it was forced to the disk first.
  std::vector<std::pair<std::string, bool>> committed;
  int openFiles = 0;                 // files opened and not yet closed
  int pendingOutputs = 0;            // outputs neither committed nor discarded

  std::unique_ptr<ReadableFile> OpenExisting(std::string_view name, int& error) override;
  std::unique_ptr<WritableFile> Create(std::string_view name, int& error) override;
  std::optional<FileIdentity> IdentifyEntry(std::string_view name) override;
  // Puts a file under a name, as a new file (another inode) when it replaces one.
  void Store(const std::string& name, Bytes bytes);
  bool SameFile(std::string_view a, std::string_view b) override {
    return a == b || aliases.count({std::string(a), std::string(b)}) ||
           aliases.count({std::string(b), std::string(a)});
  }
  bool Found(std::string_view name) override {
    return !name.empty() && (files.count(std::string(name)) || extraEntries.count(std::string(name)));
  }
  // QUIXVU.COM when it is among the files (the programs along PATH), else `pager`; when
  // that is empty too, QUIXVU.COM not found.
  ViewerCommand FindViewer() override {
    if (files.count("QUIXVU.COM")) return {"QUIXVU.COM", "QUIXVU.COM", {}};
    if (pager.empty()) return {"QUIXVU.COM", "", {}};
    return {pagerShown, pager, {}};
  }
  void RunViewer(const ViewerCommand& viewer, std::string_view file) override {
    programsRun.emplace_back(viewer.Program, file);
  }
};

}  // namespace wex::testing
