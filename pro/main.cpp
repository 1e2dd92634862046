// wexpro, the full-screen edition.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/coprocessor.h"
#include "engine/job_settings.h"
#include "platform/console/console_writer.h"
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
  return wex::WexproEntry(argc, argv, LookUpEnvironment, wex::DetectCoprocessor, console, settings);
}
