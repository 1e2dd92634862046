/*
 * Opens a help file, hands it to a new window and runs that modally.
 */
#include "vision/help_view/run_help_window.h"

#include <memory>

#include "vision/help_view/help_window.h"
#include "vision/program.h"

namespace wex {

bool RunHelpWindow(const std::string& helpFilePath, uint16_t context) {
  if (Application == nullptr) return false;
  auto file = std::make_unique<THelpFile>(OpenHelpFile(helpFilePath));
  if (!file->IsOpen()) return false;
  auto window = std::make_unique<THelpWindow>(std::move(file), context);
  // The window stays owned here and is destroyed when this function returns.
  Application->ExecView(window.get());
  return true;
}

}  // namespace wex
