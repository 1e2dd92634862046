#pragma once
// The text edition's file and process services on the platform's own: files, the directory
// search, the same-file test and the start of a program.
#include "lite/lite_system.h"

namespace wex {

class OsLiteSystem final : public LiteSystem {
 public:
  std::unique_ptr<ReadableFile> OpenExisting(std::string_view name, int& error) override;
  std::unique_ptr<WritableFile> Create(std::string_view name, int& error) override;
  std::optional<FileIdentity> IdentifyEntry(std::string_view name) override;
  bool SameFile(std::string_view a, std::string_view b) override;
  bool Found(std::string_view name) override;
  ViewerCommand FindViewer() override;
  void RunViewer(const ViewerCommand& viewer, std::string_view file) override;
};

}  // namespace wex
