#include "platform/terminal/stop_here.h"

#include <signal.h>

namespace wex {

void StopHereUntilContinued() {
  struct sigaction own {};
  ::sigaction(SIGTSTP, nullptr, &own);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);  // held while the handler runs
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stops here until SIGCONT
  ::sigaction(SIGTSTP, &own, nullptr);
}

}  // namespace wex
