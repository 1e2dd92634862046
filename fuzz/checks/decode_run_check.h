#pragma once
// One decode run on a container that came from outside, with everything else fixed: the key
// of a known password, an in-memory file system holding the container in its directory and
// bystander files elsewhere, and a shell whose answers, settings and key presses are chosen
// by the input's first bytes. Returns what went wrong; an empty list means the run kept to
// its rules:
// - no name outside the container's directory is created, deleted or renamed, and no file
//   outside it changes;
// - the container itself never changes, and only it is ever erased, after a completed run;
// - no output, committed or not, grows larger than the container;
// - a refused run or a wrong password leaves every file as it was; an aborted run leaves
//   under the output name what was there before; a completed run leaves exactly the body;
// - the bar cells stay inside the decoding window's bar, drawn only while it is shown;
// - no input/output failure, as the memory files never fail.
//
// Input: two bytes of answers (one bit per question, Yes/OK or Cancel/No), one byte of
// settings (erase, batch, an output name given, that name existing already, the erase
// method, the container a stream and how much one read of it gives), one byte for the key
// press (at which bar cell, ESC or another key), then the container's bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/runs/run_outcome.h"

namespace wex::fuzz {

inline constexpr const char* kFuzzPassword = "secret";
inline constexpr const char* kContainerName = "box/IN.WEX";

struct DecodeRunResult {
  RunOutcome Outcome = RunOutcome::kRefused;
  std::vector<std::string> Violations;
};

DecodeRunResult CheckDecodeRun(std::span<const uint8_t> input);

}  // namespace wex::fuzz
