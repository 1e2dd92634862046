/*
 * Works out the expected first line directly from the input, then holds two readers to it:
 * ReadPasswordFromFile on a real file with the same bytes, and FirstPasswordLine on the bytes in
 * memory.
 */
#include "fuzz/checks/password_file_check.h"

#include <filesystem>
#include <fstream>

#include "fuzz/checks/fuzz_input.h"
#include "fuzz/checks/scratch_directory.h"
#include "platform/os/password_source.h"

namespace wex::fuzz {
namespace {

// One file for the whole process, rewritten for every input, in the process's scratch
// parent (which goes with it).
class PasswordFile {
 public:
  PasswordFile() : path_(ScratchDirectory::Parent() / "password") {}
  std::string Write(std::string_view bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is returned. Binary mode keeps line ends as they are, and truncation removes
    // the rest of a longer earlier input.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    return path_.string();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::vector<std::string> CheckPasswordFile(std::span<const uint8_t> input) {
  std::vector<std::string> v;
  static PasswordFile file;
  const std::string_view bytes = AsText(input);

  // What the first line is, worked out apart from the reader.
  const std::size_t lineEnd = bytes.find('\n');
  // Measured before the "\r" is removed, so that byte counts towards the limit.
  const std::size_t length = lineEnd == std::string_view::npos ? bytes.size() : lineEnd;
  std::string line(bytes.substr(0, length));
  // "ab\r\n" gives "ab", but "ab\r" at the end of the input keeps its "\r", as no "\n" follows.
  // "\r\n" becomes an empty line.
  if (lineEnd != std::string_view::npos && !line.empty() && line.back() == '\r') line.pop_back();
  const int expected = length > kPasswordLineLimit ? int(kPasswordLineTooLong)
                       : line.empty()              ? int(kPasswordLineEmpty)
                                                   : 0;

  // A marker that shows whether a refused read touched the password.
  std::string password = "unchanged";
  const int result = ReadPasswordFromFile(file.Write(bytes), password);
  if (result != expected)
    v.push_back("the result " + std::to_string(result) + " in place of " + std::to_string(expected));
  if (result == 0 && password != line) v.push_back("a password other than the first line");
  if (result != 0 && password != "unchanged") v.push_back("a refused password was set");
  if (result != 0 && PasswordReadReason(result).empty()) v.push_back("a refusal without its reason");

  bool complete = false;
  const std::string_view split = FirstPasswordLine(bytes, complete);
  // Complete must be true exactly when the line fits the limit, even if it is empty or the input
  // ends without a "\n".
  if (complete != (length <= kPasswordLineLimit)) v.push_back("a line end looked for beyond the limit");
  if (complete && split != line) v.push_back("the first line split in memory otherwise");
  return v;
}

}  // namespace wex::fuzz
