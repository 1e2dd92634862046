#pragma once
// The application's side of the encode, decode and erase runs: its questions and message
// boxes, its progress windows put on and taken off the desktop, the bar cells written
// straight onto the text screen, the keyboard read directly, and the end of the program
// on an input/output failure.
#include "engine/runs/run_shell.h"

namespace wex {

class TEncoderApp;

class EncoderRunShell : public RunShell {
 public:
  explicit EncoderRunShell(TEncoderApp& app) : app_(app) {}

  uint16_t ConfirmOverwrite(const std::string& name) override;
  int CheckDistinctFiles(const std::string& source, const std::string& destination) override;
  void ReportOpenError(const std::string& name, int error) override;
  uint16_t MessageBox(const std::string& text, uint16_t options) override;
  uint16_t MessageBoxRect(const RunRect& bounds, const std::string& text,
                          uint16_t options) override;
  void InsertProgressWindow(ProgressWindow window) override;
  void DeleteProgressWindow(ProgressWindow window) override;
  void PutBarCells(int column, int row, int count) override;
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  void BlankPasswordEntry() override;
  [[noreturn]] void FatalIoError(const IoFailure& failure) override;

 private:
  TEncoderApp& app_;
};

}  // namespace wex
