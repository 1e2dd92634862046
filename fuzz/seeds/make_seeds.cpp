// Writes the seed corpora: make_fuzz_seeds <corpus directory> <help source>. Each target gets
// a few small inputs in its own input form (see the checks), built from the formats' own
// writers so that they stay valid as the formats are defined.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/cipher_state.h"
#include "platform/os/program_start.h"
#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/environment.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/sealed/sealed_memory.h"
#include "fuzz/checks/decode_run_check.h"
#include "fuzz/checks/sealed_reader_check.h"
#include "tools/help_compiler.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}
void Write(const fs::path& path, const Bytes& bytes) {
  Write(path, std::string(bytes.begin(), bytes.end()));
}

// One key state serves StartContainerCipher, EncodeBody and EncodeChecksum in turn, so the calls
// stand in the order of the parts they fill: header, check bytes if there are any, body, then a
// checksum unless highSecurity is set.
Bytes Container(const std::string& password, const std::string& original, bool highSecurity,
                const std::string& originalPath, uint8_t environmentByte) {
  wex::CipherState<wex::Extended> key;
  wex::SetupKey(key, std::string_view(password));
  const wex::PlainHeader header = wex::MakePlainHeader(environmentByte, highSecurity, originalPath);
  Bytes out(header.begin(), header.end());
  if (const std::optional<wex::CheckBytes> check = wex::StartContainerCipher(key, highSecurity))
    out.insert(out.end(), {check->First, check->Second});
  // The body is a copy because EncodeBody works in place, while the checksum is taken from the
  // original.
  Bytes body(original.begin(), original.end());
  wex::EncodeBody(key, std::span<uint8_t>(body));
  out.insert(out.end(), body.begin(), body.end());
  if (!highSecurity) {
    // The sum covers the bytes before encoding, each as 0 to 255 whatever the sign of char, and
    // wraps modulo 2^32. The original "x" gives 120; an empty one gives 0 and still gets its four
    // checksum bytes.
    uint32_t sum = 0;
    for (const char c : original) sum += uint8_t(c);
    const std::array<uint8_t, 4> checksum = wex::EncodeChecksum(key, sum);
    out.insert(out.end(), checksum.begin(), checksum.end());
  }
  return out;
}

// The decode run's input: answers, settings, key press, then the container.
Bytes DecodeInput(uint16_t answers, uint8_t flags, uint8_t key, const Bytes& container) {
  Bytes out;
  out.reserve(4 + container.size());
  // The answers go low byte first whatever the machine: answers 0xAAAA, flags 2 and key 0 give AA
  // AA 02 00, and the container begins at offset 4.
  for (const uint8_t b : {uint8_t(answers), uint8_t(answers >> 8), flags, key}) out.push_back(b);
  out.insert(out.end(), container.begin(), container.end());
  return out;
}

void DecodeRunSeeds(const fs::path& dir) {
  const uint8_t env = wex::EnvironmentByte<wex::Extended>();
  const std::string text = "The quick brown fox jumps over the lazy dog, forty times over.\n";
  const std::string pw = wex::fuzz::kFuzzPassword;
  Write(dir / "normal", DecodeInput(0xFFFF, 0, 0, Container(pw, text, false, "NOTES.TXT", env)));
  Write(dir / "high_security",
        DecodeInput(0xFFFF, 1, 0, Container(pw, text, true, "SECRET.DOC", env)));
  Write(dir / "existing_output_escape",
        DecodeInput(0x5555, 0x0C, 3, Container(pw, text + text, false, "EXISTS.TXT", env)));
  Write(dir / "wrong_password", DecodeInput(0xFFFF, 0, 0, Container("other", text, false, "A.B", env)));
  // One below this build's environment byte always differs from it, since the cast wraps 0 - 1 to
  // 255.
  Write(dir / "other_environment",
        DecodeInput(0xAAAA, 2, 0, Container(pw, "x", false, "OLD.TXT", uint8_t(env - 1))));
  Write(dir / "empty_batch_erase", DecodeInput(0xFFFF, 3, 0, Container(pw, "", false, "E", env)));
  // Read as a stream (a pipe), three bytes or 4096 bytes at a time.
  Write(dir / "stream_normal", DecodeInput(0xFFFF, 0xC2, 0, Container(pw, text, false, "PIPE.TXT", env)));
  Write(dir / "stream_high_security",
        DecodeInput(0xFFFF, 0x43, 0x80, Container(pw, text, true, "PIPE.TXT", env)));
  // Sealed containers, the fuzzing password's at the least cost.
  const auto sealed = [&](const std::string& original, const std::string& name) {
    // Differs from Sealed below in the password: kFuzzPassword for the decode run,
    // kSealedFuzzPassword for the sealed reader.
    return wex::SealInMemory(pw, name,
                             std::span(reinterpret_cast<const uint8_t*>(original.data()),
                                       original.size()),
                             wex::kLeastKeyCost);
  };
  Write(dir / "sealed", DecodeInput(0xFFFF, 0, 0, sealed(text, "notes.txt")));
  Write(dir / "sealed_stream_erase", DecodeInput(0xFFFF, 0xC3, 0, sealed(text + text, "-")));
}

Bytes Sealed(const std::string& text, const std::string& name) {
  return wex::SealInMemory(wex::fuzz::kSealedFuzzPassword, name,
                           std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           wex::kLeastKeyCost);
}

// Sealed containers under the fuzzing password at the least cost: empty, short, a whole
// chunk and its empty final one, and a chunk and a bit.
void SealedReaderSeeds(const fs::path& dir) {
  Write(dir / "empty", Sealed("", ""));
  Write(dir / "short", Sealed("The quick brown fox.\n", "notes.txt"));
  Write(dir / "whole_chunk", Sealed(std::string(65536, 'w'), "whole.bin"));
  // 66000 bytes are one chunk of 65536 and a final one of 464, under a name of 255 bytes.
  Write(dir / "two_chunks", Sealed(std::string(66000, 't'), std::string(255, 'n')));
}

void HelpSeeds(const fs::path& corpus, const fs::path& helpSource) {
  std::ifstream in(helpSource, std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string small =
      ".topic NoContext=0\n Small help\n\nA wrapped line with a {reference:Other} and\n"
      "another {Other} one.\n\n.topic Other=5, Again\n Other\n ─────\nBack to {the start:NoContext}.\n";
  // The program's own help text, cut after its first three topics: seeds of a few
  // kilobytes keep the fuzzing fast.
  std::size_t cut = 0;
  // Each match is the line break before a heading, and the search resumes one past it so that the
  // same one is not found twice. The fourth match ends the excerpt, with three matched headings
  // before it; if there are fewer than four, cut becomes npos and ends the loop.
  for (int topics = 0; topics < 4 && cut != std::string::npos;)
    if ((cut = source.find("\n.topic ", cut + 1)) != std::string::npos) ++topics;
  // Keeps the line break that ends the last topic. npos has to pass unchanged, since npos + 1
  // wraps to 0 and would give an empty excerpt instead of the whole source.
  const std::string excerpt = source.substr(0, cut == std::string::npos ? cut : cut + 1);
  Write(corpus / "help_compiler" / "small.txt", small);
  Write(corpus / "help_compiler" / "wexil21e_excerpt.txt", excerpt);
  Write(corpus / "help_file" / "small.hlp", wex::CompileHelpSource(small, "small.txt").HelpFile);
  Write(corpus / "help_file" / "wexil21e_excerpt.hlp",
        wex::CompileHelpSource(excerpt, "wexil21e_excerpt.txt").HelpFile);
}

// Key decoder input: chunks of up to 15 bytes, each after its control byte (length, clock).
std::string Chunks(const std::vector<std::pair<int, std::string>>& chunks) {
  std::string out;
  for (const auto& [clock, bytes] : chunks) {
    // The length takes the low four bits and the clock the high four: clock 1 with nine bytes
    // gives 0x19, clock 12 with none gives 0xC0. A chunk of 16 bytes would run into the clock
    // bits, so the caller has to split longer input.
    out += char(clock << 4 | int(bytes.size()));
    out += bytes;
  }
  return out;
}

void KeyDecoderSeeds(const fs::path& dir) {
  Write(dir / "cursor_keys", Chunks({{0, "\x1b[A\x1b[B"}, {1, "\x1b[1;5C\x1bOD"}, {0, "\x1b[5~\x1b[3;3~"}}));
  Write(dir / "function_keys", Chunks({{0, "\x1bOP\x1b[15~"}, {2, "\x1b[24;2~\x1b[1;3Q"}}));
  // An ESC ends a chunk three times: x follows at clock 7, [ at clock 3, and at last just an empty
  // chunk of clock 12. The decoder has to tell a lone Esc from a sequence cut in two.
  Write(dir / "escape_split", Chunks({{0, "\x1b"}, {7, "x"}, {0, "\x1b"}, {3, "["}, {0, "A\x1b"}, {12, ""}}));
  // The two bytes of ä are cut apart, C3 ending one chunk and A4 opening the next. The literal
  // breaks before the a because \x1ba would be read as one hex escape.
  Write(dir / "alt_letters_utf8", Chunks({{0, "\x1bx\x1b" "a\xc3"}, {1, "\xa4\xe2\x94\x80\t\r\x7f\x01"}}));
  Write(dir / "mouse_sgr", Chunks({{0, "\x1b[<0;10;5M"}, {4, "\x1b[<0;10;5m"}, {0, "\x1b[<0;10;5M"},
                                   {0, "\x1b[<32;90;30M"}}));
  // This mouse form sends each value plus 32: a space is button 0, ! is column or row 1, # is 3 (a
  // release), and FF reaches 223.
  Write(dir / "mouse_x10", Chunks({{0, "\x1b[M !!\x1b[M#!!"}, {9, "\x1b[M\xff\xff\xff"}}));
}

// Command line input: PWORD, then each argument after a 0 byte.
std::string CommandLine(const std::string& pword, const std::vector<std::string>& arguments) {
  std::string out = pword;
  // "pw" with -c and -d gives pw, 0, -c, 0, -d; without arguments PWORD stands alone. A 0 byte
  // inside an argument would split it in two.
  for (const std::string& a : arguments) out += '\0' + a;
  return out;
}

void CommandLineSeeds(const fs::path& dir) {
  Write(dir / "batch_encode", CommandLine("", {"-oNOTES.TXT", "-y*.WEX", "-psecret", "-c", "-xs"}));
  Write(dir / "pword_decode", CommandLine("\"from env\"", {"/yBOX/IN.WEX", "-e*", "-p", "-D", "-x0"}));
  Write(dir / "no_pword", CommandLine("\1", {"-p", "-vless", "/?"}));
  Write(dir / "errors", CommandLine("pw", {"-c", "-d", "-q", "plain"}));
  Write(dir / "long_options", CommandLine("", {"--force", "--password-fd=3", "-d", "--password-file=pw.txt",
                                               "--version"}));
}

// The password file's bytes as they are.
void PasswordFileSeeds(const fs::path& dir) {
  // The seeds differ in where the first line ends: at LF, at CR LF with more behind it, nowhere,
  // at the very first byte, and nowhere within 4100 bytes.
  Write(dir / "line", std::string("secret\n"));
  Write(dir / "crlf_and_more", std::string("gr\xc3\xbc\xc3\x9f Gott\r\nsecond line\n"));
  Write(dir / "no_line_end", std::string("\"quoted\" pass"));
  Write(dir / "empty_line", std::string("\nsecret\n"));
  Write(dir / "too_long", std::string(4100, 'p'));
}

}  // namespace

int main(int argc, char** argv) {
  wex::StartProgram();
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <corpus directory> <help source>\n");
    return 2;
  }
  const fs::path corpus = argv[1];
  DecodeRunSeeds(corpus / "decode_run");
  // Takes the corpus root because it fills two directories, help_compiler and help_file.
  HelpSeeds(corpus, argv[2]);
  KeyDecoderSeeds(corpus / "key_decoder");
  CommandLineSeeds(corpus / "command_line");
  PasswordFileSeeds(corpus / "password_file");
  SealedReaderSeeds(corpus / "sealed_reader");
  return 0;
}
