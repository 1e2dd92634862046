/*
 * Loads the whole source into memory, compiles it and prints the messages whether or not it
 * compiled, then stores the bytes. A failing step ends the run at once, so the output path is not
 * touched before compilation has succeeded.
 */
#include "tools/help_compiler_main.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/help_compiler.h"

namespace wex {
namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  // The error_code overload reports a missing path as false instead of throwing. Directories are
  // turned away here because some platforms let a stream open one.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk shows in the stream state before the
    // rename; the destructor would drop that error.
    if (out) out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace

int RunHelpCompiler(const std::vector<std::string>& args, std::ostream& err) {
  if (args.empty() || args.size() > 2) {
    err << "Usage: wexhc <help source> [<help file>]\n";
    return 2;
  }
  const std::string& source_name = args[0];
  // With one argument, "docs/app.txt" gives "docs/app.hlp".
  const std::string help_name =
      args.size() > 1 ? args[1]
                      : std::filesystem::path(source_name).replace_extension(".hlp").string();

  std::string source;
  if (!ReadWholeFile(source_name, source)) {
    err << "Error: cannot read the help source \"" << source_name << "\"\n";
    return 1;
  }
  HelpCompileResult result = CompileHelpSource(source, source_name);
  for (const std::string& m : result.Messages) err << m << '\n';
  if (!result.Ok) return 1;
  if (!WriteWholeFile(help_name, result.HelpFile)) {
    err << "Error: cannot write the help file \"" << help_name << "\"\n";
    return 1;
  }
  return 0;
}

}  // namespace wex
