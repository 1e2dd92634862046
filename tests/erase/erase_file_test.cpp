// The secure erase through the scripted shell and the counting file layer: the passes of
// each method with their values and lengths, the flush per pass, the bar, ESC, the removal
// by the one-character name, and the refusal to destroy what the run did not read.
#include "erase/erase_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/key_setup.h"
#include "engine/runs/advance_progress.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "engine/runs/run_messages.h"
#include "tests/engine/runs/counting_file_system.h"
#include "tests/support/temp_dir.h"
#include "tests/engine/runs/scripted_run_shell.h"

namespace wex::testing {
namespace {

// The on-disk name of the character 255 of code page 437 (the no-break space).
const std::filesystem::path kDiscardPath = "\u00A0";

// One overwrite pass as the file layer saw it.
struct Pass {
  // Both lists get one entry per write, so they stay equally long.
  std::vector<std::size_t> writes;
  std::vector<uint8_t> values;
  // Turns false for good as soon as one write held differing bytes.
  bool uniform = true;
  bool syncedBeforeClose = false;
};

class Erase : public ::testing::Test {
 protected:
  Erase() {
    // The eraser leaves files alone while this is off, so the tests start with it on.
    settings.EraseSource = true;
  }

  // The passes: from a move to the start of the file to its flush, with writes in between.
  // Unless `complete` (after a failure), a pass that is not flushed is a fault of its own.
  std::vector<Pass> Passes(const std::string& name, bool complete = true) const {
    std::vector<Pass> passes;
    std::optional<Pass> current;
    for (const FileEvent& e : files.events()) {
      if (e.Name != name) continue;
      if (e.Op == FileOp::kSeek) {
        EXPECT_EQ(e.Bytes, 0u);
        current.emplace();
      } else if (current && e.Op == FileOp::kWrite) {
        current->writes.push_back(e.Bytes);
        current->values.push_back(e.Value);
        current->uniform = current->uniform && e.Uniform;
      } else if (current && e.Op == FileOp::kSync) {
        current->syncedBeforeClose = true;
        if (!current->writes.empty() && e.Result == 0) passes.push_back(*current);
        current.reset();
      } else if (current && (e.Op == FileOp::kClose || e.Op == FileOp::kTruncate)) {
        if (complete) ADD_FAILURE() << "a pass that was not flushed";
        current.reset();
      }
    }
    return passes;
  }

  // Starts from the name alone; the refusal test further down calls EraseFile with an open file
  // and an identity taken earlier.
  EraseResult EraseIt(const std::string& name) {
    return eraser.EraseNamedFile(name, ErasedFileKind::kOriginal);
  }

  // Also checks on each draw that the bar stays in its place, so a test that only asks for widths
  // covers the position too.
  std::vector<int> BarWidths() const {
    std::vector<int> out;
    for (const ShellCall& call : shell.CallsOf(CallKind::kBarCells)) {
      EXPECT_EQ(call.Column, 35);
      EXPECT_EQ(call.Row, 14);
      out.push_back(call.Count);
    }
    return out;
  }

  // The removal: emptied through the open file, renamed to the character 255 once the
  // name is seen to be the same file, deleted under that name once that is seen too.
  void ExpectDiscarded(const std::string& name) {
    const std::vector<FileEvent>& events = files.events();
    ASSERT_GE(events.size(), 7u);
    const FileEvent* tail = &events[events.size() - 7];
    EXPECT_EQ(tail[0].Op, FileOp::kTruncate);
    EXPECT_EQ(tail[0].Name, name);
    EXPECT_EQ(tail[0].Bytes, 0u);
    EXPECT_EQ(tail[1].Op, FileOp::kSync);
    EXPECT_EQ(tail[2].Op, FileOp::kClose);
    EXPECT_EQ(tail[3].Op, FileOp::kIdentifyName);
    EXPECT_EQ(tail[3].Name, name);
    EXPECT_EQ(tail[4].Op, FileOp::kRename);
    EXPECT_EQ(tail[4].Name, name);
    EXPECT_EQ(tail[4].NewName, "\xFF");
    EXPECT_EQ(tail[4].Result, 0);
    EXPECT_EQ(tail[5].Op, FileOp::kIdentifyName);
    EXPECT_EQ(tail[5].Name, "\xFF");
    EXPECT_EQ(tail[6].Op, FileOp::kDelete);
    EXPECT_EQ(tail[6].Name, "\xFF");
    EXPECT_EQ(tail[6].Result, 0);
    EXPECT_FALSE(TempDir::Exists(name));
    EXPECT_FALSE(TempDir::Exists(kDiscardPath));
  }

  // A whole run over the fixture's files with this eraser: the key of "pw", and the
  // original A.TXT of 40000 bytes to be encoded into A.WEX.
  void PrepareEncode() {
    settings.Password = "pw";
    ASSERT_EQ(SetupKey(cipher, settings), KeySetupResult::kKeySet);
    TempDir::Put("A.TXT", TestBytes(40000));
    settings.OriginalName = "A.TXT";
    settings.EncryptedName = "A.WEX";
  }

  TempDir dir{TempDir::kEnter};
  JobSettings settings;
  std::unique_ptr<FileBuffer> writeBuffer = std::make_unique<FileBuffer>();
  RunCounters counters;
  ScriptedRunShell shell{counters};
  CountingFileSystem files;
  FileEraser eraser{settings, *writeBuffer, counters, shell, files};
  CipherState<Extended> cipher;
  std::unique_ptr<FileBuffer> readBuffer = std::make_unique<FileBuffer>();
  RunContext context{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser};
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
    TempDir::Put("VICTIM", TestBytes(100000));
    settings.EraseMethod = c.method;
    EraseIt("VICTIM");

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
    TempDir::Put("VICTIM", TestBytes(c.size));
    EraseIt("VICTIM");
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
    TempDir::Put("VICTIM", TestBytes(c.size));
    settings.EraseMethod = c.method;
    EraseIt("VICTIM");
    EXPECT_EQ(BarWidths(), c.widths);
  }
}

TEST_F(Erase, EscStopsTheFullBlocksButNotTheRemoval) {
  TempDir::Put("VICTIM", TestBytes(300000));
  settings.EraseMethod = kEraseDod;
  shell.PressKeyAfterDraws(kEscKey, 1);
  EraseIt("VICTIM");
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
  TempDir::Put("VICTIM", TestBytes(300000));
  settings.EraseMethod = kEraseZeroFill;
  shell.PressKeyAfterDraws('x', 1);
  shell.PressKeyAfterDraws('y', 1);
  EraseIt("VICTIM");
  EXPECT_EQ(shell.keysRead(), 2);
  EXPECT_EQ(Passes("VICTIM")[0].writes.size(), 5u);
  EXPECT_FALSE(settings.Aborted);
}

TEST_F(Erase, AFileNamed255SurvivesAndTheVictimIsDeletedUnderItsOwnName) {
  const std::vector<uint8_t> precious = {'k', 'e', 'e', 'p'};
  TempDir::Put(kDiscardPath, precious);
  TempDir::Put("VICTIM", TestBytes(10));
  settings.EraseMethod = kEraseOnly;
  EraseIt("VICTIM");
  EXPECT_EQ(TempDir::GetBytes(kDiscardPath), precious);
  EXPECT_FALSE(TempDir::Exists("VICTIM"));
  const std::vector<FileEvent> deletes = files.EventsOf(FileOp::kDelete);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].Name, "VICTIM");
  EXPECT_NE(files.EventsOf(FileOp::kRename)[0].Result, 0);
}

TEST_F(Erase, AFileElsewhereIsMovedHereAndDeleted) {
  std::filesystem::create_directory("sub");
  TempDir::Put("sub/VICTIM", TestBytes(10));
  settings.EraseMethod = kEraseZeroFill;
  EraseIt("sub/VICTIM");
  ExpectDiscarded("sub/VICTIM");
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(Erase, NothingHappensWhenEraseSourceIsOff) {
  settings.EraseSource = false;
  for (const int method : {kEraseOnly, kEraseZeroFill, kEraseDod}) {
    settings.EraseMethod = method;
    TempDir::Put("VICTIM", TestBytes(10));
    EraseIt("VICTIM");
    EXPECT_EQ(TempDir::GetBytes("VICTIM"), TestBytes(10));
  }
  EXPECT_TRUE(files.events().empty());
  EXPECT_TRUE(shell.calls().empty());
}

// Every failing step ends the erase there: one box names the file, the step and the
// reason, and the file is not deleted (never before all its passes are written).
TEST_F(Erase, AFailingStepEndsTheEraseAndLeavesTheFile) {
  struct Case {
    const char* what;
    FileOp op;
    std::size_t after;  // operations of that kind that succeed first
    int error;
    std::string_view doing;
    std::size_t passes;  // complete passes before the failure
    bool overwritten;    // the first pass went through the whole file
  };
  const Case cases[] = {
      {"first write", FileOp::kWrite, 0, EIO, "writing", 0, false},
      {"a write of the third pass", FileOp::kWrite, 4, ENOSPC, "writing", 2, true},
      {"the first seek", FileOp::kSeek, 0, EIO, "moving to its start", 0, false},
      {"the flush of the second pass", FileOp::kSync, 1, EIO, "flushing", 1, true},
      {"emptying", FileOp::kTruncate, 0, EIO, "emptying", 7, true},
      {"the flush after emptying", FileOp::kSync, 7, EIO, "flushing", 7, true},
      {"closing", FileOp::kClose, 0, EIO, "closing", 7, true},
      {"renaming", FileOp::kRename, 0, EIO, "renaming", 7, true},
      {"deleting", FileOp::kDelete, 0, EACCES, "deleting", 7, true},
  };
  settings.EraseMethod = kEraseDod;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.Clear();
    shell.Reset();
    TempDir::Put("VICTIM", TestBytes(100000));
    std::size_t seen = 0;
    files.Fail([&](const FileEvent& e) -> std::optional<int> {
      if (e.Name != "VICTIM" && e.Name != "\xFF") return std::nullopt;
      if (e.Op != c.op || seen++ < c.after) return std::nullopt;
      return c.error;
    });
    EXPECT_EQ(EraseIt("VICTIM"), EraseResult::kFailed);
    files.Fail(nullptr);

    EXPECT_EQ(Passes("VICTIM", false).size(), c.passes);
    ASSERT_TRUE(TempDir::Exists("VICTIM")) << "never deleted after a failure";
    EXPECT_FALSE(TempDir::Exists(kDiscardPath));
    const std::vector<uint8_t> left = TempDir::GetBytes("VICTIM");
    if (c.overwritten) {
      EXPECT_EQ(std::count(left.begin(), left.end(), 0x00) + std::count(left.begin(), left.end(), 0xFF) +
                    std::count(left.begin(), left.end(), 0xF6),
                std::ptrdiff_t(left.size()))
          << "only pass bytes are left";
    } else if (c.op == FileOp::kSeek) {
      EXPECT_EQ(left, TestBytes(100000)) << "nothing was written";
    }
    const auto boxes = shell.CallsOf(CallKind::kMessageBoxRect);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, EraseFailureText("VICTIM", c.doing, std::strerror(c.error)));
    EXPECT_EQ(boxes[0].Options, kEraseFailureOptions);
    EXPECT_EQ(shell.CallsOf(CallKind::kInsertWindow).size(),
              shell.CallsOf(CallKind::kDeleteWindow).size());
    EXPECT_EQ(shell.CallsOf(CallKind::kFatalIoError).size(), 0u);
  }
}

TEST_F(Erase, TheFailureBoxNamesTheFileAndTheReasonAndFitsIt) {
  const std::string longName = std::string(200, 'n');
  const std::string text = EraseFailureText(longName, "writing", "Input/output error");
  EXPECT_EQ(EraseFailureText("A.TXT", "writing", "Input/output error"),
            "Error erasing file \"A.TXT\":\rwriting failed (Input/output error);\rit was not deleted.");
  const RunRect box = WideBoxRect(text);
  // 200 characters and the rest take six lines of 61; the box holds them and its button.
  EXPECT_GE(box.Bottom - box.Top - 5, 6);
  EXPECT_LE(box.Bottom, 22);
}

// A file the user may only read is read by the run, but not erased: the erase says why.
TEST_F(Erase, AReadOnlyFileIsRefusedWithItsReason) {
  TempDir::Put("VICTIM", TestBytes(100));
  std::filesystem::permissions("VICTIM", std::filesystem::perms::owner_read);
  for (const int method : {kEraseOnly, kEraseDod}) {
    settings.EraseMethod = method;
    shell.Reset();
    EXPECT_EQ(EraseIt("VICTIM"), EraseResult::kRefused);
    EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{NotWritableText(ErasedFileKind::kOriginal, EACCES)});
    EXPECT_EQ(TempDir::GetBytes("VICTIM"), TestBytes(100));
  }
  EXPECT_EQ(NotWritableText(ErasedFileKind::kContainer, EACCES),
            " The encoded file cannot be\r written: Permission denied.\r It was not erased.");
  EXPECT_TRUE(files.EventsOf(FileOp::kWrite).empty());
}

// After a completed decode the whole container, header and checksum included, is
// overwritten and removed.
TEST_F(Erase, DecodeRunErasesTheWholeContainer) {
  ASSERT_NO_FATAL_FAILURE(PrepareEncode());
  settings.EraseSource = false;
  ASSERT_EQ(EncodeFile(context), RunOutcome::kCompleted);

  files.Clear();
  shell.Reset();
  settings.EraseSource = true;
  settings.EraseMethod = kEraseZeroFill;
  settings.DecryptedName = "OUT";
  ASSERT_EQ(DecodeFile(context), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("OUT"), TestBytes(40000));
  const std::vector<Pass> passes = Passes("A.WEX");
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].writes, std::vector<std::size_t>{49152});  // 40023 rounded up
  ExpectDiscarded("A.WEX");
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{"         Decoding finished."});
  EXPECT_FALSE(settings.Aborted);
}

}  // namespace
}  // namespace wex::testing

namespace wex::testing {
namespace {

// The erase destroys only what the run read: a source replaced, grown, reached through a
// symbolic link or with a second name is left as it is, and the box says why.
TEST_F(Erase, ASourceThatIsNotWhatTheRunReadIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void()> arrangeBefore;  // before the run opens the file
    std::function<void()> arrangeDuring;  // after it opened it
    std::string name;                     // the name the run read by
    std::string_view text;
  };
  const Case cases[] = {
      {"replaced", [] {}, [] { TempDir::Put("other", {1, 2}); std::filesystem::rename("other", "VICTIM"); },
       "VICTIM", kOriginalChangedText},
      {"grown", [] {},
       [] {
         std::vector<uint8_t> more = TestBytes(100000);
         more.push_back(7);
         TempDir::Put("VICTIM", more);
       },
       "VICTIM", kOriginalChangedText},
      {"removed", [] {}, [] { std::filesystem::remove("VICTIM"); }, "VICTIM", kOriginalChangedText},
      {"symbolic link", [] { std::filesystem::create_symlink("VICTIM", "LINK"); }, [] {}, "LINK",
       kOriginalLinkText},
      {"hard link", [] { std::filesystem::create_hard_link("VICTIM", "SECOND"); }, [] {}, "VICTIM",
       kOriginalHardLinkText},
  };
  settings.EraseMethod = kEraseDod;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.Clear();
    shell.Reset();
    for (const char* name : {"VICTIM", "LINK", "SECOND"}) std::filesystem::remove(name);
    TempDir::Put("VICTIM", TestBytes(100000));
    c.arrangeBefore();
    std::unique_ptr<FileHandle> file;
    ASSERT_EQ(files.OpenExisting(c.name, file), 0);
    FileIdentity atStart;
    ASSERT_EQ(file->Identify(atStart), 0);
    c.arrangeDuring();
    const std::vector<uint8_t> before =
        TempDir::Exists("VICTIM") ? TempDir::GetBytes("VICTIM") : std::vector<uint8_t>{};

    EXPECT_EQ(eraser.EraseFile(c.name, ErasedFileKind::kOriginal, std::move(file), atStart),
              EraseResult::kRefused);
    EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{std::string(c.text)});
    EXPECT_EQ(shell.CallsOf(CallKind::kMessageBox)[0].Options, kEraseRefusedOptions);
    for (const FileOp op : {FileOp::kWrite, FileOp::kTruncate, FileOp::kRename, FileOp::kDelete})
      EXPECT_TRUE(files.EventsOf(op).empty()) << int(op);
    if (TempDir::Exists("VICTIM")) {
      EXPECT_EQ(TempDir::GetBytes("VICTIM"), before);
    }
    if (c.name == "LINK") {
      EXPECT_TRUE(std::filesystem::is_symlink("LINK"));
    }
    if (c.text == kOriginalHardLinkText) {
      EXPECT_EQ(TempDir::GetBytes("SECOND"), TestBytes(100000));
    }
    EXPECT_TRUE(shell.CallsOf(CallKind::kInsertWindow).empty());
  }
}

TEST_F(Erase, TheContainerOfADecodeRunIsNamedInItsRefusal) {
  TempDir::Put("A.WEX", TestBytes(100));
  std::filesystem::create_hard_link("A.WEX", "COPY.WEX");
  settings.EraseMethod = kEraseOnly;
  EXPECT_EQ(eraser.EraseNamedFile("A.WEX", ErasedFileKind::kContainer), EraseResult::kRefused);
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{std::string(kContainerHardLinkText)});
  EXPECT_TRUE(TempDir::Exists("A.WEX"));
}

// A whole run: the original grows while it is encoded; the container is made, the original
// is kept, and the run tells that it was not erased (batch mode then ends with 6).
TEST_F(Erase, AnOriginalThatGrowsDuringTheRunIsNotErased) {
  ASSERT_NO_FATAL_FAILURE(PrepareEncode());
  settings.EraseMethod = kEraseZeroFill;
  shell.OnCall = [](const ShellCall& call) {
    if (call.Kind == CallKind::kInsertWindow && call.Window == ProgressWindow::kEncoding) {
      std::vector<uint8_t> grown = TestBytes(40000);
      grown.push_back(1);
      TempDir::Put("A.TXT", grown);
    }
  };
  EXPECT_EQ(EncodeFile(context), RunOutcome::kNotErased);
  EXPECT_EQ(TempDir::GetBytes("A.TXT").size(), 40001u);
  EXPECT_TRUE(TempDir::Exists("A.WEX"));
  EXPECT_EQ(shell.BoxTexts(),
            (std::vector<std::string>{std::string(kOriginalChangedText), "        Encoding finished."}));
}

// A whole run whose erase fails: the container is complete on the disk, the original is
// kept, the failure is told before the closing box, and the run says so (batch mode then
// ends with 102).
TEST_F(Erase, AnEncodeWhoseEraseFailsKeepsBothFilesAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(PrepareEncode());
  settings.EraseMethod = kEraseZeroFill;
  files.Fail([](const FileEvent& e) -> std::optional<int> {
    if (e.Name == "A.TXT" && e.Op == FileOp::kWrite) return EIO;
    return std::nullopt;
  });
  EXPECT_EQ(EncodeFile(context), RunOutcome::kEraseFailed);
  EXPECT_TRUE(TempDir::Exists("A.TXT"));
  EXPECT_TRUE(TempDir::Exists("A.WEX"));
  EXPECT_EQ(shell.BoxTexts(),
            (std::vector<std::string>{EraseFailureText("A.TXT", "writing", "Input/output error"),
                                      "        Encoding finished."}));
}

}  // namespace
}  // namespace wex::testing
