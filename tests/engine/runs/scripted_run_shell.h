#pragma once
// A stand-in for the shell that hosts the runs: it records every call (texts, options,
// rectangles, windows, bar cells with their positions and the byte then being processed)
// and answers from a script. Keys are scripted by the moment they are pressed: at a byte
// of the run (ByteCounter) or after a number of bar draws. FatalIoError records the failure
// and throws FatalIoExit, which the test catches where the program would have ended.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runs/io_failure.h"
#include "engine/runs/run_counters.h"
#include "engine/runs/run_shell.h"

namespace wex::testing {

enum class CallKind {
  kConfirmOverwrite,
  kCheckDistinctFiles,
  kReportOpenError,
  kMessageBox,
  kMessageBoxRect,
  kInsertWindow,
  kDeleteWindow,
  kBarCells,
  kBlankPasswordEntry,
  kBatchNote,
  kFatalIoError,
};

struct ShellCall {
  CallKind Kind{};
  std::string Text{};  // the name, the message text, or the source of CheckDistinctFiles
  std::string Second{};  // the destination of CheckDistinctFiles
  uint16_t Options = 0;
  RunRect Rect{};
  ProgressWindow Window{};
  int Column = 0;
  int Row = 0;
  int Count = 0;
  int64_t AtByte = 0;  // ByteCounter when the call came
  int Error = 0;       // the reason of ReportOpenError
  uint16_t Answer = 0;
};

class FatalIoExit : public std::runtime_error {
 public:
  explicit FatalIoExit(const IoFailure& failure)
      : std::runtime_error(failure.Message), Failure(failure) {}
  IoFailure Failure;
};

class ScriptedRunShell : public RunShell {
 public:
  explicit ScriptedRunShell(const RunCounters& counters) : counters_(counters) {}

  // Answers of ConfirmOverwrite and the message boxes, in the order they are asked. With
  // none left, ConfirmOverwrite answers cmOK and a box its focused button, as Enter would:
  // No with mfFocusNo, otherwise the first (Yes, No, OK, Cancel).
  void Answer(uint16_t command) { answers_.push_back(command); }
  // A key that is pressed when the run works on byte `byteNumber`.
  void PressKeyAtByte(uint8_t key, int64_t byteNumber);
  // A key that is pressed once `draws` PutBarCells calls have been made.
  void PressKeyAfterDraws(uint8_t key, int drawCount);
  // Called with every call as it is recorded, before it is answered (to look at the files
  // while a box is shown).
  std::function<void(const ShellCall&)> OnCall;

  // Forgets every call, answer and key.
  void Reset();

  const std::vector<ShellCall>& calls() const { return calls_; }
  std::vector<ShellCall> CallsOf(CallKind kind) const;
  // The text of every message box, in order (both kinds).
  std::vector<std::string> BoxTexts() const;
  int keysRead() const { return keysRead_; }
  std::size_t keysLeft() const { return keys_.size(); }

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
  void BatchNote(const std::string& text) override;
  void BlankPasswordEntry() override;
  void FatalIoError(const IoFailure& failure) override;

 private:
  struct ScriptedKey {
    uint8_t Key = 0;
    std::function<bool()> Pressed;
  };
  ShellCall& Record(ShellCall call);
  uint16_t BoxAnswer(uint16_t options);

  const RunCounters& counters_;
  std::vector<ShellCall> calls_;
  std::deque<uint16_t> answers_;
  std::deque<ScriptedKey> keys_;
  int draws_ = 0;
  int keysRead_ = 0;
};

}  // namespace wex::testing
