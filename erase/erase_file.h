#pragma once
// The secure erase of the file a completed run has read, by the method the settings name:
// erase only, one pass of zero bytes, or the seven passes of DoD 5220.22-M (0x00, 0xFF,
// 0x00, 0xFF, 0x00, 0xFF, 0xF6). Every pass covers the file and the rest of its last
// 16384-byte unit and is forced to the disk before the next; every method ends by
// emptying the file, renaming it to the one-character name 255 in the current directory
// (never over an existing file) and deleting it. Failures of its own file operations are
// ignored: each step is attempted in turn and nothing is reported.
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

class FileEraser : public SourceEraser {
 public:
  // WriteBuffer and the bar position are those of the runs.
  FileEraser(JobSettings& settings, FileBuffer& writeBuffer, RunCounters& counters,
             RunShell& shell, FileSystem& files)
      : settings_(settings), buffer_(writeBuffer), counters_(counters), shell_(shell),
        files_(files) {}

  // Nothing unless EraseSource is on. The file is closed.
  void EraseFile(const std::string& name) override;

 private:
  void OverwritePass(uint8_t value);
  void DiscardFile();
  int64_t MeasureSize();

  JobSettings& settings_;
  FileBuffer& buffer_;
  RunCounters& counters_;
  RunShell& shell_;
  FileSystem& files_;
  std::string name_;
  int64_t size_ = 0;           // when the erase started
  Extended progressScale_{};  // share of the erase done when the current pass ends
};

}  // namespace wex
