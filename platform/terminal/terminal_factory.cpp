/*
 * Builds the terminal backend and turns its ok and error state into a pointer or a message, so a
 * failed backend is destroyed here.
 */
#include "platform/terminal/terminal_factory.h"

#include "platform/terminal/ncurses_backend.h"

namespace wex {

std::unique_ptr<Backend> MakeTerminalBackend(const VideoBuffer& screen, std::string& error,
                                             TerminalOptions options) {
  auto backend = std::make_unique<NcursesBackend>(screen, options);
  if (!backend->ok()) {
    error = backend->error();
    return nullptr;
  }
  error.clear();
  return backend;
}

}  // namespace wex
