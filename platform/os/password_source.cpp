/*
 * Takes a password from the first line of a file or descriptor and overwrites the working buffer
 * afterwards. ReadPasswordFromFile opens the path and passes the descriptor to
 * ReadPasswordFromDescriptor, which collects the bytes, has FirstPasswordLine cut and judge them,
 * and copies the line out only when it is complete and not empty. That line is a view into the
 * collected bytes, so the copy has to come before the wipe.
 */
#include "platform/os/password_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wex {

namespace {

void Wipe(std::string& bytes) {
  // Volatile, because the compiler could otherwise drop stores into a buffer that is emptied right
  // after.
  volatile char* p = bytes.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
  bytes.clear();
}

// One more byte than the limit tells a line that is too long.
int ReadUpToLineEnd(int descriptor, std::string& bytes) {
  // Reserved in full, so that push_back does not move the buffer and leave an unwiped copy of the
  // password in freed memory.
  bytes.reserve(kPasswordLineLimit + 1);
  while (bytes.size() <= kPasswordLineLimit) {
    char c = 0;
    const ssize_t got = ::read(descriptor, &c, 1);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    bytes.push_back(c);
    c = 0;
    if (bytes.back() == '\n') break;
  }
  return 0;
}

}  // namespace

std::string_view FirstPasswordLine(std::string_view bytes, bool& complete) {
  std::size_t end = bytes.find('\n');
  const bool hasLineEnd = end != std::string_view::npos;
  if (!hasLineEnd) end = bytes.size();
  // A "\r" counts towards the limit: 4095 characters and "\r\n" pass, 4096 characters and "\r\n"
  // are too long.
  complete = end <= kPasswordLineLimit && (hasLineEnd || bytes.size() <= kPasswordLineLimit);
  if (end > kPasswordLineLimit) end = kPasswordLineLimit;
  std::string_view line = bytes.substr(0, end);
  // Without a line end after it, a final "\r" stays part of the password.
  if (hasLineEnd && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

int ReadPasswordFromDescriptor(int descriptor, std::string& password) {
  std::string bytes;
  const int error = ReadUpToLineEnd(descriptor, bytes);
  int result = error;
  if (error == 0) {
    bool complete = false;
    const std::string_view line = FirstPasswordLine(bytes, complete);
    if (!complete)
      result = kPasswordLineTooLong;
    else if (line.empty())
      result = kPasswordLineEmpty;
    else
      password.assign(line);
  }
  Wipe(bytes);
  return result;
}

int ReadPasswordFromFile(std::string_view path, std::string& password) {
  const std::string name(path);
  int descriptor;
  do {
    descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return errno;
  const int result = ReadPasswordFromDescriptor(descriptor, password);
  ::close(descriptor);
  return result;
}

std::string PasswordReadReason(int result) {
  switch (result) {
    case kPasswordLineEmpty:
      return "the password is empty";
    case kPasswordLineTooLong:
      return "the first line is too long";
    default:
      return std::strerror(result);
  }
}

}  // namespace wex
