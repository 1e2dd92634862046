#pragma once
// The one-line reports of the runs at (26, 20) in light magenta, each followed by a key, and
// their texts.
#include <string>
#include <string_view>

#include "lite/buffered_file.h"
#include "platform/screen/crt.h"

namespace wex {

inline constexpr std::string_view kEncodeOpenError = "Error opening one of the files !";
inline constexpr std::string_view kInputOpenError = "Error opening the input file !!!";
inline constexpr std::string_view kDestinationOpenError = "Error opening the destination file !!!";
// The container's directory and its stored name do not fit the longest name kept.
inline constexpr std::string_view kDestinationNameTooLong =
    "Destination name too long (over 127 characters) !";

// Runs that would destroy what they read, and files that fail in the middle of a run.
inline constexpr std::string_view kEncodeSameFile = "Original and coded file are the same file !";
inline constexpr std::string_view kDecodeSameFile = "Destination and input are the same file !!!";
inline constexpr std::string_view kEncodeReadError = "Error reading the original file !";
inline constexpr std::string_view kEncodeWriteError = "Error writing the coded file !";
inline constexpr std::string_view kDecodeReadError = "Error reading the input file !!!";
inline constexpr std::string_view kDecodeWriteError = "Error writing the destination file !!!";
inline constexpr std::string_view kPasswordUnusable = "This password cannot be used !";
// The output's name was taken during the run by a file that was not there when it began:
// that file stays, and the output is dropped.
inline constexpr std::string_view kEncodeNameTaken = "The coded file appeared meanwhile: not replaced !";
inline constexpr std::string_view kDecodeNameTaken = "The destination appeared meanwhile: not replaced !!!";

// The text followed by the system's reason for `error` in parentheses, where the row from
// column 26 holds both; the text alone where it does not, or for an `error` of 0.
std::string WithReason(std::string_view text, int error);

// Sealed containers: a header whose key this edition refuses to derive, and the key's
// memory that could not be had.
inline constexpr std::string_view kSealedRefused = "Unknown kind or key cost of the container !";
inline constexpr std::string_view kKeyMemoryError = "Not enough memory for the key !";

// What a run reports once its output is finished: nothing when the output took its name,
// `nameTaken` when another file had taken it, `writeError` for any other failure.
std::string FinishFailure(BufferedWriter::Finished finished, std::string_view nameTaken,
                          std::string_view writeError);

// At (26, 20), light magenta: the text; then a key is read.
void ReportRunFailure(Crt& crt, std::string_view text);

}  // namespace wex
