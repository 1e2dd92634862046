/*
 * Runs one whole session over in-memory files and compares the files before and after each encode
 * or decode with results worked out separately. CheckLiteSession reads the settings bits, places
 * the container and picks the arithmetic; RunSession then builds the keyboard, screen and session
 * around it. CheckedRuns stands between the session and the real runs: it takes a snapshot, lets
 * the run go ahead, takes another and judges each changed name. The key gets from the run to the
 * judge through the static LastKey, which has to be reset before each run and is filled by
 * RecordingKeySetup during it.
 */
#include "fuzz/checks/lite_session_check.h"

#include <cerrno>
#include <map>
#include <optional>

#include "engine/container.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"
#include "engine/sealed/sealed_memory.h"
#include "engine/stored_name.h"
#include "fuzz/checks/decoded_key_backend.h"
#include "fuzz/checks/fuzzed_key_cost.h"
#include "fuzz/checks/memory_file_system.h"
#include "fuzz/checks/memory_lite_system.h"
#include "fuzz/checks/reference_container.h"
#include "fuzz/checks/session_input.h"
#include "lite/decode_screen.h"
#include "lite/edition.h"
#include "lite/lite_entry.h"
#include "lite/lite_runs.h"
#include "lite/lite_session.h"
#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/screen/crt.h"
#include "platform/screen/video_buffer.h"
#include "platform/text/dos_path.h"

namespace wex::fuzz {
namespace {

using Files = std::map<std::string, Bytes>;

// Indexed by the top two bits of the settings byte, so it needs exactly four entries.
constexpr int kPlannedErrors[4] = {EIO, ENOSPC, EACCES, EBADF};

Bytes OriginalBytes() {
  // The phrase is 28 characters long, so i % 28 never reaches its terminating zero, and 700 bytes
  // are exactly 25 repeats.
  Bytes out;
  // More than 251 bytes, so that the activity indicator steps.
  for (int i = 0; i < 700; ++i) out.push_back(uint8_t("Plain text of the original. "[i % 28]));
  return out;
}

// The key and the password of the last run, as its key setup left them: the reference for
// the run's output.
template <class R>
struct LastKey {
  // Static because the key setup is handed over as a plain function with no object to write into.
  // Each R has its own pair, and an empty cipher means that no key was set since the last Reset.
  static inline std::optional<CipherState<R>> cipher;
  static inline std::string password;
  static void Reset() {
    cipher.reset();
    password.clear();
  }
};

// Passes the call on to SetupKey and keeps copies only when a key was really set, so a cancelled
// or failed setup leaves LastKey empty. The cipher is copied here, before the run goes on with its
// own, because enciphering from a later state would give other bytes.
template <class R>
KeySetupResult RecordingKeySetup(CipherState<R>& cipher, JobSettings& settings) {
  const KeySetupResult result = SetupKey(cipher, settings);
  if (result == KeySetupResult::kKeySet) {
    LastKey<R>::cipher = cipher;
    LastKey<R>::password = settings.Password;
  }
  return result;
}

std::optional<Bytes> Find(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

// What a decode of `container` under the run's key must leave, when it may leave anything:
// the output's name and bytes.
struct ExpectedOutput {
  // Empty when the stored name is unusable. No file name equals an empty optional, so every
  // changed file then counts as a violation.
  std::optional<std::string> Name;
  Bytes Content;
};

// Gives no value when the key does not open the container, and an ExpectedOutput without a name
// when it opens but its stored name has a fault. The caller must have made sure that LastKey holds
// a cipher, since it is dereferenced here.
template <class R>
std::optional<ExpectedOutput> ExpectedDecode(const LiteSession& session,
                                             const std::string& containerName,
                                             const Bytes& container) {
  // The first byte alone decides the format. A sealed container is opened with the password, any
  // other with the recorded cipher state.
  if (!container.empty() && container[0] == kSealedEnvironmentByte) {
    // Nothing is kept of a sealed container that does not open whole.
    const OpenedContainer opened = OpenInMemory(LastKey<R>::password, container);
    if (opened.Finding != SealedFinding::kIntact) return std::nullopt;
    // The output goes beside the container: the directory comes from the container's path and only
    // the name from inside it.
    const StoredNamePath output = StoredNameInDirectory(SplitDosPath(containerName).Directory,
                                                        opened.Name, kLiteNameLength);
    if (output.Fault != StoredNameFault::kNone) return ExpectedOutput{};
    return ExpectedOutput{output.Path, opened.Plain};
  }
  if (ReferenceWrongPassword(*LastKey<R>::cipher, container)) return std::nullopt;
  PlainHeader header{};
  // A container shorter than the header leaves the remaining header bytes at zero instead of being
  // read past its end.
  for (std::size_t i = 0; i < header.size() && i < container.size(); ++i) header[i] = container[i];
  const StoredNamePath output = DecodedName(
      containerName, ClassifyPlainHeader(header, session.edition.EnvironmentByte).StoredName);
  if (output.Fault != StoredNameFault::kNone) return ExpectedOutput{};
  return ExpectedOutput{output.Path, ReferenceBody(*LastKey<R>::cipher, container)};
}

// The runs of the build, each checked against the files before and after it.
template <class R>
class CheckedRuns final : public LiteRuns {
 public:
  CheckedRuns(LiteSession& session, MemoryFileSystem& files, LiteSessionResult& result)
      : session_(session), files_(files), result_(result), runs_(session) {
    // Without this hook LastKey would stay empty and every run that changed a file would be
    // reported as having no key.
    runs_.UseKeySetup(&RecordingKeySetup<R>);
  }

  void EncodeScreen() override {
    const JobSettings& s = session_.settings;
    // Copied, not referenced, so that the check uses the names as they stood when the run began,
    // even if the run alters the settings.
    const std::string original = s.OriginalName, container = s.EncryptedName;
    const Files before = files_.Snapshot();
    // A key left from an earlier run would otherwise hide a run that wrote without setting one.
    LastKey<R>::Reset();
    runs_.EncodeScreen();
    const Files after = files_.Snapshot();
    // A run that failed or was cancelled changes nothing and passes unchecked. Rewriting the
    // container with identical bytes cannot be seen from the snapshots either, so it is not
    // counted.
    for (const std::string& name : ChangedNames(before, after)) {
      if (name != container) {
        Violation("an encode changed a file other than its container: " + name);
        continue;
      }
      ++result_.Encodes;
      // The original is taken from the earlier snapshot, since that is what the run had to read.
      const std::optional<Bytes> source = Find(before, original);
      if (!LastKey<R>::cipher || !source) {
        Violation("an encode wrote a container without a key or an original");
      } else if (!IsContainerOf(*Find(after, name), original, *source)) {
        Violation("an encode left something other than the container of " + original);
      }
    }
  }

  void DecodeScreen() override {
    const std::string container = session_.settings.EncryptedName;
    const Files before = files_.Snapshot();
    LastKey<R>::Reset();
    runs_.DecodeScreen();
    const Files after = files_.Snapshot();
    const std::set<std::string> changed = ChangedNames(before, after);
    if (changed.empty()) return;
    const std::optional<Bytes> source = Find(before, container);
    if (!source || !LastKey<R>::cipher) {
      Violation("a decode without a container or a key changed the files");
      return;
    }
    // Worked out from the container's bytes before the run, so the result holds even if the output
    // replaced the container itself.
    const std::optional<ExpectedOutput> expected = ExpectedDecode<R>(session_, container, *source);
    if (!expected) {
      Violation("a decode of a container that its key does not open changed the files");
      return;
    }
    for (const std::string& name : changed) {
      if (name != expected->Name) {
        Violation("a decode changed a file other than its output: " + name);
        continue;
      }
      ++result_.Decodes;
      // Find gives no value for a name that is gone, which differs from any content, so a deleted
      // output is reported as well.
      if (Find(after, name) != expected->Content)
        Violation("a decode left something other than the container's body under " + name);
    }
  }

 private:
  // The container the run must have written of `original` (its bytes `bytes`), in the
  // format the run chose.
  bool IsContainerOf(const Bytes& written, const std::string& original, const Bytes& bytes) const {
    const JobSettings& s = session_.settings;
    if (s.Format == ContainerFormat::kSealed) {
      // A sealed container is opened again and its parts compared, while the other format is
      // rebuilt and compared byte for byte.
      const OpenedContainer opened = OpenInMemory(LastKey<R>::password, written);
      return opened.Finding == SealedFinding::kIntact && opened.Plain == bytes &&
             opened.Name == SealedStoredName(original);
    }
    // ReferenceContainer takes the key by value, so the recorded state is not advanced by the
    // comparison.
    return written == ReferenceContainer(*LastKey<R>::cipher, session_.edition.EnvironmentByte,
                                         s.HighSecurity, original, bytes);
  }

  void Violation(std::string text) { result_.Violations.push_back(std::move(text)); }

  LiteSession& session_;
  MemoryFileSystem& files_;
  LiteSessionResult& result_;
  LiteRunsOf<R> runs_;
};

template <class R>
void RunSession(const SessionInput& input, MemoryFileSystem& files, LiteSessionResult& result) {
  const uint8_t settings = input.Settings;
  const Edition& edition = kLiteEdition<R>;
  files.AddDirectory("keep");
  files.Put("keep/KEEP.TXT", {'k', 'e', 'e', 'p'});
  if (settings & 2) files.Put(kLiteOriginalName, OriginalBytes());
  if (settings & 8) files.Put("NOTES.TXT", {'o', 'l', 'd'});
  // The link needs the original to be there already, hence the second test and the place after its
  // Put.
  if ((settings & 16) && (settings & 2)) files.Link(kLiteOriginalName, "SAME.TXT");

  // Played over and over once the terminal input is used up, to lead the session out of whatever
  // screen or question it is in. If even these do not end it, SessionStuck is caught below and
  // becomes a violation.
  const std::vector<InputEvent> closing = {InputEvent::OfKey(keys::Enter),
                                           InputEvent::OfKey(keys::Char('a')),
                                           InputEvent::OfKey(keys::Char('n')),
                                           InputEvent::OfKey(keys::Char('0'))};
  DecodedKeyBackend backend(input.Terminal, closing, /*refuseChildPrograms=*/false);
  if (input.MoreSettings & 1) backend.setShownRows(Backend::kFewestShownRows);
  VideoBuffer screen;
  Keyboard keyboard(backend);
  Crt crt(screen, keyboard, backend);
  MemoryLiteSystem system(files, (settings & 32) != 0);
  LiteSession session(edition, crt, system);
  // Has to be set before the session runs, so that new sealed containers are made at the low
  // fuzzing cost.
  session.keyCosts = kFuzzedSealingCosts;
  CheckedRuns<R> runs(session, files, result);
  try {
    RunLiteEdition(session, runs);
  } catch (const SessionStuck&) {
    result.Violations.push_back("the session does not end");
  }
}

}  // namespace

LiteSessionResult CheckLiteSession(std::span<const uint8_t> bytes) {
  const SessionInput input = ParseSessionInput(bytes);
  const uint8_t settings = input.Settings;
  MemoryFileSystem files;
  // For example, settings 0x47 shifted right by six is 1, which picks ENOSPC; its low bits 0, 1
  // and 2 ask for Real48, the original and the container.
  PlanFailures(input, files, kPlannedErrors[settings >> 6]);
  LiteSessionResult result;
  // Leaves before any session is run, so the result has no violations and both counts are 0.
  if (CostlyToOpen(input.Container)) return result;
  const bool real48 = settings & 1;
  if (settings & 4)
    files.Put(std::string(real48 ? kLiteEdition<Real48>.DefaultEncryptedName
                                 : kLiteEdition<Extended>.DefaultEncryptedName),
              Bytes(input.Container.begin(), input.Container.end()));
  if (real48) RunSession<Real48>(input, files, result);
  else RunSession<Extended>(input, files, result);
  return result;
}

}  // namespace wex::fuzz
