// The secure erase through the scripted shell and the counting file layer: the passes of
// each method with their values and lengths, the flush per pass, the bar, ESC, and the
// removal by the one-character name.
#include "erase/erase_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/key_setup.h"
#include "engine/runs/advance_progress.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "tests/engine/runs/counting_file_system.h"
#include "tests/engine/runs/run_test_dir.h"
#include "tests/engine/runs/scripted_run_shell.h"

namespace wex::testing {
namespace {

// The on-disk name of the character 255 of code page 437 (the no-break space).
const std::filesystem::path kDiscardPath = "\u00A0";

// One overwrite pass as the file layer saw it.
struct Pass {
  std::vector<std::size_t> writes;
  std::vector<uint8_t> values;
  bool uniform = true;
  bool syncedBeforeClose = false;
};

class Erase : public ::testing::Test {
 protected:
  Erase() {
    settings.EraseSource = true;
  }

  // The passes: from an open of the file to its close, with writes in between (the
  // opens that only measure or read the file are left out).
  std::vector<Pass> Passes(const std::string& name) const {
    std::vector<Pass> passes;
    std::optional<Pass> current;
    bool synced = false;
    for (const FileEvent& e : files.events()) {
      if (e.Op == FileOp::kOpenExisting && e.Name == name) {
        current.emplace();
        synced = false;
      } else if (current && e.Op == FileOp::kWrite) {
        EXPECT_FALSE(synced) << "a write after the flush";
        current->writes.push_back(e.Bytes);
        current->values.push_back(e.Value);
        current->uniform = current->uniform && e.Uniform;
      } else if (current && e.Op == FileOp::kSync) {
        synced = true;
      } else if (current && e.Op == FileOp::kClose) {
        current->syncedBeforeClose = synced;
        if (!current->writes.empty()) passes.push_back(*current);
        current.reset();
      }
    }
    return passes;
  }

  std::vector<int> BarWidths() const {
    std::vector<int> out;
    for (const ShellCall& call : shell.CallsOf(CallKind::kBarCells)) {
      EXPECT_EQ(call.Column, 35);
      EXPECT_EQ(call.Row, 14);
      out.push_back(call.Count);
    }
    return out;
  }

  // The removal: emptied, renamed to the character 255, deleted under that name.
  void ExpectDiscarded(const std::string& name) {
    const std::vector<FileEvent>& events = files.events();
    ASSERT_GE(events.size(), 4u);
    const FileEvent* tail = &events[events.size() - 4];
    EXPECT_EQ(tail[0].Op, FileOp::kCreate);
    EXPECT_EQ(tail[0].Name, name);
    EXPECT_EQ(tail[1].Op, FileOp::kClose);
    EXPECT_EQ(tail[2].Op, FileOp::kRename);
    EXPECT_EQ(tail[2].Name, name);
    EXPECT_EQ(tail[2].NewName, "\xFF");
    EXPECT_EQ(tail[2].Result, 0);
    EXPECT_EQ(tail[3].Op, FileOp::kDelete);
    EXPECT_EQ(tail[3].Name, "\xFF");
    EXPECT_EQ(tail[3].Result, 0);
    EXPECT_FALSE(RunTestDir::Exists(name));
    EXPECT_FALSE(RunTestDir::Exists(kDiscardPath));
  }

  RunTestDir dir;
  JobSettings settings;
  std::unique_ptr<FileBuffer> writeBuffer = std::make_unique<FileBuffer>();
  RunCounters counters;
  ScriptedRunShell shell{counters};
  CountingFileSystem files;
  FileEraser eraser{settings, *writeBuffer, counters, shell, files};
};

TEST_F(Erase, EachMethodWritesItsValuesInOrderAndFlushesEveryPass) {
  struct Case {
    int method;
    std::vector<uint8_t> values;
  };
  const Case cases[] = {{kEraseOnly, {}},
                        {kEraseZeroFill, {0x00}},
                        {kEraseDod, {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xF6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    files.Clear();
    shell.Reset();
    RunTestDir::Put("VICTIM", TestBytes(100000));
    settings.EraseMethod = c.method;
    eraser.EraseFile("VICTIM");

    const std::vector<Pass> passes = Passes("VICTIM");
    ASSERT_EQ(passes.size(), c.values.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(passes[i].writes, (std::vector<std::size_t>{65535, 49153}));
      EXPECT_EQ(passes[i].values, (std::vector<uint8_t>{c.values[i], c.values[i]}));
      EXPECT_TRUE(passes[i].uniform);
      EXPECT_TRUE(passes[i].syncedBeforeClose);
    }
    ExpectDiscarded("VICTIM");
    const bool window = c.method != kEraseOnly;
    EXPECT_EQ(shell.CallsOf(CallKind::kInsertWindow).size(), window ? 1u : 0u);
    EXPECT_EQ(shell.CallsOf(CallKind::kDeleteWindow).size(), window ? 1u : 0u);
    if (window) {
      EXPECT_EQ(shell.calls().front().Window, ProgressWindow::kErasing);
      EXPECT_EQ(shell.calls().back().Kind, CallKind::kDeleteWindow);
    }
    if (!window) {
      EXPECT_TRUE(shell.calls().empty());
    }
  }
}

TEST_F(Erase, PassLengthCoversTheLastUnit) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> writes;
  };
  const Case cases[] = {{0, {16384}},
                        {1, {16384}},
                        {16385, {32768}},
                        {100000, {65535, 49153}},
                        {300000, {65535, 65535, 65535, 65535, 49156}}};
  settings.EraseMethod = kEraseZeroFill;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    files.Clear();
    std::uintmax_t sizeAtClose = 0;
    shell.Reset();
    shell.OnCall = [&](const ShellCall& call) {
      // The final draw of the pass: the pattern has reached the file's end by then.
      if (call.Kind == CallKind::kBarCells && call.Count == 20)
        sizeAtClose = std::filesystem::file_size("VICTIM");
    };
    RunTestDir::Put("VICTIM", TestBytes(c.size));
    eraser.EraseFile("VICTIM");
    const std::vector<Pass> passes = Passes("VICTIM");
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].writes, c.writes);
    std::size_t total = 0;
    for (const std::size_t w : c.writes) total += w;
    EXPECT_EQ(sizeAtClose, total);
    ExpectDiscarded("VICTIM");
  }
}

TEST_F(Erase, BarWidthsOfZeroFillAndDod) {
  struct Case {
    int method;
    std::size_t size;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {kEraseZeroFill, 1, {20}},
      {kEraseZeroFill, 100000, {13, 20}},
      {kEraseDod, 1, {2, 5, 8, 11, 14, 17, 19}},
      {kEraseDod, 100000, {1, 2, 3, 5, 5, 8, 7, 11, 9, 14, 11, 17, 13, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.method << " " << c.size);
    shell.Reset();
    RunTestDir::Put("VICTIM", TestBytes(c.size));
    settings.EraseMethod = c.method;
    eraser.EraseFile("VICTIM");
    EXPECT_EQ(BarWidths(), c.widths);
  }
}

TEST_F(Erase, EscStopsTheFullBlocksButNotTheRemoval) {
  RunTestDir::Put("VICTIM", TestBytes(300000));
  settings.EraseMethod = kEraseDod;
  shell.PressKeyAfterDraws(kEscKey, 1);
  eraser.EraseFile("VICTIM");
  const std::vector<Pass> passes = Passes("VICTIM");
  ASSERT_EQ(passes.size(), 7u);
  EXPECT_EQ(passes[0].writes, (std::vector<std::size_t>{65535, 49156}));
  for (std::size_t i = 1; i < 7; ++i) {
    EXPECT_EQ(passes[i].writes, std::vector<std::size_t>{49156}) << i;
    EXPECT_TRUE(passes[i].syncedBeforeClose);
  }
  ExpectDiscarded("VICTIM");
  EXPECT_TRUE(settings.Aborted);
  EXPECT_EQ(shell.calls().back().Kind, CallKind::kDeleteWindow);
}

TEST_F(Erase, OtherKeysDoNotStopIt) {
  RunTestDir::Put("VICTIM", TestBytes(300000));
  settings.EraseMethod = kEraseZeroFill;
  shell.PressKeyAfterDraws('x', 1);
  shell.PressKeyAfterDraws('y', 1);
  eraser.EraseFile("VICTIM");
  EXPECT_EQ(shell.keysRead(), 2);
  EXPECT_EQ(Passes("VICTIM")[0].writes.size(), 5u);
  EXPECT_FALSE(settings.Aborted);
}

TEST_F(Erase, AFileNamed255SurvivesAndTheVictimIsDeletedUnderItsOwnName) {
  const std::vector<uint8_t> precious = {'k', 'e', 'e', 'p'};
  RunTestDir::Put(kDiscardPath, precious);
  RunTestDir::Put("VICTIM", TestBytes(10));
  settings.EraseMethod = kEraseOnly;
  eraser.EraseFile("VICTIM");
  EXPECT_EQ(RunTestDir::Get(kDiscardPath), precious);
  EXPECT_FALSE(RunTestDir::Exists("VICTIM"));
  const std::vector<FileEvent> deletes = files.EventsOf(FileOp::kDelete);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].Name, "VICTIM");
  EXPECT_NE(files.EventsOf(FileOp::kRename)[0].Result, 0);
}

TEST_F(Erase, AFileElsewhereIsMovedHereAndDeleted) {
  std::filesystem::create_directory("sub");
  RunTestDir::Put("sub/VICTIM", TestBytes(10));
  settings.EraseMethod = kEraseZeroFill;
  eraser.EraseFile("sub/VICTIM");
  ExpectDiscarded("sub/VICTIM");
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(Erase, NothingHappensWhenEraseSourceIsOff) {
  settings.EraseSource = false;
  for (const int method : {kEraseOnly, kEraseZeroFill, kEraseDod}) {
    settings.EraseMethod = method;
    RunTestDir::Put("VICTIM", TestBytes(10));
    eraser.EraseFile("VICTIM");
    EXPECT_EQ(RunTestDir::Get("VICTIM"), TestBytes(10));
  }
  EXPECT_TRUE(files.events().empty());
  EXPECT_TRUE(shell.calls().empty());
}

TEST_F(Erase, FailuresAreIgnoredAndEveryStepIsAttempted) {
  RunTestDir::Put("VICTIM", TestBytes(100000));
  settings.EraseMethod = kEraseDod;
  files.Fail([](const FileEvent& e) -> std::optional<int> {
    if (e.Op == FileOp::kWrite || e.Op == FileOp::kSync || e.Op == FileOp::kClose) return 5;
    return std::nullopt;
  });
  eraser.EraseFile("VICTIM");
  EXPECT_EQ(Passes("VICTIM").size(), 7u);
  EXPECT_EQ(files.EventsOf(FileOp::kWrite).size(), 14u);
  EXPECT_EQ(BarWidths().size(), 14u);
  EXPECT_FALSE(RunTestDir::Exists("VICTIM"));
  EXPECT_EQ(shell.CallsOf(CallKind::kFatalIoError).size(), 0u);
}

// After a completed decode the whole container, header and checksum included, is
// overwritten and removed.
TEST_F(Erase, DecodeRunErasesTheWholeContainer) {
  CipherState<Extended> cipher;
  settings.Password = "pw";
  ASSERT_EQ(SetupKey(cipher, settings), KeySetupResult::kKeySet);
  auto readBuffer = std::make_unique<FileBuffer>();
  RunContext context{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser};
  RunTestDir::Put("A.TXT", TestBytes(40000));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  settings.EraseSource = false;
  ASSERT_EQ(EncodeFile(context), RunOutcome::kCompleted);

  files.Clear();
  shell.Reset();
  settings.EraseSource = true;
  settings.EraseMethod = kEraseZeroFill;
  settings.DecryptedName = "OUT";
  ASSERT_EQ(DecodeFile(context), RunOutcome::kCompleted);
  EXPECT_EQ(RunTestDir::Get("OUT"), TestBytes(40000));
  const std::vector<Pass> passes = Passes("A.WEX");
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].writes, std::vector<std::size_t>{49152});  // 40023 rounded up
  ExpectDiscarded("A.WEX");
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{"         Decoding finished."});
  EXPECT_FALSE(settings.Aborted);
}

}  // namespace
}  // namespace wex::testing
