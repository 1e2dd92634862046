#pragma once
// The text edition's file and process services over the runs' in-memory file system, as
// the real adapter maps them onto the platform's: files open, read, write and commit
// through the file system's handles (and fail where its plan says), an entry's identity
// and the directory search are the file system's, and two names are the same file when
// they are one name or one file (a link). The viewer is found or not as the check chooses, and starting it only records
// the file it was asked to show.
#include <string>
#include <vector>

#include "fuzz/checks/memory_file_system.h"
#include "lite/lite_system.h"

namespace wex::fuzz {

class MemoryLiteSystem final : public LiteSystem {
 public:
  MemoryLiteSystem(MemoryFileSystem& files, bool viewerFound)
      : files_(files), viewerFound_(viewerFound) {}

  std::unique_ptr<ReadableFile> OpenExisting(std::string_view name, int& error) override;
  std::unique_ptr<WritableFile> Create(std::string_view name, int& error) override;
  std::optional<FileIdentity> IdentifyEntry(std::string_view name) override {
    return EntryUnderName(files_, name);
  }
  bool SameFile(std::string_view a, std::string_view b) override;
  bool Found(std::string_view name) override { return files_.FindEntry(name); }
  ViewerCommand FindViewer() override;
  void RunViewer(const ViewerCommand& viewer, std::string_view file) override;

  const std::vector<std::string>& viewed() const { return viewed_; }

 private:
  MemoryFileSystem& files_;
  bool viewerFound_;
  std::vector<std::string> viewed_;
};

}  // namespace wex::fuzz
