#pragma once
// The runs' shell when there is no screen: every box becomes one line on the standard
// error, and every question gets the answer that loses nothing (unless --force says OK):
// an existing output is not overwritten, a warning cancels the run, an altered
// container's output is kept. There are no progress windows and no keyboard.
#include "engine/runs/run_shell.h"

namespace wex {

class ConsoleWriter;

class HeadlessRunShell : public RunShell {
 public:
  HeadlessRunShell(ConsoleWriter& errors, bool force) : errors_(errors), force_(force) {}

  uint16_t ConfirmOverwrite(const std::string& name) override;
  int CheckDistinctFiles(const std::string& source, const std::string& destination) override;
  void ReportOpenError(const std::string& name, int error) override;
  uint16_t MessageBox(const std::string& text, uint16_t options) override;
  uint16_t MessageBoxRect(const RunRect& bounds, const std::string& text,
                          uint16_t options) override;
  void InsertProgressWindow(ProgressWindow) override {}
  void DeleteProgressWindow(ProgressWindow) override {}
  void PutBarCells(int, int, int) override {}
  bool KeyPressed() override { return false; }
  uint8_t ReadKey() override { return 0; }
  void BatchNote(const std::string& text) override;
  void BlankPasswordEntry() override {}
  [[noreturn]] void FatalIoError(const IoFailure& failure) override;

 private:
  ConsoleWriter& errors_;
  bool force_;
};

}  // namespace wex
