// wexpro, the full-screen edition.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/coprocessor.h"
#include "engine/job_settings.h"
#include "platform/console/console_writer.h"
#include "pro/shell/encoder_session.h"
#include "pro/wexpro_entry.h"

namespace {

std::optional<std::string> LookUpEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  wex::JobSettings settings;
  wex::ConsoleWriter console;
  const std::string programPath = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  return wex::WexproEntry(argc, argv, LookUpEnvironment, wex::DetectCoprocessor, console, settings,
                          [&](wex::JobSettings& parsed) {
                            return wex::RunEncoderProgram(parsed, console, programPath);
                          });
}
