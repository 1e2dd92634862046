/*
 * Runs one command line through the program's entry inside a scratch directory and judges it by
 * comparing directory snapshots. The input bytes are split into settings, container, PWORD and
 * arguments; the arguments are rewritten so their names stay inside, and the pipes take over the
 * standard streams. Snapshots of the run's directory and its surroundings are taken before the
 * entry runs and again after the pipes are finished. The parsed settings outlive the call, because
 * the checks need them to tell which file was the source, whether erasing was asked for and where
 * output was meant to go.
 */
#include "fuzz/checks/headless_batch_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "engine/coprocessor.h"
#include "engine/job_settings.h"
#include "fuzz/checks/fuzz_input.h"
#include "fuzz/checks/fuzzed_key_cost.h"
#include "fuzz/checks/scratch_directory.h"
#include "fuzz/checks/standard_stream_pipes.h"
#include "platform/console/console_writer.h"
#include "platform/text/cp437.h"
#include "pro/headless/headless_batch.h"
#include "pro/wexpro_entry.h"

namespace wex::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPasswordLine = "secret\n";
constexpr std::string_view kTemporaryPrefix = ".wexil-";
// Indexed by bits 1 and 2 of the settings byte. The null pointer means the question gets no
// answer, which is not the same as an empty answer.
constexpr const char* kAskedPasswords[4] = {nullptr, "secret", "wrong", ""};
// The exit codes after which a run may have changed its directory: success, an altered
// container's output kept, a failure of the erase after the output was made.
constexpr int kExitOk = 0;
constexpr int kExitAltered = 9;
// Unlike the codes around it, this one permits no change in the directory.
constexpr int kExitWrongPassword = 8;
constexpr int kExitOtherIoFailure = 102;

// A name of the command line kept inside the current directory.
std::string Inside(std::string name) {
  while (!name.empty() && name.front() == '/') name.erase(0, 1);
  // Each pass turns the second dot of a pair into "_", so "../x" becomes "._/x" and "...." becomes
  // "._._". Every pass removes a dot, so the loop ends.
  for (std::size_t at; (at = name.find("..")) != std::string::npos;) name[at + 1] = '_';
  return name;
}

// The command line with its names kept inside and --password-fd reading the pipe.
std::string Guarded(std::string argument, int passwordDescriptor) {
  // Any descriptor but 0 is replaced by the pipe's, so a number from the input can't reach some
  // other descriptor open in the fuzzing process.
  constexpr std::string_view kFd = "--password-fd=", kFile = "--password-file=";
  if (argument.starts_with(kFd))
    return argument.substr(kFd.size()) == "0"
               ? argument
               : std::string(kFd) + std::to_string(passwordDescriptor);
  if (argument.starts_with(kFile))
    return std::string(kFile) + Inside(argument.substr(kFile.size()));
  // These option letters carry a name directly behind them: "-o/../x" keeps its "-o" and becomes
  // "-o._/x".
  if (argument.size() >= 2 && (argument[0] == '-' || argument[0] == '/') &&
      std::string_view("oOyYeEvV").find(argument[1]) != std::string_view::npos)
    return argument.substr(0, 2) + Inside(argument.substr(2));
  return argument;
}

// The path below the run's directory that a name of the settings (code page 437) denotes.
std::string EntryOf(const std::string& cp437Name) {
  // Normalising makes "./NOTES.TXT" equal to the snapshot's key "NOTES.TXT". It works on the text
  // alone and follows no links.
  return fs::path(Cp437ToUtf8(cp437Name)).lexically_normal().string();
}

// A run's temporary output is ".wexil-" and six letters or digits.
bool IsTemporaryName(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  if (name.size() != kTemporaryPrefix.size() + 6) return false;
  // The cast matters: isalnum is undefined for negative char values, which names with bytes above
  // 127 can give.
  return std::all_of(name.begin() + std::ptrdiff_t(kTemporaryPrefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A name the user gave may look like a temporary file's.
bool NamedByTheCommandLine(const JobSettings& s, const std::string& path) {
  // All three names are compared whatever the command, as any of them may have come from the user.
  for (const std::string* name : {&s.OriginalName, &s.EncryptedName, &s.DecryptedName})
    if (!name->empty() && EntryOf(*name) == path) return true;
  return false;
}

TreeSnapshot OutsideTheRun() {
  TreeSnapshot snapshot = SnapshotTree(ScratchDirectory::Parent());
  // The slash in "run/" keeps a sibling such as "runner" in the snapshot; only the run's own
  // directory and what lies below it are dropped.
  std::erase_if(snapshot, [](const auto& entry) {
    return entry.first == "run" || entry.first.starts_with("run/");
  });
  return snapshot;
}

void MakeRunFiles(const ScratchDirectory& run, uint8_t settings, std::span<const uint8_t> box) {
  run.Write("NOTES.TXT", "Notes to be kept secret.\n");
  run.Write("BOX.WEX", AsText(box));
  run.Write("pw.txt", kPasswordLine);
  if (settings & 8) run.Write("OUT.TXT", "an existing output");
  // The target is relative to the link's own directory, so it lies beside the run's directory,
  // where a write through the link shows up in the OutsideTheRun comparison.
  if (settings & 16) fs::create_symlink("../outside/TARGET.TXT", run.path() / "LINK.TXT");
  if (settings & 32) run.Write("-", "a file named -");
  if (settings & 64) {
    fs::create_directory(run.path() / "sub");
    run.Write("sub/IN.TXT", "in a directory below");
  }
}

// A file of the directory made or changed by the run, other than `source`.
bool MadeOrChanged(const TreeSnapshot& before, const TreeSnapshot& after, const std::string& source) {
  // Only files count, not directories or links, and a removed file is no output. The count test
  // comes first because at() throws for a name that is new.
  for (const auto& [name, entry] : after)
    if (name != source && entry.starts_with("f") && (!before.count(name) || before.at(name) != entry))
      return true;
  return false;
}

// The exit code rules hold for any command line, so they come before the return for a run without
// a command. A wrong password that changed the directory is reported by both of them.
void CheckRun(const HeadlessBatchResult& r, const JobSettings& s, const TreeSnapshot& before,
              const TreeSnapshot& after, std::vector<std::string>& v) {
  const int code = r.ExitCode;
  if (code == kExitWrongPassword && (after != before || !r.Output.empty()))
    v.push_back("a wrong password changed the directory or wrote to standard output");
  if (code != kExitOk && code != kExitAltered && code != kExitOtherIoFailure && after != before)
    v.push_back("a run that ended with " + std::to_string(code) + " changed the directory");
  if (s.Command == kCommandNone) return;
  const bool encode = s.Command == kCommandEncode;
  if (!r.Output.empty() && (encode ? s.EncryptedName : s.DecryptedName) != "-")
    v.push_back("bytes on standard output, which the command line did not name as the output");
  const std::string& source = encode ? s.OriginalName : s.EncryptedName;
  // "-" stands for standard input here, so there is no source file to follow.
  if (source == "-") return;
  const std::string sourceEntry = EntryOf(source);
  const auto was = before.find(sourceEntry), now = after.find(sourceEntry);
  // Past this line the source existed before the run and has since changed or gone.
  if (was == before.end() || (now != after.end() && now->second == was->second)) return;
  // Exit code 9 is missing on purpose from the codes that excuse a lost source: a container found
  // altered must survive even when erasing was asked for.
  if (!s.EraseSource || (code != kExitOk && code != kExitOtherIoFailure))
    v.push_back("the file the run read changed or went without an erase: " + source);
  else if (!MadeOrChanged(before, after, sourceEntry))
    v.push_back("the file the run read was erased, but no output is in the directory: " + source);
}

}  // namespace

HeadlessBatchResult CheckHeadlessBatch(std::span<const uint8_t> bytes) {
  FuzzInput input(bytes);
  const uint8_t settings = input.Byte();
  std::size_t length = input.Byte();
  length |= std::size_t{input.Byte()} << 8;
  const std::span<const uint8_t> rest = input.Rest();
  // A length larger than what is left is cut to it, so every input is usable.
  const std::span<const uint8_t> box = rest.first(std::min(length, rest.size()));
  const std::vector<std::string> parts = ZeroSeparatedParts(AsText(rest.subspan(box.size())));
  // There is always at least one part, so parts[0] exists. An empty first part is a PWORD that is
  // set but empty; only a leading byte 1 means it is not set.
  const std::optional<std::string> pword =
      !parts[0].empty() && parts[0][0] == '\1' ? std::nullopt : std::optional(parts[0]);

  HeadlessBatchResult result;
  std::vector<std::string>& v = result.Violations;
  // Leaves before anything is created, with ExitCode still -1 and no violations.
  if (CostlyToOpen(box)) return result;
  const TreeSnapshot outsideBefore = OutsideTheRun();
  ScratchDirectory run;
  MakeRunFiles(run, settings, box);
  const TreeSnapshot before = SnapshotTree(run.path());

  StandardStreamPipes pipes((settings & 1) ? AsText(box) : std::string_view(), kPasswordLine);
  if (!pipes.ok()) {
    v.push_back("the pipes of standard input and output could not be made");
    return result;
  }
  std::vector<std::string> arguments = {"wexpro"};
  for (std::size_t i = 1; i < parts.size(); ++i)
    arguments.push_back(Guarded(parts[i], pipes.passwordDescriptor()));
  std::vector<char*> argv;
  // The pointers refer to the strings in `arguments`, which must not grow or change from here on.
  // The closing null is not counted in the argc passed below.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const char* asked = kAskedPasswords[(settings >> 1) & 3];
  const PasswordQuestion ask = [asked](bool) -> std::optional<std::string> {
    if (asked == nullptr) return std::nullopt;
    return std::string(asked);
  };
  // Both writers append to result.Errors, so result.Output holds only what came through the
  // standard output pipe.
  ConsoleWriter output(result.Errors, false);  // the entry's own lines: usage, banner
  ConsoleWriter errors(result.Errors, false, "wexpro: ");
  JobSettings s;
  result.ExitCode = WexproEntry(
      int(argv.size() - 1), argv.data(),
      [&pword](const char* name) -> std::optional<std::string> {
        return std::string_view(name) == "PWORD" ? pword : std::nullopt;
      },
      DetectCoprocessor, EntryConsole{output, errors, /*TerminalAttached=*/false}, s,
      [&](JobSettings& parsed, const StartOptions& options) {
        // The windowed program is not started, only noted.
        if (!options.Headless) {
          result.Windowed = true;
          return 0;
        }
        return RunHeadlessBatch(parsed, options.Force, errors, ask, kFuzzedSealingCosts);
      });
  result.Output = pipes.Finish();
  run.Leave();

  const TreeSnapshot after = SnapshotTree(run.path());
  if (OutsideTheRun() != outsideBefore) v.push_back("something outside the run's directory changed");
  // An output the user chose to call ".wexil-abc123" is not a leftover, nor is a file that was
  // there before.
  for (const std::string& name : EntriesStartingWith(run.path(), kTemporaryPrefix))
    if (IsTemporaryName(name) && !before.count(name) && !NamedByTheCommandLine(s, name))
      v.push_back("a temporary file was left: " + name);
  CheckRun(result, s, before, after, v);
  return result;
}

// Builds what CheckHeadlessBatch takes apart. The container may have at most 65535 bytes, as its
// length is stored in two; neither the PWORD nor an argument may contain a 0 byte, which would
// split it.
std::vector<uint8_t> HeadlessBatchInput(uint8_t settings, const std::vector<uint8_t>& container,
                                        std::string_view pword,
                                        const std::vector<std::string>& arguments) {
  std::vector<uint8_t> out;
  out.reserve(3 + container.size() + pword.size());
  for (const uint8_t b : {settings, uint8_t(container.size()), uint8_t(container.size() >> 8)})
    out.push_back(b);
  out.insert(out.end(), container.begin(), container.end());
  out.insert(out.end(), pword.begin(), pword.end());
  for (const std::string& argument : arguments) {
    out.push_back(0);
    out.insert(out.end(), argument.begin(), argument.end());
  }
  return out;
}

}  // namespace wex::fuzz
