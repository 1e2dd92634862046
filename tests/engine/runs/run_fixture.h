#pragma once
// The world of one run in a test: a fresh current directory, the settings and the key of
// the password "secret", the two block buffers, the counters, the scripted shell, the
// counting file layer and an eraser that records what it is asked to erase.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/cipher_state.h"
#include "engine/job_settings.h"
#include "engine/real/extended.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/run_context.h"
#include "engine/runs/run_outcome.h"
#include "tests/engine/runs/counting_file_system.h"
#include "tests/support/temp_dir.h"
#include "tests/engine/runs/scripted_run_shell.h"

namespace wex::testing {

// Records each erase the settings ask for (EraseSource on), with the file layer's events
// until then: whether the file that the run wrote had been forced to the disk and closed.
class RecordingEraser : public SourceEraser {
 public:
  RecordingEraser(const JobSettings& settings, const CountingFileSystem& files)
      : settings_(settings), files_(files) {}
  EraseResult EraseFile(const std::string& name, ErasedFileKind kind,
                        std::unique_ptr<FileHandle> file, const FileIdentity& atStart) override;

  struct Erase {
    std::string Name;
    ErasedFileKind Kind{};
    bool FileOpen = false;  // the run handed over the file it read
    std::vector<FileEvent> EventsBefore;  // the file layer's events until then
  };
  std::vector<Erase> erases;

 private:
  const JobSettings& settings_;
  const CountingFileSystem& files_;
};

inline constexpr const char* kPassword = "secret";

class RunFixture : public ::testing::Test {
 protected:
  RunFixture();

  RunOutcome Encode();
  RunOutcome Decode();
  // Sets up the key of another password (the settings keep theirs).
  void UseKeyOf(const std::string& password);
  // The container the runs must write for these bytes, built in memory from the layout.
  std::vector<uint8_t> ExpectedContainer(const std::vector<uint8_t>& original, bool highSecurity,
                                         const std::string& originalPath);
  // Encodes `original` (written to `originalName`) into `containerName` and forgets the
  // calls and events of that run.
  void MakeContainer(const std::vector<uint8_t>& original, bool highSecurity,
                     const std::string& originalName, const std::string& containerName);
  // Columns and bytes of the bar cells drawn so far.
  std::vector<int> BarColumns() const;
  std::vector<int64_t> BarBytes() const;

  TempDir dir{TempDir::kEnter};
  JobSettings settings;
  CipherState<Extended> cipher;
  std::unique_ptr<FileBuffer> readBuffer = std::make_unique<FileBuffer>();
  std::unique_ptr<FileBuffer> writeBuffer = std::make_unique<FileBuffer>();
  RunCounters counters;
  ScriptedRunShell shell{counters};
  CountingFileSystem files;
  RecordingEraser eraser{settings, files};
  RunContext context{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser};
};

}  // namespace wex::testing
