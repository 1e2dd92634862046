#include "fuzz/checks/windowed_session_check.h"

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/environment.h"
#include "engine/runs/io_failure.h"
#include "engine/sealed/sealed_memory.h"
#include "engine/stored_name.h"
#include "erase/erase_file.h"
#include "fuzz/checks/decode_run_check.h"
#include "fuzz/checks/decoded_key_backend.h"
#include "fuzz/checks/fuzzed_key_cost.h"
#include "fuzz/checks/memory_file_system.h"
#include "fuzz/checks/reference_container.h"
#include "fuzz/checks/scratch_directory.h"
#include "fuzz/checks/session_input.h"
#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/screen/video_buffer.h"
#include "pro/shell/batch_step.h"
#include "pro/shell/commands.h"
#include "pro/shell/encoder_app.h"
#include "vision/controls/history_list.h"
#include "vision/event.h"
#include "vision/program.h"

namespace wex::fuzz {
namespace {

using FilesByName = std::map<std::string, Bytes>;

constexpr const char* kOriginalFile = "WEXILED!.TXT";
constexpr const char* kContainerFile = "WEXILED!.WEX";
constexpr const char* kNoHelpFile = "no-help-file.hlp";

// What ends the program after an input/output failure ends the session here.
struct IoEnd {};

Bytes OriginalBytes() {
  Bytes out;
  // Several blocks of the runs' buffers' worth would be slow; a few bar cells' worth is not.
  for (int i = 0; i < 3000; ++i) out.push_back(uint8_t(i * 31 + i / 7));
  return out;
}

std::optional<Bytes> Find(const FilesByName& files, const std::string& name) {
  const auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

// The application's answers to the runs, with the overwrites that were confirmed kept, and
// the end of the program after an input/output failure turned into IoEnd.
class CheckedRunShell final : public RunShell {
 public:
  explicit CheckedRunShell(RunShell& app) : app_(app) {}

  uint16_t ConfirmOverwrite(const std::string& name) override {
    const uint16_t answer = app_.ConfirmOverwrite(name);
    if (answer == cmOK) confirmed.insert(name);
    return answer;
  }
  int CheckDistinctFiles(const std::string& source, const std::string& destination) override {
    return app_.CheckDistinctFiles(source, destination);
  }
  void ReportOpenError(const std::string& name, int error) override {
    app_.ReportOpenError(name, error);
  }
  uint16_t MessageBox(const std::string& text, uint16_t options) override {
    return app_.MessageBox(text, options);
  }
  uint16_t MessageBoxRect(const RunRect& bounds, const std::string& text,
                          uint16_t options) override {
    return app_.MessageBoxRect(bounds, text, options);
  }
  void InsertProgressWindow(ProgressWindow window) override { app_.InsertProgressWindow(window); }
  void DeleteProgressWindow(ProgressWindow window) override { app_.DeleteProgressWindow(window); }
  void PutBarCells(int column, int row, int count) override {
    app_.PutBarCells(column, row, count);
  }
  bool KeyPressed() override { return app_.KeyPressed(); }
  uint8_t ReadKey() override { return app_.ReadKey(); }
  void BatchNote(const std::string& text) override { app_.BatchNote(text); }
  void BlankPasswordEntry() override { app_.BlankPasswordEntry(); }
  void FatalIoError(const IoFailure&) override { throw IoEnd{}; }

  std::set<std::string> confirmed;  // during the current run

 private:
  RunShell& app_;
};

// The application with its runs over the memory files, each run checked against the files
// before and after it.
class FuzzEncoderApp final : public TEncoderApp {
 public:
  FuzzEncoderApp(VideoBuffer& screen, Keyboard& keyboard, JobSettings& settings,
                 CipherState<Extended>& cipher, MemoryFileSystem& files,
                 WindowedSessionResult& result)
      : TEncoderApp(screen, keyboard, settings, cipher, {kNoHelpFile}),
        files_(files),
        result_(result),
        shell_(RunHost) {
    Eraser = std::make_unique<FileEraser>(Settings(), *WriteBuffer, Counters, shell_, files_);
    Runs = std::make_unique<RunContext>(RunContext{Settings(), Cipher(), *ReadBuffer, *WriteBuffer,
                                                   Counters, shell_, files_, *Eraser,
                                                   kFuzzedSealingCosts});
  }

  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand &&
        (event.Message.Command == cmEncrypt || event.Message.Command == cmDecrypt)) {
      const bool encode = event.Message.Command == cmEncrypt;
      ClearEvent(event);
      CheckedRun(encode, [&] { return std::optional(encode ? Encrypt() : Decrypt()); });
      if (ended_) EndModal(cmQuit);
      return;
    }
    try {
      TEncoderApp::HandleEvent(event);
    } catch (const ChildProgramRefused&) {
      result_.ViewerRefused = true;
      ended_ = true;
      EndModal(cmQuit);
    }
  }

  // The batch step, its run (if any) checked like the others.
  BatchStepResult CheckedBatchStep() {
    BatchStepResult batch;
    CheckedRun(Settings().Command == kCommandEncode, [&]() -> std::optional<RunOutcome> {
      batch = BatchStep();
      if (batch.End != BatchStepEnd::kRunDone) return std::nullopt;
      return batch.Outcome;
    });
    return batch;
  }

  bool ended() const { return ended_; }

 private:
  // `run` gives the run's outcome, or none when no run was made.
  void CheckedRun(bool encode, const std::function<std::optional<RunOutcome>()>& run) {
    const FilesByName before = files_.Snapshot();
    const std::size_t firstEvent = files_.events().size();
    shell_.confirmed.clear();
    std::optional<RunOutcome> outcome;
    bool fatal = false;
    try {
      outcome = run();
    } catch (const IoEnd&) {
      result_.EndedByIoFailure = true;
      fatal = ended_ = true;
    }
    if (outcome || fatal) ++result_.Runs;
    std::set<std::string> committed;
    for (std::size_t i = firstEvent; i < files_.events().size(); ++i)
      if (files_.events()[i].Op == NameOp::kCommit && files_.events()[i].Result == 0)
        committed.insert(files_.events()[i].Name);
    Check(encode, outcome, fatal, before, files_.Snapshot(), committed);
  }

  // `outcome` is none for a run ended by an input/output failure (`fatal`) and where no
  // run was made.
  void Check(bool encode, std::optional<RunOutcome> outcome, bool fatal, const FilesByName& before,
             const FilesByName& after, const std::set<std::string>& committed) {
    const std::set<std::string> changed = ChangedNames(before, after);
    if (changed.empty()) return;
    const JobSettings& s = Settings();
    const std::string source = encode ? s.OriginalName : s.EncryptedName;
    const std::optional<Bytes> read = Find(before, source);
    const bool refused =
        !outcome ? !fatal
                 : *outcome == RunOutcome::kRefused || *outcome == RunOutcome::kWrongPassword;
    const std::optional<Bytes> expected =
        read && s.PasswordSet && !refused ? ExpectedOutput(encode, *read) : std::nullopt;
    if (refused || (!encode && !expected)) {
      Violation("a refused run, or a decode that the password does not open, changed the files");
      return;
    }
    // An output may have the very bytes that stood under its name before (the same
    // container made again): what counts is what was committed.
    bool wholeOutput = false;
    for (const std::string& name : committed) {
      if (name == source || !after.count(name)) continue;
      ++result_.Outputs;
      if (!IsWholeOutput(encode, source, expected, Find(after, name)))
        Violation("a run left something other than its whole output under " + name);
      else
        wholeOutput = true;
    }
    bool sourceGone = false;
    for (const std::string& name : changed) {
      if (committed.count(name) && name != source) {
        if (before.count(name) && !shell_.confirmed.count(name))
          Violation("an existing file was replaced without a confirmed overwrite: " + name);
      } else if (name == source || name == kDiscardName) {
        sourceGone = true;
      } else {
        Violation("a run changed a file that is neither its source nor its output: " + name);
      }
    }
    // The erase that was asked for went ahead: whole, or until a step of it failed.
    const bool erased = s.EraseSource && (fatal || *outcome == RunOutcome::kCompleted ||
                                          *outcome == RunOutcome::kEraseFailed);
    if (sourceGone && !(erased && wholeOutput))
      Violation("the source changed or went without a completed run and its erase: " + source);
  }

  // What the run must leave of `read` under its output name, when it may leave anything:
  // for an encode the original itself (its container is looked at by IsWholeOutput), for a
  // decode the container's body when the run's password opens it.
  std::optional<Bytes> ExpectedOutput(bool encode, const Bytes& read) {
    if (encode) return read;
    if (!read.empty() && read[0] == kSealedEnvironmentByte) {
      const OpenedContainer opened = OpenInMemory(Settings().Password, read);
      if (opened.Finding != SealedFinding::kIntact) return std::nullopt;
      return opened.Plain;
    }
    if (ReferenceWrongPassword(Cipher(), read)) return std::nullopt;
    return ReferenceBody(Cipher(), read);
  }

  // Whether `written` is the whole output: the container of the original `source` in the
  // format the run chose, under the run's password and key, or the decoded body.
  bool IsWholeOutput(bool encode, const std::string& source, const std::optional<Bytes>& expected,
                     const std::optional<Bytes>& written) {
    if (!expected || !written) return false;
    if (!encode) return *written == *expected;
    const JobSettings& s = Settings();
    if (s.Format == ContainerFormat::kSealed) {
      const OpenedContainer opened = OpenInMemory(s.Password, *written);
      return opened.Finding == SealedFinding::kIntact && opened.Plain == *expected &&
             opened.Name == SealedStoredName(source);
    }
    return *written == ReferenceContainer(Cipher(), EnvironmentByte<Extended>(), s.HighSecurity,
                                          source, *expected);
  }

  void Violation(std::string text) { result_.Violations.push_back(std::move(text)); }

  MemoryFileSystem& files_;
  WindowedSessionResult& result_;
  CheckedRunShell shell_;
  bool ended_ = false;
};

// The process's own application, if it has one, back in its place once the session's is
// gone: the windowing library knows one application at a time.
class KeepApplication {
 public:
  ~KeepApplication() {
    Application = application_;
    DeskTop = deskTop_;
    MenuBar = menuBar_;
    StatusLine = statusLine_;
    TView::TheTopView = topView_;
  }

 private:
  TProgram* application_ = Application;
  TDeskTop* deskTop_ = DeskTop;
  TMenuView* menuBar_ = MenuBar;
  TStatusLine* statusLine_ = StatusLine;
  TView* topView_ = TView::TheTopView;
};

}  // namespace

WindowedSessionResult CheckWindowedSession(std::span<const uint8_t> bytes) {
  const SessionInput input = ParseSessionInput(bytes);
  const uint8_t flags = input.Settings;
  MemoryFileSystem files;
  PlanFailures(input, files, EIO);
  files.AddDirectory("keep");
  files.Put("keep/KEEP.TXT", {'k', 'e', 'e', 'p'});
  files.Put(kOriginalFile, OriginalBytes());
  files.Put(kContainerFile, Bytes(input.Container.begin(), input.Container.end()));
  if (flags & 32) files.Put("NOTES.TXT", {'o', 'l', 'd'});
  if (flags & 64) files.Put("-", {'a', ' ', 'f', 'i', 'l', 'e'});
  if (flags & 128) files.Link(kOriginalFile, "LINK.TXT");

  WindowedSessionResult result;
  if (CostlyToOpen(input.Container)) return result;
  JobSettings settings;
  if (const int command = flags & 3; command == kCommandEncode || command == kCommandDecode) {
    settings.Command = command;
    settings.CommandCount = 1;
  }
  if (flags & 4) settings.Password = kFuzzPassword;
  settings.EraseSource = (flags & 8) != 0;
  settings.EraseMethod = kEraseZeroFill;
  settings.HighSecurity = (flags & 16) != 0;
  if (input.MoreSettings & 2) settings.Format = ContainerFormat::kWexil21;

  const KeepApplication keep;
  History().Clear();
  const ScratchDirectory emptyDirectory;
  const std::vector<InputEvent> closing = {
      InputEvent::OfMouse(InputKind::MouseUp, MouseInput{0, 0, 0, false}),
      InputEvent::OfKey(keys::Esc), InputEvent::OfKey(keys::Alt('x'))};
  DecodedKeyBackend backend(input.Terminal, closing, /*refuseChildPrograms=*/true);
  backend.setHasColours((input.MoreSettings & 4) == 0);
  if (input.MoreSettings & 1) backend.setShownRows(Backend::kFewestShownRows);
  VideoBuffer screen;
  Keyboard keyboard(backend);
  CipherState<Extended> cipher;
  auto app = std::make_unique<FuzzEncoderApp>(screen, keyboard, settings, cipher, files, result);
  try {
    const BatchStepResult batch = app->CheckedBatchStep();
    if (batch.End == BatchStepEnd::kInteractive && !app->ended()) app->Run();
  } catch (const SessionStuck&) {
    result.Violations.push_back("the session does not end");
    app.release();  // its windows may be half open: it is left as it is
  } catch (const ChildProgramRefused&) {
    result.Violations.push_back("a program was to be started from inside a window");
    app.release();
  }
  return result;
}

}  // namespace wex::fuzz
