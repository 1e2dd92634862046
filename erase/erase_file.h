#pragma once
// The secure erase of the file a completed run has read, by the method the settings name:
// erase only, one pass of zero bytes, or the seven passes of DoD 5220.22-M (0x00, 0xFF,
// 0x00, 0xFF, 0x00, 0xFF, 0xF6). Every pass covers the file and the rest of its last
// 16384-byte unit and is forced to the disk before the next; every method ends by
// emptying the file, renaming it to the one-character name 255 in the current directory
// (never over an existing file; where a file of that name exists or the current directory
// lies on another file system or refuses it, the file is deleted under its own name) and
// deleting it.
//
// Every failure of a pass, a seek, a flush, the emptying, the closing, the rename or the
// deletion ends the erase there: a box names the file, the step and the system's reason,
// and the file stays where it is (it is never deleted before its passes are written). The
// run then ends as kFailed.
//
// Only what the run read is destroyed: the passes and the emptying go through the file the
// run kept open, opened for writing only now, and nothing at all happens unless the name
// still denotes that file, with the size and modification time it had when the run opened
// it, not as a symbolic link, with no other hard link, and writable. A refusal is told in a
// box that says why.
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
#include "erase/erase_messages.h"

namespace wex {

// The byte values of the overwrite passes of each method.
std::span<const uint8_t> ErasePasses(int eraseMethod);

// The name a discarded file gets before it is deleted: the character 255 alone.
inline constexpr std::string_view kDiscardName = "\xFF";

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
  // What failed: the step ("writing") and the system's reason; no step when nothing did.
  struct Failure {
    std::string_view Doing;
    std::string Reason;
    std::string LeftAs;  // the file's name now, when it is not its own
    explicit operator bool() const { return !Doing.empty(); }
  };
  static Failure Failed(std::string_view doing, int error);

  EraseResult Erase(int method);
  Failure OverwritePass(uint8_t value);
  Failure WriteBlock(std::size_t length);
  Failure DiscardFile();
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
