#include "fuzz/seeds/session_seeds.h"

#include <fstream>
#include <string>
#include <vector>

#include "engine/environment.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"
#include "fuzz/checks/decode_run_check.h"
#include "fuzz/checks/headless_batch_check.h"
#include "fuzz/checks/lite_session_check.h"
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

template <class R>
Bytes ContainerOf(const std::string& password, const std::string& text, bool highSecurity,
                  const std::string& originalName) {
  CipherState<R> key;
  SetupKey(key, std::string_view(password));
  return ReferenceContainer(key, EnvironmentByte<R>(), highSecurity, originalName,
                            Bytes(text.begin(), text.end()));
}

// Alt and a letter, as a terminal sends it.
std::string Alt(char letter) { return std::string("\x1b") + letter; }

const std::string kText = "A few lines of a note,\nkept secret in a container.\n";

}  // namespace

void LiteSessionSeeds(const fs::path& dir) {
  const std::string pw = kFuzzPassword;
  const Bytes notes87 = ContainerOf<Extended>(pw, kText, false, "NOTES.TXT");
  const Bytes notes = ContainerOf<Real48>(pw, kText, false, "NOTES.TXT");
  // Settings bits: 1 wexlite, 2 original, 4 container, 8 NOTES.TXT, 16 SAME.TXT, 32 viewer.
  Write(dir / "decode", MakeSessionInput(2 | 4 | 32, {0, 0, 0}, notes87, "4" + pw + "\r 0"));
  Write(dir / "decode_over_existing_wexlite",
        MakeSessionInput(1 | 4 | 8, {0, 0, 0}, notes, "4" + pw + "\r 0"));
  Write(dir / "wrong_password", MakeSessionInput(2 | 4 | 8, {0, 0, 0}, notes87, "4wrong\r 0"));
  Write(dir / "encode_then_decode",
        MakeSessionInput(2, {0, 0, 0}, {}, "2keep/BOX.WEX\r3" + pw + "\rn4" + pw + "\r 0"));
  Write(dir / "encode_high_security_wexlite",
        MakeSessionInput(1 | 2, {0, 0, 0}, {}, "3" + pw + "\ry0"));
  // wexlite's container read by wexlite87: the warning, then other arithmetic, another key.
  Write(dir / "other_edition_container",
        MakeSessionInput(4, {0, 0, 0}, notes, "4" + pw + "\rc 0"));
  Write(dir / "names_same_file_view",
        MakeSessionInput(2 | 16 | 32, {0, 0, 0}, {},
                         "1SAME.TXT\r2WEXILED!.TXT\r3" + pw + "\rn 5" "2\r" "5/3\r 0"));
  Write(dir / "edited_names_keys",
        MakeSessionInput(2 | 32, {0, 0, 0}, {},
                         "2\x1b[AOUT\x7f\x7f\x7f" "BOX.WEX\x1bx\r1\x1bOPWEXILED!.TXT\r3" + pw + "\rn0"));
  Write(dir / "failing_decode", MakeSessionInput(2 | 4 | 64, {4, 9, 0}, notes87, "4" + pw + "\r 0"));
  Write(dir / "failing_encode", MakeSessionInput(2 | 128, {3, 0, 0}, {}, "3" + pw + "\rn 0"));
}

void HeadlessBatchSeeds(const fs::path& dir) {
  const std::string pw = kFuzzPassword;
  const Bytes box = ContainerOf<Extended>(pw, kText, false, "DECODED.TXT");
  const Bytes high = ContainerOf<Extended>(pw, kText, true, "HIGH.TXT");
  Bytes altered = box;
  altered[30] ^= 1;
  const auto seed = [&](const char* name, uint8_t settings, const Bytes& container,
                        std::string_view pword, std::vector<std::string> arguments) {
    Write(dir / name, HeadlessBatchInput(settings, container, pword, arguments));
  };
  // Settings bits: 1 container on standard input, 2 and 4 the asked password, 8 OUT.TXT,
  // 16 LINK.TXT, 32 a file "-", 64 sub/IN.TXT. A PWORD of byte 1: none.
  seed("encode", 0, {}, "\1", {"-oNOTES.TXT", "-yOUT.WEX", "-p" + pw, "-c"});
  seed("encode_star_erase", 0, {}, "\1", {"-oNOTES.TXT", "-y*.WEX", "-p" + pw, "-c", "-xs"});
  seed("encode_pipes", 0, {}, "\1", {"-o-", "-y-", "-c", "--password-file=pw.txt"});
  seed("decode", 0, box, "\1", {"-yBOX.WEX", "-p" + pw, "-d"});
  seed("decode_high_security_erase", 0, high, pw, {"-yBOX.WEX", "-p", "-d", "-x0"});
  seed("decode_to_output", 0, box, pw, {"-yBOX.WEX", "-e-", "-d", "-p"});
  seed("decode_from_input", 1, box, "\1", {"-y-", "-eFROMIN.TXT", "-d", "--password-fd=3"});
  seed("wrong_password", 0, box, "\1", {"-yBOX.WEX", "-pwrong", "-d"});
  seed("asked_password", 2, box, "\1", {"-yBOX.WEX", "-eOUT.TXT", "-d"});
  seed("force_over_existing", 8, box, "\1", {"-yBOX.WEX", "-eOUT.TXT", "-d", "-p" + pw, "--force"});
  seed("output_link", 16, box, "\1", {"-yBOX.WEX", "-eLINK.TXT", "-d", "-p" + pw, "--force"});
  seed("altered", 64, altered, "\1", {"-yBOX.WEX", "-esub/OUT.TXT", "-d", "-p" + pw});
}

void WindowedSessionSeeds(const fs::path& dir) {
  const std::string pw = kFuzzPassword;
  const Bytes notes = ContainerOf<Extended>(pw, kText, false, "NOTES.TXT");
  const Bytes high = ContainerOf<Extended>(pw, kText, true, "HIGH.TXT");
  const std::string password = Alt('p') + pw + "\r" + pw + "\r";  // both entries
  const auto seed = [&](const char* name, uint8_t settings, std::array<uint8_t, 3> failures,
                        const Bytes& container, const std::string& keys) {
    Write(dir / name, MakeSessionInput(settings, failures, container, keys));
  };
  // Settings bits: 1 and 2 the command (-c, -d), 4 the password "secret", 8 erase, 16 high
  // security, 32 NOTES.TXT exists, 64 no colours, 128 LINK.TXT.
  seed("decode", 0, {0, 0, 0}, notes, password + Alt('d') + "\r");
  seed("decode_high_security", 0, {0, 0, 0}, high, password + Alt('d') + "\r");
  seed("encode_over_container", 0, {0, 0, 0}, notes, password + Alt('c') + "\r\r");
  seed("wrong_password", 32, {0, 0, 0}, notes, Alt('p') + "wrong\rwrong\r" + Alt('d') + "\r");
  seed("batch_decode_erase", 2 | 4 | 8, {0, 0, 0}, notes, "\r");
  seed("batch_encode_high_security", 1 | 4 | 16 | 64, {0, 0, 0}, notes, "\r\r");
  seed("batch_decode_failing", 2 | 4, {3, 0, 0}, notes, "\r");
  seed("encode_failing_erase", 8 | 128, {12, 20, 0}, {}, password + Alt('c') + "\r\r");
  seed("menus_and_dialogs", 0, {0, 0, 0}, notes,
       "\x1b[21~\x1b[B\x1b[C\r\x1b\x1b[21~\x1b[D\x1b[D\x1b" "a\r\x0f\x1b\x1bOP\x1b");
  seed("mouse_on_the_buttons", 0, {0, 0, 0}, notes,
       password + "\x1b[<0;21;12M\x1b[<0;21;12m\r\x1b[<0;40;3M\x1b[<0;40;3m");
  seed("typed_names", 0, {0, 0, 0}, notes,
       "\tkeep/OUT.TXT\t\x1b[3~\x1b[3~x.wex" + password + Alt('c') + "\r");
  seed("view_other", 0, {0, 0, 0}, notes, "\x1bv\x1b[A\r");
}

}  // namespace wex::fuzz
