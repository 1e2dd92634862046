#pragma once
// A shell for the full edition's runs in a test: overwrites without asking, records every
// message box, draws no bar, has no key waiting, and fails the test on a fatal I/O error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runs/run_shell.h"
#include "engine/runs/source_eraser.h"

namespace wex::testing {

class QuietRunShell : public RunShell {
 public:
  std::vector<std::string> boxes;

  uint16_t ConfirmOverwrite(const std::string&) override { return cmOK; }
  int CheckDistinctFiles(const std::string&, const std::string&) override { return 0; }
  void ReportOpenError(const std::string& name, int) override {
    boxes.push_back("open error " + name);
  }
  uint16_t MessageBox(const std::string& text, uint16_t) override {
    boxes.push_back(text);
    return cmOK;
  }
  uint16_t MessageBoxRect(const RunRect&, const std::string& text, uint16_t) override {
    boxes.push_back(text);
    return cmOK;
  }
  void InsertProgressWindow(ProgressWindow) override {}
  void DeleteProgressWindow(ProgressWindow) override {}
  void PutBarCells(int, int, int) override {}
  bool KeyPressed() override { return false; }
  uint8_t ReadKey() override { return 0; }
  void BlankPasswordEntry() override {}
  void FatalIoError(const IoFailure&) override { ADD_FAILURE() << "the run met an I/O failure"; }
};

class NoEraser : public SourceEraser {
 public:
  EraseResult EraseFile(const std::string&, ErasedFileKind, std::unique_ptr<FileHandle> file,
                        const FileIdentity&) override {
    if (file) file->Close();
    return EraseResult::kNotAsked;
  }
};

}  // namespace wex::testing
