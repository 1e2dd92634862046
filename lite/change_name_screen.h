#pragma once
// ChangeNameScreen: shows a title and the current name, and replaces the name by whatever
// is typed (an empty line empties it).
#include <string>
#include <string_view>

#include "platform/screen/crt.h"

namespace wex {

void ChangeNameScreen(Crt& crt, std::string_view title, std::string& name);

}  // namespace wex
