#pragma once
// Steps the decode run takes alike for both container formats: naming the output after the
// stored name, starting the output (asking before an existing file is replaced), and the
// end of a completed run.
#include <optional>
#include <string>

#include "engine/runs/byte_reader.h"
#include "engine/runs/byte_writer.h"
#include "engine/runs/run_context.h"
#include "engine/runs/run_outcome.h"
#include "engine/stored_name.h"

namespace wex {

// Where the decode run's bar begins: column 37 of row 14.
inline constexpr uint8_t kDecodeBarColumn = 37;
inline constexpr uint8_t kDecodeBarRow = 14;

// The output's name when the settings give none: the stored name (without any padding) as
// a file of the container's directory, never a stream, never cut.
struct OutputNaming {
  bool FilledIn = false;                   // DecryptedName was set from the stored name
  std::optional<StoredNamePath> Refused;   // the stored name gives no file, or too long a path
};
OutputNaming NameOutput(JobSettings& settings, std::string_view storedName);
// The message for a refused stored name: the open error, or the name that is too long.
void ReportRefusedName(RunShell& shell, const StoredNamePath& refused);

// The output's name as the run found it: whether a file stood there (and its overwrite was
// confirmed), and that entry, the only one the output may replace.
struct ConfirmedOutput {
  bool Replacing = false;
  std::optional<FileIdentity> Replaceable;
};

// Asks before an existing output is replaced, checks that it is not the container, and
// starts the output. False when the run ends there (after the shell's own message).
bool StartDecodedOutput(RunContext& context, ByteReader& reader, ByteWriter& writer,
                        ConfirmedOutput& confirmed);

// The output under its name in place of the confirmed entry alone; false, after the box
// that says so, when another file took the name (the output is then gone).
bool CommitDecoded(RunContext& context, ByteWriter& writer, const ConfirmedOutput& confirmed,
                   bool forceToDisk);

// A completed run: the output takes its name (forced to the disk first when it replaces a
// file or the container is erased), the container is erased when `erase`, and the finished
// box follows outside batch mode. kRefused when another file took the name (nothing is
// erased then), kNotErased or kEraseFailed when the erase refused or failed.
RunOutcome CompleteDecode(RunContext& context, ByteReader& reader, ByteWriter& writer,
                          const ConfirmedOutput& confirmed, bool erase);

}  // namespace wex
