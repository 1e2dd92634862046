/*
 * Fills the input and password pipes before the run, puts pipes in place of descriptors 0 and 1,
 * and afterwards restores them and drains the output. Everything happens in one process, so
 * whatever is written has to fit a pipe's buffer until it is read.
 */
#include "fuzz/checks/standard_stream_pipes.h"

#include <fcntl.h>
#include <unistd.h>

namespace wex::fuzz {
namespace {

constexpr int kWantedCapacity = 1 << 20;
// What every pipe holds at least.
constexpr int kPipeBuffer = 1 << 16;

// A pipe whose buffer holds `capacity` bytes (as much as the system gives), both ends
// closed on exec.
bool MakePipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  ::fcntl(ends[1], F_SETPIPE_SZ, kWantedCapacity);
  return true;
}

// A pipe that holds `bytes` and then ends: its reading end.
int FilledPipe(std::string_view bytes) {
  int ends[2];
  if (!MakePipe(ends)) return -1;
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop goes on with the remainder.
    const ssize_t n = ::write(ends[1], bytes.data(), bytes.size());
    if (n <= 0) break;
    bytes.remove_prefix(std::size_t(n));
  }
  ::close(ends[1]);
  return ends[0];
}

void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

std::size_t StandardStreamPipes::Capacity() {
  static const std::size_t capacity = [] {
    int ends[2];
    if (!MakePipe(ends)) return std::size_t{kPipeBuffer};
    // Asks for the size really granted, as the request in MakePipe may have been declined.
    const int size = ::fcntl(ends[1], F_GETPIPE_SZ);
    ::close(ends[0]);
    ::close(ends[1]);
    return std::size_t(size > 0 ? size : kPipeBuffer);
  }();
  return capacity;
}

StandardStreamPipes::StandardStreamPipes(std::string_view input, std::string_view passwordLine) {
  // The 3 keeps the saved copies clear of the standard descriptors 0 to 2.
  savedInput_ = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
  savedOutput_ = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
  password_ = FilledPipe(passwordLine);
  // Cut to the capacity because nobody reads yet: a write to a full pipe would wait forever.
  const int inputReader = FilledPipe(input.substr(0, Capacity()));
  int output[2] = {-1, -1};
  if (savedInput_ < 0 || savedOutput_ < 0 || password_ < 0 || inputReader < 0 || !MakePipe(output)) {
    ::close(inputReader);
    return;
  }
  ::dup2(inputReader, 0);
  ::dup2(output[1], 1);
  ::close(inputReader);
  ::close(output[1]);
  outputReader_ = output[0];
  ok_ = true;
}

std::string StandardStreamPipes::Finish() {
  std::string written;
  if (finished_) return written;
  // Later calls, the destructor's among them, return an empty string, so the first result must be
  // kept.
  finished_ = true;
  if (savedInput_ >= 0) ::dup2(savedInput_, 0);
  // Has to come before the reading: it closes the pipe's writing end at descriptor 1, without
  // which the read loop would wait for more instead of meeting the end.
  if (savedOutput_ >= 0) ::dup2(savedOutput_, 1);
  Close(savedInput_);
  Close(savedOutput_);
  if (outputReader_ >= 0) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(outputReader_, buffer, sizeof buffer)) > 0;)
      written.append(buffer, std::size_t(n));
  }
  Close(outputReader_);
  Close(password_);
  return written;
}

StandardStreamPipes::~StandardStreamPipes() { Finish(); }

}  // namespace wex::fuzz
