/*
 * Builds the starting inputs of the three session targets from one short note, enciphered in the
 * Wexil 2.1 or the sealed format. Each public function makes its containers first, then uses a
 * local helper that packs settings, container and either keys or command-line arguments into the
 * target's input form and writes it under the seed's name. The keys are a fixed script consumed in
 * order, so a prompt added, dropped or moved in a session shifts what the rest of its script
 * answers.
 */
#include "fuzz/seeds/session_seeds.h"

#include <fstream>
#include <string>
#include <vector>

#include "engine/environment.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"
#include "engine/sealed/sealed_memory.h"
#include "fuzz/checks/decode_run_check.h"
#include "fuzz/checks/headless_batch_check.h"
#include "fuzz/checks/reference_container.h"
#include "fuzz/checks/session_input.h"

namespace wex::fuzz {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

const std::string kText = "A few lines of a note,\nkept secret in a container.\n";

// A Wexil 2.1 container of kText in the arithmetic R.
template <class R>
Bytes ContainerOf(const std::string& password, bool highSecurity, const std::string& originalName) {
  // R fixes both the key's arithmetic and the environment byte, so the two agree within a
  // container: Extended for wexlite87, Real48 for wexlite.
  CipherState<R> key;
  SetupKey(key, std::string_view(password));
  return ReferenceContainer(key, EnvironmentByte<R>(), highSecurity, originalName,
                            Bytes(kText.begin(), kText.end()));
}

// A sealed container of kText at the least key cost.
Bytes SealedOf(const std::string& password, const std::string& name) {
  return SealInMemory(password, name, Bytes(kText.begin(), kText.end()), kLeastKeyCost);
}

// Alt and a letter, as a terminal sends it.
std::string Alt(char letter) { return std::string("\x1b") + letter; }

}  // namespace

void LiteSessionSeeds(const fs::path& dir) {
  const std::string pw = kFuzzPassword;
  const Bytes notes87 = ContainerOf<Extended>(pw, false, "NOTES.TXT");
  const Bytes notes = ContainerOf<Real48>(pw, false, "NOTES.TXT");
  const Bytes sealed = SealedOf(pw, "NOTES.TXT");
  const auto seed = [&](const char* name, uint8_t settings, uint8_t more,
                        std::array<uint8_t, 3> failures, const Bytes& container,
                        const std::string& keys) {
    Write(dir / name, MakeSessionInput({settings, more}, failures, container, keys));
  };
  // Settings bits: 1 wexlite, 2 original, 4 container, 8 NOTES.TXT, 16 SAME.TXT, 32 viewer.
  // More: 1 a terminal of 24 rows. An encode asks for a sealed container, then the mode.
  seed("decode", 2 | 4 | 32, 0, {0, 0, 0}, notes87, "4" + pw + "\r 0");
  // Settings 1, 4 and 8 make 13: wexlite, a container, and a NOTES.TXT already there under the
  // name the container stores. The keys are 4, the password and Enter, then a space and 0.
  seed("decode_over_existing_wexlite", 1 | 4 | 8, 0, {0, 0, 0}, notes, "4" + pw + "\r 0");
  seed("decode_sealed_24_rows", 4, 1, {0, 0, 0}, sealed, "4" + pw + "\r 0");
  seed("wrong_password", 2 | 4 | 8, 0, {0, 0, 0}, notes87, "4wrong\r 0");
  seed("wrong_password_sealed", 1 | 4 | 8, 0, {0, 0, 0}, sealed, "4wrong\r 0");
  seed("encode_then_decode", 2, 0, {0, 0, 0}, {},
       "2keep/BOX.WEX\r3" + pw + "\rnn4" + pw + "\r 0");
  seed("encode_sealed_then_decode", 1 | 2, 0, {0, 0, 0}, {},
       "2keep/BOX.WEX\r3" + pw + "\ryn4" + pw + "\r 0");
  seed("encode_high_security_wexlite", 1 | 2, 0, {0, 0, 0}, {}, "3" + pw + "\rny0");
  // wexlite's container read by wexlite87: the warning, then other arithmetic, another key.
  seed("other_edition_container", 4, 0, {0, 0, 0}, notes, "4" + pw + "\rc 0");
  seed("names_same_file_view", 2 | 16 | 32, 0, {0, 0, 0}, {},
       "1SAME.TXT\r2WEXILED!.TXT\r3" + pw + "\rnn 5" "2\r" "5/3\r 0");
  // Three DEL bytes take back the typed OUT before BOX.WEX. The literal breaks there because \x7fB
  // would be read as one hex escape. ESC [A is cursor up and ESC OP is F1.
  seed("edited_names_keys", 2 | 32, 0, {0, 0, 0}, {},
       "2\x1b[AOUT\x7f\x7f\x7f" "BOX.WEX\x1bx\r1\x1bOPWEXILED!.TXT\r3" + pw + "\rnn0");
  seed("failing_decode", 2 | 4 | 64, 0, {4, 9, 0}, notes87, "4" + pw + "\r 0");
  seed("failing_encode_sealed", 2 | 128, 0, {3, 0, 0}, {}, "3" + pw + "\ryn 0");
}

void HeadlessBatchSeeds(const fs::path& dir) {
  const std::string pw = kFuzzPassword;
  const Bytes box = ContainerOf<Extended>(pw, false, "DECODED.TXT");
  const Bytes high = ContainerOf<Extended>(pw, true, "HIGH.TXT");
  const Bytes dash = ContainerOf<Extended>(pw, false, "-");
  const Bytes sealed = SealedOf(pw, "DECODED.TXT");
  Bytes altered = box;
  // Flips the lowest bit of one byte in a copy, so that box stays whole for the other seeds. The
  // note alone has 51 bytes, which puts index 30 inside the container; keep it inside if kText is
  // shortened.
  altered[30] ^= 1;
  const auto seed = [&](const char* name, uint8_t settings, const Bytes& container,
                        std::string_view pword, std::vector<std::string> arguments) {
    Write(dir / name, HeadlessBatchInput(settings, container, pword, arguments));
  };
  // Settings bits: 1 container on standard input, 2 and 4 the asked password, 8 OUT.TXT,
  // 16 LINK.TXT, 32 a file "-", 64 sub/IN.TXT. A PWORD of byte 1: none.
  seed("encode", 0, {}, "\1", {"-oNOTES.TXT", "-yOUT.WEX", "-p" + pw, "-c"});
  seed("encode_legacy_star_erase", 0, {}, "\1",
       {"-oNOTES.TXT", "-y*.WEX", "-p" + pw, "-c", "-xs", "--legacy"});
  seed("encode_pipes", 0, {}, "\1", {"-o-", "-y-", "-c", "--password-file=pw.txt"});
  seed("decode", 0, box, "\1", {"-yBOX.WEX", "-p" + pw, "-d"});
  seed("decode_sealed_erase", 0, sealed, "\1", {"-yBOX.WEX", "-p" + pw, "-d", "-x"});
  // The password comes through PWORD, with a bare -p. Where a seed attaches the password to -p
  // instead, PWORD is byte 1, which means none.
  seed("decode_high_security_erase", 0, high, pw, {"-yBOX.WEX", "-p", "-d", "-x0"});
  seed("decode_to_output", 0, box, pw, {"-yBOX.WEX", "-e-", "-d", "-p"});
  seed("decode_from_input", 1, sealed, "\1", {"-y-", "-eFROMIN.TXT", "-d", "--password-fd=3"});
  seed("wrong_password", 0, box, "\1", {"-yBOX.WEX", "-pwrong", "-d"});
  seed("wrong_password_sealed", 0, sealed, "\1", {"-yBOX.WEX", "-pwrong", "-d"});
  // Neither PWORD nor a -p option gives a password here, so it has to be asked for, which is what
  // settings bit 2 is about.
  seed("asked_password", 2, box, "\1", {"-yBOX.WEX", "-eOUT.TXT", "-d"});
  seed("force_over_existing", 8, box, "\1", {"-yBOX.WEX", "-eOUT.TXT", "-d", "-p" + pw, "--force"});
  seed("output_link", 16, box, "\1", {"-yBOX.WEX", "-eLINK.TXT", "-d", "-p" + pw, "--force"});
  seed("stored_dash_erase", 0, dash, "\1", {"-yBOX.WEX", "-d", "-p" + pw, "-x"});
  seed("altered", 64, altered, "\1", {"-yBOX.WEX", "-esub/OUT.TXT", "-d", "-p" + pw});
}

void WindowedSessionSeeds(const fs::path& dir) {
  const std::string pw = kFuzzPassword;
  const Bytes notes = ContainerOf<Extended>(pw, false, "NOTES.TXT");
  const Bytes high = ContainerOf<Extended>(pw, true, "HIGH.TXT");
  const Bytes sealed = SealedOf(pw, "NOTES.TXT");
  const std::string password = Alt('p') + pw + "\r" + pw + "\r";  // both entries
  const auto seed = [&](const char* name, uint8_t settings, uint8_t more,
                        std::array<uint8_t, 3> failures, const Bytes& container,
                        const std::string& keys) {
    Write(dir / name, MakeSessionInput({settings, more}, failures, container, keys));
  };
  // Settings bits: 1 and 2 the command (-c, -d), 4 the password "secret", 8 erase, 16 high
  // security, 32 NOTES.TXT exists, 64 a file "-" exists, 128 LINK.TXT. More: 1 a terminal of
  // 24 rows, 2 --legacy, 4 no colours. An existing file is overwritten with "o".
  seed("decode", 0, 0, {0, 0, 0}, notes, password + Alt('d') + "\r");
  seed("decode_sealed_24_rows", 0, 1, {0, 0, 0}, sealed, password + Alt('d') + "\r");
  seed("decode_high_security", 0, 0, {0, 0, 0}, high, password + Alt('d') + "\r");
  // This seed and the next differ in the --legacy bit alone, so the same keys encode once to Wexil
  // 2.1 and once to a sealed container, both over the existing WEXILED!.WEX, which the o confirms.
  seed("encode_legacy_over_container", 0, 2, {0, 0, 0}, notes, password + Alt('c') + "o\r");
  seed("encode_sealed_over_container", 0, 0, {0, 0, 0}, notes, password + Alt('c') + "o\r");
  // A decode under a wrong password must change no file. Bit 32 makes NOTES.TXT, the name stored
  // in the container, exist already, so there is a file whose change would show.
  seed("wrong_password", 32, 0, {0, 0, 0}, notes, Alt('p') + "wrong\rwrong\r" + Alt('d') + "\r");
  seed("wrong_password_sealed", 32, 0, {0, 0, 0}, sealed,
       Alt('p') + "wrong\rwrong\r" + Alt('d') + "\r");
  // Settings 14 are -d, the password "secret" and the erase box, so the keys hold no password. The
  // container is made under kFuzzPassword and opens only while that is the same text.
  seed("batch_decode_erase", 2 | 4 | 8, 0, {0, 0, 0}, notes, "\r");
  seed("batch_decode_sealed_erase", 2 | 4 | 8, 0, {0, 0, 0}, sealed, "\r");
  seed("batch_encode_legacy_high_security", 1 | 4 | 16, 2 | 4, {0, 0, 0}, notes, "o\r");
  seed("batch_encode_sealed", 1 | 4, 0, {0, 0, 0}, notes, "o\r");
  seed("batch_decode_failing", 2 | 4, 0, {3, 0, 0}, notes, "\r");
  seed("encode_failing_erase", 8 | 128, 2, {12, 20, 0}, {}, password + Alt('c') + "o\r");
  // F10, cursor keys, Enter and Esc come first, then Alt+A, Ctrl+O (0F) and F1. The literal breaks
  // before the a, since \x1ba would be one hex escape.
  seed("menus_and_dialogs", 0, 0, {0, 0, 0}, notes,
       "\x1b[21~\x1b[B\x1b[C\r\x1b\x1b[21~\x1b[D\x1b[D\x1b" "a\r\x0f\x1b\x1bOP\x1b");
  // Two clicks, each a press (M) and a release (m), at column 21, row 12 and at column 40, row 3,
  // counted from 1. They are fixed screen positions, so a changed layout makes them hit something
  // else.
  seed("mouse_on_the_buttons", 0, 0, {0, 0, 0}, notes,
       password + "\x1b[<0;21;12M\x1b[<0;21;12m\r\x1b[<0;40;3M\x1b[<0;40;3m");
  seed("typed_names", 0, 0, {0, 0, 0}, notes,
       "\tkeep/OUT.TXT\t\x1b[3~\x1b[3~x.wex" + password + Alt('c') + "\r");
  seed("view_other", 0, 0, {0, 0, 0}, notes, "\x1bv\x1b[A\r");
}

}  // namespace wex::fuzz
