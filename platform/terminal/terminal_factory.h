#pragma once
// Makes the real terminal backend for the program's one screen buffer.
#include <memory>
#include <string>

#include "platform/screen/video_buffer.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/terminal_options.h"

namespace wex {

// The terminal backend on the standard input and output, or nullptr when there is no
// usable terminal; `error` then holds one line that says why.
std::unique_ptr<Backend> MakeTerminalBackend(const VideoBuffer& screen, std::string& error,
                                             TerminalOptions options = {});

}  // namespace wex
