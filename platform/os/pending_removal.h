#pragma once
// Files that must not outlive the program: a run's unfinished output is registered here
// while it is written, and removed by whatever ends the program early (a handled signal,
// exit after an input/output failure, an abort). Registration and removal use only plain
// memory and unlink, so RemovePendingFiles may run in a signal handler.
#include <string_view>

namespace wex {

// Registers a file by its system (UTF-8) name; gives a slot for ForgetPendingFile, or -1
// when every slot is taken or the name is too long (the file is then not removed early).
int AddPendingFile(std::string_view utf8Name);
// The file is finished or gone: it is no longer removed.
void ForgetPendingFile(int slot);
// Removes every registered file now. Async-signal-safe.
void RemovePendingFiles();

}  // namespace wex
