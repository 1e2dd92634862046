/*
 * Plays the shell's side of a run: what the run shows or asks becomes a ShellCall that goes
 * through Record, and the reply comes from a queue or a default. Record stores the call and lets
 * OnCall look at it before the answer is chosen. Keys are kept as conditions on the live counters
 * and are tested anew at each KeyPressed, so the counters must outlive the shell. KeyPressed and
 * ReadKey leave no call behind.
 */
#include "tests/engine/runs/scripted_run_shell.h"

#include <gtest/gtest.h>

#include "platform/os/path_expansion.h"

namespace wex::testing {

void ScriptedRunShell::PressKeyAtByte(uint8_t key, int64_t byteNumber) {
  // The test is >= because the counter may move in blocks: for byte 1000, a run that polls at 0
  // and then at 4096 sees the key at 4096.
  keys_.push_back({key, [this, byteNumber] { return counters_.ByteCounter >= byteNumber; }});
}

void ScriptedRunShell::PressKeyAfterDraws(uint8_t key, int drawCount) {
  keys_.push_back({key, [this, drawCount] { return draws_ >= drawCount; }});
}

void ScriptedRunShell::Reset() {
  calls_.clear();
  answers_.clear();
  keys_.clear();
  draws_ = 0;
  keysRead_ = 0;
  // The observer goes too, so a test that still wants to watch must set OnCall again.
  OnCall = nullptr;
}

std::vector<ShellCall> ScriptedRunShell::CallsOf(CallKind kind) const {
  std::vector<ShellCall> out;
  for (const ShellCall& call : calls_)
    if (call.Kind == kind) out.push_back(call);
  return out;
}

std::vector<std::string> ScriptedRunShell::BoxTexts() const {
  std::vector<std::string> out;
  for (const ShellCall& call : calls_)
    if (call.Kind == CallKind::kMessageBox || call.Kind == CallKind::kMessageBoxRect)
      out.push_back(call.Text);
  return out;
}

ShellCall& ScriptedRunShell::Record(ShellCall call) {
  call.AtByte = counters_.ByteCounter;
  calls_.push_back(std::move(call));
  // The observer sees Answer still at 0. The reference returned below points into calls_ and holds
  // only until the next call is recorded, so callers fill in the answer at once.
  if (OnCall) OnCall(calls_.back());
  return calls_.back();
}

uint16_t ScriptedRunShell::BoxAnswer(uint16_t options) {
  // A scripted answer is returned as it stands, even if the box has no such button.
  if (!answers_.empty()) {
    const uint16_t answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Yes and No with mfFocusNo give cmNo; the same box without mfFocusNo falls through to cmYes.
  if ((options & mfFocusNo) && (options & mfNoButton)) return cmNo;
  if (options & mfYesButton) return cmYes;
  if (options & mfNoButton) return cmNo;
  if (options & mfOKButton) return cmOK;
  return cmCancel;
}

uint16_t ScriptedRunShell::ConfirmOverwrite(const std::string& name) {
  ShellCall& call = Record({.Kind = CallKind::kConfirmOverwrite, .Text = name});
  call.Answer = BoxAnswer(mfOKButton);
  return call.Answer;
}

int ScriptedRunShell::CheckDistinctFiles(const std::string& source,
                                         const std::string& destination) {
  Record({.Kind = CallKind::kCheckDistinctFiles, .Text = source, .Second = destination});
  // Decided by the real files, not by the script, so no queued answer is used up.
  return SameFile(source, destination) ? 1 : 0;
}

void ScriptedRunShell::ReportOpenError(const std::string& name, int error) {
  Record({.Kind = CallKind::kReportOpenError, .Text = name, .Error = error});
}

uint16_t ScriptedRunShell::MessageBox(const std::string& text, uint16_t options) {
  ShellCall& call = Record({.Kind = CallKind::kMessageBox, .Text = text, .Options = options});
  call.Answer = BoxAnswer(options);
  return call.Answer;
}

uint16_t ScriptedRunShell::MessageBoxRect(const RunRect& bounds, const std::string& text,
                                          uint16_t options) {
  ShellCall& call = Record(
      {.Kind = CallKind::kMessageBoxRect, .Text = text, .Options = options, .Rect = bounds});
  call.Answer = BoxAnswer(options);
  return call.Answer;
}

void ScriptedRunShell::InsertProgressWindow(ProgressWindow window) {
  Record({.Kind = CallKind::kInsertWindow, .Window = window});
}

void ScriptedRunShell::DeleteProgressWindow(ProgressWindow window) {
  Record({.Kind = CallKind::kDeleteWindow, .Window = window});
}

void ScriptedRunShell::PutBarCells(int column, int row, int count) {
  Record({.Kind = CallKind::kBarCells, .Column = column, .Row = row, .Count = count});
  // Counted after Record, so OnCall during the first draw still finds keys set for one draw
  // unpressed.
  ++draws_;
}

// Only the front key is tested: a later key whose moment has come waits until the one before it is
// read.
bool ScriptedRunShell::KeyPressed() { return !keys_.empty() && keys_.front().Pressed(); }

uint8_t ScriptedRunShell::ReadKey() {
  // The runs read a key only after KeyPressed said one is waiting.
  if (!KeyPressed()) {
    ADD_FAILURE() << "ReadKey without a waiting key";
    return 0;
  }
  const uint8_t key = keys_.front().Key;
  keys_.pop_front();
  ++keysRead_;
  return key;
}

void ScriptedRunShell::BatchNote(const std::string& text) {
  Record({.Kind = CallKind::kBatchNote, .Text = text});
}

void ScriptedRunShell::BlankPasswordEntry() { Record({.Kind = CallKind::kBlankPasswordEntry}); }

void ScriptedRunShell::FatalIoError(const IoFailure& failure) {
  Record({.Kind = CallKind::kFatalIoError, .Text = failure.Message});
  // The throw keeps the run from going on after a fatal error, as the real shell would by ending
  // the program.
  throw FatalIoExit(failure);
}

}  // namespace wex::testing
