#pragma once
// Everything the text edition keeps for the whole program run: its edition, the text
// screen, the file and process services, the one JobSettings record and the two progress
// counters. The cipher state lives beside it, in the runs of the build's real type.
#include <chrono>
#include <cstddef>
#include <string>

#include "engine/job_settings.h"
#include "engine/sealed/sealed_format.h"
#include "lite/edition.h"
#include "lite/lite_system.h"
#include "platform/screen/crt.h"

namespace wex {

// The longest file name the text edition keeps: every name typed fits; a longer one that a
// run would make is refused, never cut.
inline constexpr std::size_t kLiteNameLength = 127;
static_assert(Crt::kMaxLineInput <= kLiteNameLength);

// The activity indicator's state; both start at 0 and live as long as the program.
struct ProgressCounters {
  int ByteCount = 0;   // 0..250
  int ColumnStep = 0;  // 0..14
  int Row = 15;        // the row it steps along: beside "Encoding ..." or "Decoding ..." 
  // When a step was last shown on the terminal: steps come far faster than a terminal can
  // show them, so they are shown at most every kProgressShowInterval.
  std::chrono::steady_clock::time_point LastShown{};
};
inline constexpr std::chrono::milliseconds kProgressShowInterval{40};

struct LiteSession {
  LiteSession(const Edition& edition, Crt& crt, LiteSystem& system)
      : edition(edition), crt(crt), system(system) {
    settings.EncryptedName = std::string(edition.DefaultEncryptedName);
  }

  const Edition& edition;
  Crt& crt;
  LiteSystem& system;
  JobSettings settings;  // OriginalName starts as "WEXILED!.TXT"
  ProgressCounters progress;
  SealedKeyCosts keyCosts;  // of new sealed containers
};

// The encode and decode runs, in the build's real arithmetic; the main screen starts them.
class LiteRuns {
 public:
  virtual void EncodeScreen() = 0;
  virtual void DecodeScreen() = 0;

 protected:
  ~LiteRuns() = default;
};

}  // namespace wex
