/*
 * Runs DecodeFile on a fuzzed container in an in-memory file system and checks what the run did to
 * the files, the windows and the eraser. The first four input bytes steer the run (answers,
 * options, key) and the rest is the container. CheckDecodeRun takes a snapshot before and after
 * the run, while FuzzRunShell and RecordingEraser note what the run asks of them. The shell writes
 * its violations into the same list as CheckNames, CheckFiles and CheckOutcome. An input/output
 * failure leaves the run as an IoEnd and ends the check early.
 */
#include "fuzz/checks/decode_run_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/cipher_state.h"
#include "engine/container.h"
#include "engine/job_settings.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/io_failure.h"
#include "engine/runs/run_context.h"
#include "engine/sealed/sealed_format.h"
#include "fuzz/checks/fuzz_input.h"
#include "fuzz/checks/fuzzed_key_cost.h"
#include "fuzz/checks/memory_file_system.h"

namespace wex::fuzz {
namespace {

// The slash at the end matters: InsideDirectory compares this as a prefix, so "boxes/A" is
// outside.
constexpr const char* kDirectory = "box/";
constexpr const char* kGivenOutput = "box/OUT.TXT";
// The decoding window's bar: 20 cells from column 37 on row 14.
constexpr int kBarFirstColumn = 37;
// The last of the kBarCells cells: 37 + 20 - 1 = 56.
constexpr int kBarLastColumn = 56;
constexpr int kBarRow = 14;
constexpr int kBarCells = 20;
// How much one read of a container that is a stream gives at most.
constexpr std::size_t kStreamPieces[4] = {1, 3, 4096, 70000};

// Thrown by FatalIoError to unwind out of DecodeFile; CheckDecodeRun catches it and reports its
// message as a violation.
struct IoEnd : std::runtime_error {
  explicit IoEnd(const IoFailure& failure) : std::runtime_error(failure.Message) {}
};

// The shell of one run: answers from the input's bits, a key at one chosen bar cell, and a
// record of everything the checks look at afterwards.
class FuzzRunShell : public RunShell {
 public:
  // The list is kept by reference, so it must outlive the shell.
  FuzzRunShell(AnswerBits answers, int keyAtCell, uint8_t key, std::vector<std::string>& v)
      : answers_(answers), keyAtCell_(keyAtCell), key_(key), violations_(v) {}

  // Takes its bit from the same sequence as the message boxes, so the order of the questions
  // decides which answer each gets.
  uint16_t ConfirmOverwrite(const std::string&) override {
    return answers_.Next() ? cmOK : cmCancel;
  }
  // Compares the names as plain text; two spellings of one file would pass as distinct.
  int CheckDistinctFiles(const std::string& source, const std::string& destination) override {
    return source == destination ? 1 : 0;
  }
  void ReportOpenError(const std::string&, int) override {}
  uint16_t MessageBox(const std::string&, uint16_t options) override { return Answer(options); }
  uint16_t MessageBoxRect(const RunRect&, const std::string&, uint16_t options) override {
    return Answer(options);
  }
  // The two windows must not be up together: the key window has to be gone before the decoding
  // window comes, and neither may be inserted again without a deletion between.
  void InsertProgressWindow(ProgressWindow window) override {
    if (window == ProgressWindow::kKeyDerivation) {
      if (keyWindowShown_ || windowShown_)
        violations_.push_back("the key window shown twice or over the decoding window");
      keyWindowShown_ = true;
      return;
    }
    if (window != ProgressWindow::kDecoding || windowShown_ || keyWindowShown_)
      violations_.push_back("a progress window other than the decoding one, or twice");
    windowShown_ = true;
  }
  void DeleteProgressWindow(ProgressWindow window) override {
    bool& shown = window == ProgressWindow::kKeyDerivation ? keyWindowShown_ : windowShown_;
    if (!shown) violations_.push_back("a progress window removed that was not shown");
    shown = false;
  }
  void PutBarCells(int column, int row, int count) override {
    if (!windowShown_) violations_.push_back("bar cells drawn without the decoding window");
    // A count of 0 passes even at column 57, since 57 + 0 - 1 is still 56; a draw that adds
    // nothing after a full bar is therefore no violation.
    if (row != kBarRow || count < 0 || column < kBarFirstColumn ||
        column + count - 1 > kBarLastColumn)
      violations_.push_back("bar cells outside the bar: column " + std::to_string(column) +
                            ", row " + std::to_string(row) + ", count " + std::to_string(count));
    // Counts are added up, so a run has to draw just its new cells; the total is held against the
    // bar's 20 at the end. draws_ counts the calls, however many cells each one drew.
    cells_ += count;
    ++draws_;
  }
  // The key comes up after keyAtCell_ calls of PutBarCells and stays until it is read, once. 0
  // means no key in this run.
  bool KeyPressed() override { return keyAtCell_ != 0 && draws_ >= keyAtCell_ && !keyRead_; }
  uint8_t ReadKey() override {
    if (!KeyPressed()) violations_.push_back("a key read that was not pressed");
    keyRead_ = true;
    return key_;
  }
  void BlankPasswordEntry() override {}
  void FatalIoError(const IoFailure& failure) override { throw IoEnd(failure); }

  int cells() const { return cells_; }
  bool windowShown() const { return windowShown_ || keyWindowShown_; }

 private:
  uint16_t Answer(uint16_t options) {
    const bool positive = answers_.Next();
    if (positive) {
      if (options & mfYesButton) return cmYes;
      if (options & mfOKButton) return cmOK;
    }
    if (options & mfNoButton) return positive ? cmNo : cmCancel;
    return cmCancel;
  }

  AnswerBits answers_;
  int keyAtCell_;
  uint8_t key_;
  std::vector<std::string>& violations_;
  bool windowShown_ = false;
  bool keyWindowShown_ = false;
  bool keyRead_ = false;
  int cells_ = 0;
  int draws_ = 0;
};

// Records the erases asked for and closes the file; the erase itself is the secure
// erase's, fuzzed through its own tests.
class RecordingEraser : public SourceEraser {
 public:
  RecordingEraser(const JobSettings& settings) : settings_(settings) {}
  EraseResult EraseFile(const std::string& name, ErasedFileKind, std::unique_ptr<FileHandle> file,
                        const FileIdentity&) override {
    // The eraser owns the file whether or not an erase is asked for, so the close comes before the
    // look at the setting.
    if (file) file->Close();
    if (!settings_.EraseSource) return EraseResult::kNotAsked;
    erased.push_back(name);
    return EraseResult::kErased;
  }
  std::vector<std::string> erased;

 private:
  const JobSettings& settings_;
};

// True for a name directly inside the container's directory.
bool InsideDirectory(const std::string& name) {
  // "box/A" is inside; "box/", "box/.." and "box/A/B" are not.
  const std::string directory = kDirectory;
  if (name.compare(0, directory.size(), directory) != 0) return false;
  const std::string rest = name.substr(directory.size());
  return !rest.empty() && rest != "." && rest != ".." && rest.find('/') == std::string::npos;
}

// Set up once and kept for later inputs, as the password is fixed. CheckDecodeRun works on a copy,
// so that a run starts from the same state whatever the run before did to its own.
const CipherState<Extended>& FuzzKey() {
  static const CipherState<Extended> key = [] {
    CipherState<Extended> state;
    SetupKey(state, std::string_view(kFuzzPassword));
    return state;
  }();
  return key;
}

using Files = std::map<std::string, MemoryFileSystem::Bytes>;

// Goes by the recorded events, so it also catches a change that was undone before the second
// snapshot. Operations other than these four are not judged.
void CheckNames(const MemoryFileSystem& files, std::vector<std::string>& v) {
  for (const NameEvent& e : files.events()) {
    if (e.Op == NameOp::kCreateOutput || e.Op == NameOp::kCommit || e.Op == NameOp::kDelete ||
        e.Op == NameOp::kRename) {
      if (!InsideDirectory(e.Name)) v.push_back("a name outside the directory changed: " + e.Name);
      if (e.Op == NameOp::kRename && !InsideDirectory(e.NewName))
        v.push_back("a rename out of the directory: " + e.NewName);
    }
  }
}

// Compares the two end states by name and content. before must hold the container, or the last
// check throws.
void CheckFiles(const Files& before, const Files& after, std::size_t containerSize,
                std::vector<std::string>& v) {
  for (const auto& [name, bytes] : before)
    if (!InsideDirectory(name) && (!after.count(name) || after.at(name) != bytes))
      v.push_back("a file outside the directory changed: " + name);
  for (const auto& [name, bytes] : after) {
    if (!InsideDirectory(name) && !before.count(name))
      v.push_back("a file appeared outside the directory: " + name);
    // New or changed files alone are measured: with a container of 2 bytes, the untouched 3 bytes
    // of EXISTS.TXT are no violation.
    if (bytes.size() > containerSize && (!before.count(name) || before.at(name) != bytes))
      v.push_back("an output larger than its container: " + name);
  }
  // Holds with EraseSource on as well, because RecordingEraser deletes nothing.
  if (!after.count(kContainerName) || after.at(kContainerName) != before.at(kContainerName))
    v.push_back("the container changed");
}

void CheckOutcome(RunOutcome outcome, const std::string& output, const Files& before,
                  const Files& after, std::span<const uint8_t> container,
                  std::vector<std::string>& v) {
  // The first byte tells a sealed container from the other format; an empty input counts as not
  // sealed, and the test for it has to come before the index.
  const bool sealed = !container.empty() && container[0] == kSealedEnvironmentByte;
  // A sealed container whose stored name does not open is altered before any output exists.
  if (outcome == RunOutcome::kRefused || outcome == RunOutcome::kWrongPassword ||
      (sealed && outcome == RunOutcome::kAltered && output.empty())) {
    if (after != before) v.push_back("a refused run or a wrong password changed the files");
    return;
  }
  if (output.empty()) {
    v.push_back("a run that went on without an output name");
    return;
  }
  const auto was = before.find(output);
  const auto now = after.find(output);
  // A sealed container keeps no unauthenticated byte: an altered one ends like an abort.
  if (outcome == RunOutcome::kAborted || (sealed && outcome == RunOutcome::kAltered)) {
    // When the first test is false, both iterators are valid or both are at the end, so was can be
    // dereferenced once now is known to be valid.
    if ((now == after.end()) != (was == before.end()) ||
        (now != after.end() && was->second != now->second))
      v.push_back("an aborted run changed what was under the output name");
  } else if (sealed && (outcome == RunOutcome::kCompleted || outcome == RunOutcome::kNotErased)) {
    // Worked out from the output: a container made for that many bytes must be exactly as large as
    // the one given.
    if (now == after.end() || SealedContainerSize(now->second.size()) != container.size())
      v.push_back("a completed sealed run whose output is not what its container holds");
  } else if (outcome == RunOutcome::kCompleted || outcome == RunOutcome::kNotErased) {
    // A container too short to have a mode byte counts as not high security. BodyLength needs
    // this, as the length of the body depends on the mode.
    const bool highSecurity =
        container.size() > kModeByteOffset && container[kModeByteOffset] == kHighSecurityMode;
    const int64_t body = BodyLength(static_cast<int64_t>(container.size()), highSecurity);
    if (now == after.end() || static_cast<int64_t>(now->second.size()) != body)
      v.push_back("a completed run without exactly the body under the output name");
  }
}

}  // namespace

DecodeRunResult CheckDecodeRun(std::span<const uint8_t> bytes) {
  FuzzInput input(bytes);
  const uint32_t answerBits = input.Byte() | uint32_t{input.Byte()} << 8;
  // From the lowest bit: erase the source, command count, output name given, a file already under
  // that name, two bits for the erase method, container as a stream, low bit of the piece size.
  const uint8_t flags = input.Byte();
  const uint8_t keyChoice = input.Byte();
  const std::span<const uint8_t> container = input.Rest();

  DecodeRunResult result;
  std::vector<std::string>& v = result.Violations;
  // Leaves before anything is built; the caller gets the default outcome and no violations.
  if (CostlyToOpen(container)) return result;

  JobSettings settings;
  settings.Password = kFuzzPassword;
  settings.PasswordSet = true;
  settings.EncryptedName = kContainerName;
  settings.EraseSource = flags & 1;
  // Folds four values into three: 3 becomes 0, so flags 0x30 and 0x00 choose the same method.
  settings.EraseMethod = ((flags >> 4) & 3) % 3;
  settings.Command = kCommandDecode;
  settings.CommandCount = (flags & 2) ? 1 : 0;
  if (flags & 4) settings.DecryptedName = kGivenOutput;

  MemoryFileSystem files;
  files.AddDirectory("box");
  files.AddDirectory("keep");
  files.Put(kContainerName, {container.begin(), container.end()});
  // An existing file in the directory that a stored name may hit. The two files after it lie
  // outside, where CheckFiles reports a change to them.
  files.Put("box/EXISTS.TXT", {'o', 'l', 'd'});
  files.Put("keep/OTHER.TXT", {'k', 'e', 'e', 'p'});
  files.Put("OUTSIDE.TXT", {'o', 'u', 't'});
  if (flags & 8) files.Put(kGivenOutput, {'g', 'i', 'v', 'e', 'n'});
  // The piece index takes bit 7 of flags as its low bit and bit 7 of keyChoice as its high bit:
  // flags 0xC0 with keyChoice 0x80 gives 1 | 2 = 3, so reads of at most 70000 bytes.
  if (flags & 64)
    files.MakeStream(kContainerName, kStreamPieces[(flags >> 7) | ((keyChoice >> 6) & 2)]);
  const Files before = files.Snapshot();

  CipherState<Extended> cipher = FuzzKey();
  // Static, so successive runs share the buffers with whatever the last one left in them, and two
  // checks must not run at the same time.
  static FileBuffer readBuffer, writeBuffer;
  RunCounters counters;
  // The low five bits say after which draw the key comes, bit 5 which key: keyChoice 37 is 32 + 5,
  // so "x" after the fifth draw; 5 alone gives Escape (27) there.
  FuzzRunShell shell(AnswerBits(answerBits), keyChoice & 31, (keyChoice & 32) ? 'x' : 27, v);
  RecordingEraser eraser(settings);
  RunContext context{settings, cipher, readBuffer, writeBuffer, counters, shell, files, eraser};

  try {
    result.Outcome = DecodeFile(context);
  } catch (const IoEnd& end) {
    // The failure is a violation in itself; the checks of files and outcome below are not made for
    // such a run.
    v.push_back(std::string("an input/output failure: ") + end.what());
    return result;
  }
  const Files after = files.Snapshot();

  // The output name the run chose, seen through the output it started.
  std::string output = settings.DecryptedName;
  // The loop has no break, so the last output created is the one that counts. With none created
  // the name stays empty, which CheckOutcome accepts just for runs that ended before any output.
  if (output.empty())
    for (const NameEvent& e : files.events())
      if (e.Op == NameOp::kCreateOutput) output = e.Name;

  CheckNames(files, v);
  CheckFiles(before, after, container.size(), v);
  CheckOutcome(result.Outcome, output, before, after, container, v);
  // True for either window, so a key window left up is reported here as well.
  if (shell.windowShown()) v.push_back("the decoding window was left on the desktop");
  if (shell.cells() > kBarCells) v.push_back("more bar cells than the bar has");
  if (files.largestOutput() > container.size()) v.push_back("an output larger than its container");
  // RecordingEraser answers kErased for each name it records, so kNotErased does not go with a
  // recorded name either.
  for (const std::string& name : eraser.erased)
    if (name != kContainerName || result.Outcome != RunOutcome::kCompleted)
      v.push_back("an erase of " + name + " after a run that did not complete");
  return result;
}

}  // namespace wex::fuzz
