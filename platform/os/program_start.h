#pragma once
// What every program of the system does first, before it opens anything.
namespace wex {

// Makes sure that descriptors 0, 1 and 2 are open: each one found closed is opened on
// /dev/null (standard input for reading, the others for writing), so that no file the
// program opens later can take one of their numbers and receive the program's output or
// messages. Where even /dev/null cannot be opened, a descriptor of the root directory that
// can neither be read nor written holds the number instead.
//
// Also ignores SIGPIPE and SIGXFSZ: a write to a reader that has gone (standard error into
// a closed pipe) or beyond the size limit for files then fails with its error number
// (EPIPE, EFBIG), which the program reports (or, on standard error, passes over), instead
// of ending the program before its clean-up. Programs started later get both back at
// their default.
void StartProgram();

}  // namespace wex
