#pragma once
// The secure erase of the file a completed run has read, by the method the settings name:
// erase only, one pass of zero bytes, or the seven passes of DoD 5220.22-M (0x00, 0xFF,
// 0x00, 0xFF, 0x00, 0xFF, 0xF6). Every pass covers the file and the rest of its last
// 16384-byte unit and is forced to the disk before the next; every method ends by
// emptying the file, renaming it to the one-character name 255 in the current directory
// (never over an existing file) and deleting it. Failures of its own file operations are
// ignored: each step is attempted in turn and nothing is reported.
//
// Only what the run read is destroyed: the passes and the emptying go through the file the
// run kept open, and nothing at all happens unless the name still denotes that file, with
// the size and modification time it had when the run opened it, not as a symbolic link and
// with no other hard link. A refusal is told in a box that says why.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/job_settings.h"
#include "engine/real/extended.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/file_system.h"
#include "engine/runs/run_counters.h"
#include "engine/runs/run_shell.h"
#include "engine/runs/source_eraser.h"

namespace wex {

// The byte values of the overwrite passes of each method.
std::span<const uint8_t> ErasePasses(int eraseMethod);

// The name a discarded file gets before it is deleted: the character 255 alone.
inline constexpr std::string_view kDiscardName = "\xFF";

// Why an erase was refused, in a warning box with OK: the original file of an encode run,
// the encoded file of a decode run.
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

class FileEraser : public SourceEraser {
 public:
  // WriteBuffer and the bar position are those of the runs.
  FileEraser(JobSettings& settings, FileBuffer& writeBuffer, RunCounters& counters,
             RunShell& shell, FileSystem& files)
      : settings_(settings), buffer_(writeBuffer), counters_(counters), shell_(shell),
        files_(files) {}

  // Nothing unless EraseSource is on. The file is closed afterwards in every case.
  EraseResult EraseFile(const std::string& name, ErasedFileKind kind,
                        std::unique_ptr<FileHandle> file, const FileIdentity& atStart) override;
  // The same for a file that is opened here, as it is now (a file that does not open is
  // left as it is).
  EraseResult EraseNamedFile(const std::string& name, ErasedFileKind kind);

 private:
  void OverwritePass(uint8_t value);
  void DiscardFile();
  // Whether the name still denotes the very file the run read, unchanged; otherwise the
  // text that tells why it is left.
  std::string_view RefusalOf(ErasedFileKind kind, const FileIdentity& atStart);
  bool NameStillDenotesFile();

  JobSettings& settings_;
  FileBuffer& buffer_;
  RunCounters& counters_;
  RunShell& shell_;
  FileSystem& files_;
  std::string name_;
  std::unique_ptr<FileHandle> file_;
  FileIdentity identity_{};    // of the open file, when the erase started
  int64_t size_ = 0;           // when the erase started
  Extended progressScale_{};  // share of the erase done when the current pass ends
};

}  // namespace wex
