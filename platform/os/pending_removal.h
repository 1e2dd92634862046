#pragma once
// Files that must not outlive the program: a run's unfinished output, where it has a name,
// is registered here while it is written, and removed by whatever ends the program early
// (a handled signal, exit after an input/output failure, an abort). A file is known by its
// directory's open descriptor and its name there, so that it is found even when the
// directory is renamed or moved meanwhile. Registration and removal use only plain memory
// and unlinkat, so RemovePendingFiles may run in a signal handler.
#include <string_view>

namespace wex {

// Registers the file `utf8Name` (one name, without "/") of the directory open on
// `directoryFd`, which must stay open until the file is forgotten. Gives a slot for
// ForgetPendingFile, or -1 when every slot is taken or the name is too long (the file is
// then not removed early).
int AddPendingFile(int directoryFd, std::string_view utf8Name);
// The file is finished or gone: it is no longer removed.
void ForgetPendingFile(int slot);
// Removes every registered file now. Async-signal-safe.
void RemovePendingFiles();

}  // namespace wex
