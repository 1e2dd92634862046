#include "fuzz/checks/lite_session_check.h"

#include <cerrno>
#include <map>
#include <optional>

#include "engine/container.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"
#include "fuzz/checks/decoded_key_backend.h"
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

namespace wex::fuzz {
namespace {

using Files = std::map<std::string, Bytes>;

constexpr int kPlannedErrors[4] = {EIO, ENOSPC, EACCES, EBADF};

Bytes OriginalBytes() {
  Bytes out;
  // More than 251 bytes, so that the activity indicator steps.
  for (int i = 0; i < 700; ++i) out.push_back(uint8_t("Plain text of the original. "[i % 28]));
  return out;
}

// The key of the last run, as its key setup left it: the reference for the run's output.
template <class R>
std::optional<CipherState<R>>& LastKey() {
  static std::optional<CipherState<R>> key;
  return key;
}

template <class R>
KeySetupResult RecordingKeySetup(CipherState<R>& cipher, JobSettings& settings) {
  const KeySetupResult result = SetupKey(cipher, settings);
  if (result == KeySetupResult::kKeySet) LastKey<R>() = cipher;
  return result;
}

std::optional<Bytes> Find(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

// The runs of the build, each checked against the files before and after it.
template <class R>
class CheckedRuns final : public LiteRuns {
 public:
  CheckedRuns(LiteSession& session, MemoryFileSystem& files, LiteSessionResult& result)
      : session_(session), files_(files), result_(result), runs_(session) {
    runs_.UseKeySetup(&RecordingKeySetup<R>);
  }

  void EncodeScreen() override {
    const JobSettings& s = session_.settings;
    const std::string original = s.OriginalName, container = s.EncryptedName;
    const Files before = files_.Snapshot();
    LastKey<R>().reset();
    runs_.EncodeScreen();
    const Files after = files_.Snapshot();
    for (const std::string& name : ChangedNames(before, after)) {
      if (name != container) {
        Violation("an encode changed a file other than its container: " + name);
        continue;
      }
      ++result_.Encodes;
      const std::optional<Bytes> source = Find(before, original);
      if (!LastKey<R>() || !source) {
        Violation("an encode wrote a container without a key or an original");
        continue;
      }
      const Bytes expected = ReferenceContainer(*LastKey<R>(), session_.edition.EnvironmentByte,
                                                s.HighSecurity, original, *source);
      if (Find(after, name) != expected)
        Violation("an encode left something other than the container of " + original);
    }
  }

  void DecodeScreen() override {
    const std::string container = session_.settings.EncryptedName;
    const Files before = files_.Snapshot();
    LastKey<R>().reset();
    runs_.DecodeScreen();
    const Files after = files_.Snapshot();
    const std::set<std::string> changed = ChangedNames(before, after);
    const std::optional<Bytes> source = Find(before, container);
    if (changed.empty()) return;
    if (!source || !LastKey<R>()) {
      Violation("a decode without a container or a key changed the files");
      return;
    }
    if (ReferenceWrongPassword(*LastKey<R>(), *source)) {
      Violation("a decode with a wrong password changed the files");
      return;
    }
    PlainHeader header{};
    for (std::size_t i = 0; i < header.size() && i < source->size(); ++i) header[i] = (*source)[i];
    const std::optional<std::string> output = DecodedName(
        container, ClassifyPlainHeader(header, session_.edition.EnvironmentByte).StoredName);
    for (const std::string& name : changed) {
      if (!output || name != *output) {
        Violation("a decode changed a file other than its output: " + name);
        continue;
      }
      ++result_.Decodes;
      if (Find(after, name) != ReferenceBody(*LastKey<R>(), *source))
        Violation("a decode left something other than the deciphered body under " + name);
    }
  }

 private:
  void Violation(std::string text) { result_.Violations.push_back(std::move(text)); }

  LiteSession& session_;
  MemoryFileSystem& files_;
  LiteSessionResult& result_;
  LiteRunsOf<R> runs_;
};

template <class R>
void RunSession(uint8_t settings, MemoryFileSystem& files, std::span<const uint8_t> keys,
                LiteSessionResult& result) {
  const Edition& edition = kLiteEdition<R>;
  files.AddDirectory("keep");
  files.Put("keep/KEEP.TXT", {'k', 'e', 'e', 'p'});
  if (settings & 2) files.Put(kLiteOriginalName, OriginalBytes());
  if (settings & 8) files.Put("NOTES.TXT", {'o', 'l', 'd'});
  if ((settings & 16) && (settings & 2)) files.Link(kLiteOriginalName, "SAME.TXT");

  const std::vector<InputEvent> closing = {InputEvent::OfKey(keys::Enter),
                                           InputEvent::OfKey(keys::Char('a')),
                                           InputEvent::OfKey(keys::Char('n')),
                                           InputEvent::OfKey(keys::Char('0'))};
  DecodedKeyBackend backend(keys, closing, /*refuseChildPrograms=*/false);
  VideoBuffer screen;
  Keyboard keyboard(backend);
  Crt crt(screen, keyboard, backend);
  MemoryLiteSystem system(files, (settings & 32) != 0);
  LiteSession session(edition, crt, system);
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
  PlanFailures(input, files, kPlannedErrors[settings >> 6]);
  LiteSessionResult result;
  const bool real48 = settings & 1;
  if (settings & 4)
    files.Put(std::string(real48 ? kLiteEdition<Real48>.DefaultEncryptedName
                                 : kLiteEdition<Extended>.DefaultEncryptedName),
              Bytes(input.Container.begin(), input.Container.end()));
  if (real48) RunSession<Real48>(settings, files, input.Terminal, result);
  else RunSession<Extended>(settings, files, input.Terminal, result);
  return result;
}

}  // namespace wex::fuzz
