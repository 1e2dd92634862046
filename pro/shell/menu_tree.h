#pragma once
// The menu tree of wexpro's menu bar and the one definition of its status line.
#include <vector>

#include "vision/menu.h"
#include "vision/status_line.h"

namespace wex {

// "~F~ile names", " Encr~y~pt/Decrypt", "  ~V~iew" and " ~H~elp " with their items, key
// texts, hot keys, commands and help contexts.
TMenu EncoderMenuTree();

// One definition for every help context with "~Alt-X~ Exit", "~F10~ Menu" and "~F1~ Help".
std::vector<TStatusDef> EncoderStatusDefs();

}  // namespace wex
