#pragma once
// Where the tests find the built programs and the sources: WEX_BIN_DIR and WEX_SOURCE_DIR
// as CTest gives them, else build/bin and the current directory.
#include <filesystem>
#include <string_view>

namespace wex::testing {

std::filesystem::path BuiltProgramsDir();
// A built program (wexpro, wexlite, wexlite87, visiondemo) or the help file.
std::filesystem::path BuiltProgram(std::string_view name);
std::filesystem::path SourceDir();

}  // namespace wex::testing
