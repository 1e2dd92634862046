/*
 * Passes both values on unchanged; RuntimeErrorExit must not return.
 */
#include "pro/shell/fatal_exit.h"

#include "platform/terminal/runtime_exit.h"

namespace wex {

void EndAfterIoFailure(int code, std::string_view cp437Line) {
  RuntimeErrorExit(code, cp437Line);
}

}  // namespace wex
