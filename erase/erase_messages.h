#pragma once
// What the erase tells the user: why it left a file as it was (a warning box with OK, in
// the standard size) and which step of it failed and why (an error box with OK, wide
// enough for a long name). Character 13 ("\r") starts a new line; a box
// shown as one line (without a screen) reads as a sentence.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/runs/run_shell.h"
#include "engine/runs/source_eraser.h"

namespace wex {

// Why an erase was refused: the original file of an encode run, the encoded file of a
// decode run.
inline constexpr std::string_view kOriginalChangedText =
    " The original file changed during\r the run; it was not erased.";
inline constexpr std::string_view kOriginalLinkText =
    " The original file is a symbolic\r link; it was not erased.";
inline constexpr std::string_view kOriginalHardLinkText =
    " The original file has other names\r (hard links); it was not erased.";
inline constexpr std::string_view kContainerChangedText =
    " The encoded file changed during\r the run; it was not erased.";
inline constexpr std::string_view kContainerLinkText =
    " The encoded file is a symbolic\r link; it was not erased.";
inline constexpr std::string_view kContainerHardLinkText =
    " The encoded file has other names\r (hard links); it was not erased.";
inline constexpr uint16_t kEraseRefusedOptions = RunShell::mfWarning | RunShell::mfOKButton;

// The file cannot be opened for writing (a read-only file, one the user may only read):
// " The original file cannot be\r written: Permission denied.\r It was not erased."
std::string NotWritableText(ErasedFileKind kind, int error);

// A step of the erase failed: what it was doing ("writing", "flushing", ...) and the
// system's reason, and where the file is now; shown in a WideBoxRect.
inline constexpr uint16_t kEraseFailureOptions = RunShell::mfError | RunShell::mfOKButton;
// "Error erasing file "NAME":\rwriting failed (Input/output error);\rit was not deleted."
// `leftAs` is the name the file has now when that is another than its own.
std::string EraseFailureText(std::string_view name, std::string_view doing, std::string_view reason,
                             std::string_view leftAs = {});

}  // namespace wex
