#pragma once
// Standard input and output of this process taken over by pipes for one run in-process, as
// a shell gives them to the program: the input holds the given bytes and then ends, and
// what the run writes to the output is kept. A third pipe holds a password line for
// --password-fd. Each pipe is made large enough to hold all its bytes, so that the run
// never waits for a reader or a writer; Capacity() tells how much that is.
#include <cstddef>
#include <string>
#include <string_view>

namespace wex::fuzz {

class StandardStreamPipes {
 public:
  // The most any of the pipes holds.
  static std::size_t Capacity();

  StandardStreamPipes(std::string_view input, std::string_view passwordLine);
  ~StandardStreamPipes();
  StandardStreamPipes(const StandardStreamPipes&) = delete;
  StandardStreamPipes& operator=(const StandardStreamPipes&) = delete;

  // False when the pipes could not be made (the run must not go on).
  bool ok() const { return ok_; }
  // The descriptor to read the password line from.
  int passwordDescriptor() const { return password_; }
  // Gives standard input and output back and returns what the run wrote to the output.
  std::string Finish();

 private:
  int savedInput_ = -1;
  int savedOutput_ = -1;
  int outputReader_ = -1;
  int password_ = -1;
  bool ok_ = false;
  bool finished_ = false;
};

}  // namespace wex::fuzz
