#include "platform/os/pending_removal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/os/exit_signals.h"

namespace wex {

namespace {

struct PendingSlot {
  char name[PATH_MAX];
  volatile sig_atomic_t used;
};

// A run has one output at a time; a few more slots leave room.
PendingSlot gSlots[4];
bool gAtExitInstalled = false;

}  // namespace

int AddPendingFile(std::string_view utf8Name) {
  if (utf8Name.empty() || utf8Name.size() >= PATH_MAX) return -1;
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
    slot.used = 0;
    ::unlink(slot.name);
  }
}

}  // namespace wex
