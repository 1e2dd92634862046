#pragma once
// Everything an encode or decode run works with. Each part exists once for the program;
// the shell owns them and builds this once.
#include "engine/cipher_state.h"
#include "engine/job_settings.h"
#include "engine/real/extended.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/file_system.h"
#include "engine/runs/run_counters.h"
#include "engine/runs/run_shell.h"
#include "engine/runs/source_eraser.h"
#include "engine/sealed/sealed_format.h"

namespace wex {

struct RunContext {
  JobSettings& Settings;
  CipherState<Extended>& Cipher;
  FileBuffer& ReadBuffer;
  FileBuffer& WriteBuffer;
  RunCounters& Counters;
  RunShell& Shell;
  FileSystem& Files;
  SourceEraser& Eraser;
  SealedKeyCosts KeyCosts = {};
};

}  // namespace wex
