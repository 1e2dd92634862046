/*
 * Keeps a small table of unfinished files and unlinks those still marked when the program ends.
 * AddPendingFile fills a free slot, ForgetPendingFile only clears its mark, and
 * RemovePendingFiles, which the first registration also hooks to normal exit, goes through the
 * marked slots.
 */
#include "platform/os/pending_removal.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/os/exit_signals.h"

namespace wex {

namespace {

struct PendingSlot {
  // NAME_MAX bytes and the closing zero; AddPendingFile refuses a longer name before it copies.
  char name[NAME_MAX + 1];
  int directoryFd;
  volatile sig_atomic_t used;
};

// A run has one output at a time; a few more slots leave room.
PendingSlot gSlots[4];
bool gAtExitInstalled = false;

}  // namespace

int AddPendingFile(int directoryFd, std::string_view utf8Name) {
  if (directoryFd < 0 || utf8Name.empty() || utf8Name.size() > NAME_MAX ||
      utf8Name.find('/') != std::string_view::npos)
    return -1;
  if (!gAtExitInstalled) {
    std::atexit(RemovePendingFiles);
    gAtExitInstalled = true;
  }
  InstallExitSignalHandlers();
  for (int i = 0; i < int(std::size(gSlots)); ++i) {
    PendingSlot& slot = gSlots[i];
    if (slot.used) continue;
    std::memcpy(slot.name, utf8Name.data(), utf8Name.size());
    slot.name[utf8Name.size()] = '\0';
    slot.directoryFd = directoryFd;
    slot.used = 1;  // only now may a handler see it
    return i;
  }
  return -1;
}

void ForgetPendingFile(int slot) {
  if (slot >= 0 && slot < int(std::size(gSlots))) gSlots[slot].used = 0;
}

void RemovePendingFiles() {
  for (PendingSlot& slot : gSlots) {
    if (!slot.used) continue;
    // Cleared before the unlink, so that a second run, such as the one at exit, skips this slot.
    slot.used = 0;
    ::unlinkat(slot.directoryFd, slot.name, 0);
  }
}

}  // namespace wex
