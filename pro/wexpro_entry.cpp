#include "pro/wexpro_entry.h"

#include <string_view>
#include <vector>

#include "engine/secure_wipe.h"
#include "platform/text/cp437.h"
#include "pro/argument_wipe.h"
#include "pro/command_line.h"
#include "pro/console_texts.h"
#include "pro/exit_codes.h"
#include "pro/star_names.h"

namespace wex {
namespace {

std::vector<std::string> Cp437Parameters(int argc, char** argv) {
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    for (const std::string_view parameter : SplitParameters(argv[i]))
      parameters.push_back(Utf8ToCp437(parameter));
  }
  return parameters;
}

void Wipe(std::string& text) {
  SecureFill(text.data(), text.size(), 0);
}

}  // namespace

int WexproEntry(int argc, char** argv, const EnvironmentLookup& environment,
                CoprocessorDetector detectCoprocessor, ConsoleWriter& console,
                JobSettings& settings, const ApplicationRunner& runApplication) {
  if (detectCoprocessor() == 0) {
    console.WriteLine("Numeric co-processor required");
    return kExitNoCoprocessor;
  }
  WriteBanner(console);

  std::vector<std::string> parameters = Cp437Parameters(argc, argv);
  std::string pword = Utf8ToCp437(environment("PWORD").value_or(""));
  const ParseResult parsed = ParseCommandLine(parameters, pword, settings);
  WipePasswordArguments(argc, argv);
  for (std::string& parameter : parameters) Wipe(parameter);
  Wipe(pword);

  switch (parsed.Status) {
    case ParseStatus::kProceed:
      break;
    case ParseStatus::kShowUsage:
      return ShowUsage(console, ProgramFileName(argc > 0 && argv[0] ? Utf8ToCp437(argv[0]) : ""));
    default:
      console.WriteLine(parsed.Message);
      return ExitCodeOf(parsed.Status);
  }
  DeriveStarNames(settings);
  return runApplication ? runApplication(settings) : int(kExitOk);
}

}  // namespace wex
