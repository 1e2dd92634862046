#pragma once
// JobSettings: everything the shell hands to the engine for the whole program run. Texts are
// code page 437 strings of at most kMaxTextLength characters.
#include <cstddef>
#include <cstdint>
#include <string>

namespace wex {

inline constexpr std::size_t kMaxTextLength = 255;

enum EraseMethodCode : int { kEraseOnly = 0, kEraseZeroFill = 1, kEraseDod = 2 };
enum CommandCode : int { kCommandNone = 0, kCommandEncode = 1, kCommandDecode = 2 };

// The container an encode run writes: sealed (an Argon2id key and an authenticated stream),
// or the Wexil 2.1 container of the program's own cipher. Decode runs read both.
enum class ContainerFormat { kSealed, kWexil21 };

struct JobSettings {
  std::string OriginalName = "WEXILED!.TXT";
  std::string EncryptedName = "WEXILED!.WEX";
  std::string DecryptedName;  // empty: the decode run uses the name stored in the container
  std::string ViewerName = "QUIXVU.COM";
  bool ViewerNamed = false;  // -v or the viewer chooser named ViewerName; else the default viewer
  std::string Password;
  bool PasswordSet = false;  // SetupKey has run on Password
  bool HighSecurity = false;
  bool EraseSource = false;
  int EraseMethod = kEraseOnly;
  int Command = kCommandNone;
  int64_t CommandCount = 0;  // number of -c/-d options; nonzero means batch mode
  bool Aborted = false;      // ESC was pressed during a run
  ContainerFormat Format = ContainerFormat::kSealed;  // what the next encode run writes
};

}  // namespace wex
