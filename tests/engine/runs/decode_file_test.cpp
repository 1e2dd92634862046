// The decode run through the scripted shell: both modes, the warnings, the output name,
// the wrong password, the altered and the damaged container, ESC, and the erase after it.
#include "engine/runs/decode_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/environment.h"
#include "engine/runs/decode_outcome.h"
#include "engine/runs/run_messages.h"
#include "engine/runs/advance_progress.h"
#include "tests/engine/runs/run_fixture.h"

namespace wex::testing {
namespace {

using DecodeRun = RunFixture;

constexpr uint16_t kInfoOk = RunShell::mfInformation | RunShell::mfOKButton;
constexpr uint16_t kWarnOkCancel =
    RunShell::mfWarning | RunShell::mfOKButton | RunShell::mfCancelButton;

// Overwrites bytes in place and keeps the file's length. The patch must lie within the file, since
// the copy does not make the content grow.
void Patch(const std::string& name, std::size_t offset, std::vector<uint8_t> bytes) {
  std::vector<uint8_t> content = TempDir::GetBytes(name);
  std::copy(bytes.begin(), bytes.end(), content.begin() + std::ptrdiff_t(offset));
  TempDir::Put(name, content);
}

// The number is a sum of flags: 4 for aborted, 2 for a wrong password, 1 for a wrong checksum. The
// run outcome follows the highest flag set, so a wrong password with a wrong checksum gives 2 + 1
// = 3 and counts as kWrongPassword. The table holds all eight combinations.
TEST(DecodeOutcomeTest, FormsTheNumberAndItsRunOutcome) {
  struct Case {
    bool aborted, passwordWrong, checksumWrong;
    int number;
    RunOutcome outcome;
  };
  const Case cases[] = {
      {false, false, false, 0, RunOutcome::kCompleted},
      {false, false, true, 1, RunOutcome::kAltered},
      {false, true, false, 2, RunOutcome::kWrongPassword},
      {false, true, true, 3, RunOutcome::kWrongPassword},
      {true, false, false, 4, RunOutcome::kAborted},
      {true, false, true, 5, RunOutcome::kAborted},
      {true, true, false, 6, RunOutcome::kAborted},
      {true, true, true, 7, RunOutcome::kAborted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(FormDecodeOutcome(c.aborted, c.passwordWrong, c.checksumWrong), c.number);
    EXPECT_EQ(RunOutcomeOf(c.number), c.outcome);
  }
}

TEST_F(DecodeRun, RestoresEachModeUnderTheStoredName) {
  struct Case {
    std::size_t size;
    bool highSecurity;
    std::size_t cells;
  };
  // The sizes take in the empty file, a single byte, one and two times 65536, and one byte beyond
  // that. The bar has 20 cells for the large files and fewer for small ones: 1 byte draws 1 cell,
  // 100 bytes draw 17, and an empty file draws none.
  const Case cases[] = {{0, false, 0},      {0, true, 0},       {1, false, 1},
                        {100, true, 17},    {65536, false, 20}, {131072, true, 20},
                        {131073, false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " high security " << c.highSecurity);
    const std::vector<uint8_t> original = TestBytes(c.size, uint32_t(c.size) + 1);
    MakeContainer(original, c.highSecurity, "LETTER.TXT", "LETTER.WEX");
    // The case before left its output under this name. Still there, it would bring up the
    // overwrite question, and a run that wrote nothing could be compared with old content.
    std::filesystem::remove("LETTER.TXT");
    settings.EncryptedName = "LETTER.WEX";
    settings.DecryptedName.clear();
    settings.HighSecurity = !c.highSecurity;  // the run takes the mode from the container

    EXPECT_EQ(Decode(), RunOutcome::kCompleted);
    EXPECT_EQ(TempDir::GetBytes("LETTER.TXT"), original);
    // The stored name serves this one run only: an entry that was empty before a completed run is
    // empty again after it.
    EXPECT_TRUE(settings.DecryptedName.empty());
    EXPECT_EQ(settings.HighSecurity, c.highSecurity);
    EXPECT_FALSE(settings.Aborted);

    // The boxes are compared as a whole list, so an extra box fails the test as well as a missing
    // one. The note belongs to high security alone and comes before the finished box.
    std::vector<std::string> boxes;
    if (c.highSecurity) boxes.push_back(std::string(kHighSecurityNoteText));
    boxes.push_back("         Decoding finished.");
    EXPECT_EQ(shell.BoxTexts(), boxes);
    EXPECT_EQ(shell.calls().back().Options, kInfoOk);
    if (c.highSecurity) {
      const auto note = shell.CallsOf(CallKind::kMessageBoxRect);
      ASSERT_EQ(note.size(), 1u);
      EXPECT_EQ(note[0].Rect, (RunRect{7, 6, 72, 16}));
      EXPECT_EQ(note[0].Options, kInfoOk);
    }
    const auto inserted = shell.CallsOf(CallKind::kInsertWindow);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].Window, ProgressWindow::kDecoding);
    EXPECT_EQ(shell.CallsOf(CallKind::kBarCells).size(), c.cells);
  }
}

TEST_F(DecodeRun, TheHighSecurityNoteComesInsideTheWindowBeforeTheBar) {
  MakeContainer(TestBytes(5), true, "A.TXT", "A.WEX");
  settings.EncryptedName = "A.WEX";
  settings.DecryptedName = "OUT";
  ASSERT_EQ(Decode(), RunOutcome::kCompleted);
  std::vector<CallKind> kinds;
  for (const ShellCall& call : shell.calls()) kinds.push_back(call.Kind);
  // The list holds every shell call of the run, so it also shows that a new output name brings
  // neither an overwrite question nor a same-file check. The 5 bytes give 5 bar cells, and the
  // progress window is gone before the finished box appears.
  EXPECT_EQ(kinds, (std::vector<CallKind>{
                       CallKind::kBlankPasswordEntry, CallKind::kInsertWindow,
                       CallKind::kMessageBoxRect, CallKind::kBarCells, CallKind::kBarCells,
                       CallKind::kBarCells, CallKind::kBarCells, CallKind::kBarCells,
                       CallKind::kDeleteWindow, CallKind::kMessageBox}));
}

TEST_F(DecodeRun, WritesTheGivenNameOrTheStoredNameInTheContainersDirectory) {
  std::filesystem::create_directories("sub/deeper");
  const std::vector<uint8_t> original = TestBytes(300);
  MakeContainer(original, false, "LETTER.TXT", "sub/deeper/X.WEX");
  // Removed so that the check below can tell whether the run wrote into the current directory
  // instead of the container's.
  std::filesystem::remove("LETTER.TXT");

  settings.EncryptedName = "sub/deeper/X.WEX";
  settings.DecryptedName.clear();
  ASSERT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("sub/deeper/LETTER.TXT"), original);
  EXPECT_FALSE(TempDir::Exists("LETTER.TXT"));
  EXPECT_TRUE(settings.DecryptedName.empty());

  // A given name is taken as it stands, relative to the current directory and not to the
  // container's, and it stays in the settings after the run.
  settings.DecryptedName = "GIVEN.OUT";
  ASSERT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("GIVEN.OUT"), original);
  EXPECT_EQ(settings.DecryptedName, "GIVEN.OUT");
}

TEST_F(DecodeRun, StoredNameIsUsedOnlyAsOneFileName) {
  struct Case {
    std::string stored;  // 12 bytes
    std::string output;  // "" when the name is unusable
    std::string reported;
  };
  // A slash or a control byte becomes an underscore and the blanks at the end are dropped, so
  // "../X" turns into ".._X" inside sub. Names that come out empty, as one dot or as two dots are
  // unusable. The literal is split after \x01 because the B that follows would otherwise be read
  // as part of the hexadecimal escape.
  const Case cases[] = {
      {"A/B         ", "sub/A_B", ""},
      {std::string("A\x01"
                   "B\x1F"
                   "        "),
       "sub/A_B_", ""},
      {"../X        ", "sub/.._X", ""},
      {"-           ", "sub/-", ""},
      {"..          ", "", "sub/.."},
      {".           ", "", "sub/."},
      {"            ", "", "sub/"},
  };
  std::filesystem::create_directory("sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MakeContainer(TestBytes(40), false, "A.TXT", "sub/X.WEX");
    // The name is patched in after the container was made, with exactly the 12 bytes of the field
    // so that nothing behind it changes. The usable cases still complete, so altering this field
    // does not count as altering the container.
    Patch("sub/X.WEX", kStoredNameOffset, std::vector<uint8_t>(c.stored.begin(), c.stored.end()));
    settings.EncryptedName = "sub/X.WEX";
    settings.DecryptedName.clear();
    // Counting the entries catches an output created under some unexpected name, which a check for
    // one name would miss.
    const auto entriesBefore = std::distance(std::filesystem::directory_iterator("sub"), {});

    if (!c.output.empty()) {
      EXPECT_EQ(Decode(), RunOutcome::kCompleted);
      EXPECT_EQ(TempDir::GetBytes(c.output), TestBytes(40));
      std::filesystem::remove(c.output);
    } else {
      // An unusable name is refused as an open error that shows the directory with the name as far
      // as it goes. The refusal comes before the overwrite question, although "sub/.." does exist
      // as a directory.
      EXPECT_EQ(Decode(), RunOutcome::kRefused);
      const auto reported = shell.CallsOf(CallKind::kReportOpenError);
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_EQ(reported[0].Text, c.reported);
      EXPECT_TRUE(shell.CallsOf(CallKind::kConfirmOverwrite).empty());
      EXPECT_TRUE(files.EventsOf(FileOp::kCreate).empty());
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("sub"), {}), entriesBefore);
      EXPECT_TRUE(settings.DecryptedName.empty());
    }
  }
}

TEST_F(DecodeRun, AStoredDashIsTheFileDashOfTheCurrentDirectory) {
  MakeContainer(TestBytes(40), false, "A.TXT", "X.WEX");
  Patch("X.WEX", kStoredNameOffset, {'-', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
  settings.EncryptedName = "X.WEX";
  settings.DecryptedName.clear();
  ASSERT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("-"), TestBytes(40));
  const auto created = files.EventsOf(FileOp::kCreate);
  ASSERT_EQ(created.size(), 1u);
  // The directory part is empty here, so the run puts "./" in front of the dash. In the case
  // "sub/-" of the test above, the directory already stands there.
  EXPECT_EQ(created[0].Name, "./-");
}

TEST_F(DecodeRun, ADirectoryAndStoredNameLongerThan255AreRefusedNeverCut) {
  // 250 characters of directories and a stored name of 6: 256 in all.
  const std::string deep = std::string(200, 'd') + "/" + std::string(48, 'e') + "/";
  std::filesystem::create_directories(deep);
  MakeContainer(TestBytes(40), false, "ABCDEF", deep + "X");
  settings.EncryptedName = deep + "X";
  settings.DecryptedName.clear();
  EXPECT_EQ(Decode(), RunOutcome::kRefused);
  // The message shows the full name of 256 characters, and it is a box of its own rather than the
  // shell's open error.
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{NameTooLongText(deep + "ABCDEF")});
  EXPECT_TRUE(files.EventsOf(FileOp::kCreate).empty());
  // This is the name that cutting at 255 characters would have produced.
  EXPECT_FALSE(TempDir::Exists(deep + "ABCDE"));
  EXPECT_TRUE(settings.DecryptedName.empty());
  // One character less fits.
  MakeContainer(TestBytes(40), false, "ABCDE", deep + "X");
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes(deep + "ABCDE"), TestBytes(40));
}

// A normal container carries check bytes, so a wrong password is found before the overwrite
// question, the progress window and the creation of an output. That order is what keeps an
// existing file of the output's name untouched.
TEST_F(DecodeRun, WrongPasswordLeavesNoOutputAndAnExistingFileAsItWas) {
  MakeContainer(TestBytes(500), false, "LETTER.TXT", "LETTER.WEX");
  const std::vector<uint8_t> container = TempDir::GetBytes("LETTER.WEX");
  const std::vector<uint8_t> existing = {'k', 'e', 'e', 'p'};
  TempDir::Put("LETTER.TXT", existing);
  // The key is changed only after the container was made, so the container belongs to the right
  // password and the run uses another.
  UseKeyOf("wrong one");
  settings.EncryptedName = "LETTER.WEX";
  settings.DecryptedName.clear();
  settings.EraseSource = true;

  EXPECT_EQ(Decode(), RunOutcome::kWrongPassword);
  EXPECT_EQ(TempDir::GetBytes("LETTER.TXT"), existing);
  EXPECT_EQ(TempDir::GetBytes("LETTER.WEX"), container);
  EXPECT_TRUE(eraser.erases.empty());
  EXPECT_TRUE(settings.DecryptedName.empty());
  EXPECT_TRUE(files.EventsOf(FileOp::kCreate).empty());
  EXPECT_TRUE(shell.CallsOf(CallKind::kConfirmOverwrite).empty());
  EXPECT_TRUE(shell.CallsOf(CallKind::kInsertWindow).empty());
  ASSERT_EQ(shell.CallsOf(CallKind::kMessageBox).size(), 1u);
  const ShellCall box = shell.CallsOf(CallKind::kMessageBox)[0];
  EXPECT_EQ(box.Text, "   You entered a wrong password!\r\r        Decoding aborted.");
  EXPECT_EQ(box.Options, RunShell::mfWarning | RunShell::mfCancelButton);

  // The second run has no existing file in the way and shows that the refusal does not leave a new
  // one either.
  std::filesystem::remove("LETTER.TXT");
  shell.Reset();
  EXPECT_EQ(Decode(), RunOutcome::kWrongPassword);
  EXPECT_FALSE(TempDir::Exists("LETTER.TXT"));
}

// High security has no check that could tell a wrong password, so the run completes with the usual
// finished box. Only the content shows the mistake: the length is right and the bytes differ.
TEST_F(DecodeRun, WrongPasswordOnHighSecurityGivesAGarbledOutputOfTheSameLength) {
  const std::vector<uint8_t> original = TestBytes(400);
  MakeContainer(original, true, "A.TXT", "A.WEX");
  UseKeyOf("wrong one");
  settings.EncryptedName = "A.WEX";
  settings.DecryptedName = "OUT";
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  const std::vector<uint8_t> out = TempDir::GetBytes("OUT");
  EXPECT_EQ(out.size(), original.size());
  EXPECT_NE(out, original);
  EXPECT_EQ(shell.BoxTexts().back(), "         Decoding finished.");
}

TEST_F(DecodeRun, AlteredBodyByteAsksWhetherToDeleteTheOutput) {
  for (const uint16_t answer : {RunShell::cmYes, RunShell::cmNo, RunShell::cmCancel}) {
    SCOPED_TRACE(answer);
    const std::vector<uint8_t> original = TestBytes(1000, 4);
    MakeContainer(original, false, "A.TXT", "A.WEX");
    std::vector<uint8_t> container = TempDir::GetBytes("A.WEX");
    // The body of a normal container starts at offset 19, so this flips one bit of body byte 600.
    // The 600 bytes before it must decode unchanged, and output byte 600 must differ.
    container[19 + 600] ^= 0x10;
    TempDir::Put("A.WEX", container);
    settings.EncryptedName = "A.WEX";
    settings.DecryptedName = "OUT";
    settings.EraseSource = true;
    // The answers No and Cancel leave OUT behind. In the next round it would bring up the
    // overwrite question, which would take the answer meant for the altered box.
    std::filesystem::remove("OUT");
    shell.Answer(answer);

    EXPECT_EQ(Decode(), RunOutcome::kAltered);
    const auto boxes = shell.CallsOf(CallKind::kMessageBoxRect);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text,
              "   The encoded file has been altered !\r\rDelete (not authentical) decoded file?");
    EXPECT_EQ(boxes[0].Rect, (RunRect{17, 7, 63, 18}));
    EXPECT_EQ(boxes[0].Options,
              RunShell::mfConfirmation | RunShell::mfYesButton | RunShell::mfNoButton);
    EXPECT_EQ(shell.BoxTexts().size(), 1u);
    // Only Yes deletes the output. Cancel counts as No here, and in all three cases the container
    // stays as it was and is not erased, although EraseSource is set.
    if (answer == RunShell::cmYes) {
      EXPECT_FALSE(TempDir::Exists("OUT"));
    } else {
      const std::vector<uint8_t> out = TempDir::GetBytes("OUT");
      ASSERT_EQ(out.size(), original.size());
      EXPECT_NE(out[600], original[600]);
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + 600, original.begin()));
    }
    EXPECT_EQ(TempDir::GetBytes("A.WEX"), container);
    EXPECT_TRUE(eraser.erases.empty());
  }
}

// Containers cut off at various lengths must end as a wrong password or as altered, even when the
// file is empty. No answers are scripted, so the warnings that short files bring up do not stop
// the run.
TEST_F(DecodeRun, DamagedContainersEndInAReportedFinding) {
  const std::vector<uint8_t> normal = [&] {
    MakeContainer(TestBytes(100), false, "A.TXT", "N.WEX");
    return TempDir::GetBytes("N.WEX");
  }();
  const std::vector<uint8_t> high = [&] {
    MakeContainer(TestBytes(100), true, "A.TXT", "H.WEX");
    return TempDir::GetBytes("H.WEX");
  }();
  struct Case {
    const std::vector<uint8_t>* container;
    std::size_t keep;
  };
  // The check bytes lie at offsets 17 and 18 and the body starts at 19. Keeping 17 bytes therefore
  // loses both check bytes, 18 keeps one, and 19 keeps both but no body. A length must not exceed
  // that of its container, since the copy below would read past the end.
  std::vector<Case> cases;
  for (const std::size_t keep : {0, 1, 4, 5, 16, 17, 18, 19, 20, 22, 60, 122})
    cases.push_back({&normal, keep});
  for (const std::size_t keep : {0, 3, 10, 16}) cases.push_back({&high, keep});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.container == &high ? "high " : "normal ") << c.keep);
    shell.Reset();
    TempDir::Put("CUT.WEX", std::vector<uint8_t>(c.container->begin(),
                                                    c.container->begin() + std::ptrdiff_t(c.keep)));
    settings.EncryptedName = "CUT.WEX";
    settings.DecryptedName = "CUT.OUT";
    settings.EraseSource = true;
    // Removed for each case, so that the last check speaks of this run and no overwrite question
    // comes up.
    std::filesystem::remove("CUT.OUT");

    const RunOutcome outcome = Decode();
    EXPECT_TRUE(outcome == RunOutcome::kWrongPassword || outcome == RunOutcome::kAltered)
        << int(outcome);
    EXPECT_TRUE(eraser.erases.empty());
    EXPECT_TRUE(TempDir::Exists("CUT.WEX"));
    // The altered box was answered Yes (its first button): no output stays either way.
    EXPECT_FALSE(TempDir::Exists("CUT.OUT"));
  }
}

TEST_F(DecodeRun, NonContainerIsReadAfterBothWarnings) {
  const std::string text = "Hello, this is a plain text file and not a container at all.";
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  TempDir::Put("PLAIN.TXT", bytes);
  settings.EncryptedName = "PLAIN.TXT";
  settings.DecryptedName = "PLAIN.OUT";

  // The check bytes it holds are compared like a container's.
  CipherState<Extended> key = cipher;
  // Works on a copy, so the key that the run itself uses is not moved on by this calculation.
  const std::optional<CheckBytes> check = StartContainerCipher(key, false);
  // The run takes the text's bytes 17 and 18, 'p' and 'l', for check bytes. Whether they agree
  // depends on the key, so the expected outcome is worked out here instead of being fixed:
  // agreement leads on to an altered body, disagreement to a wrong password.
  const bool checksAgree = bytes[17] == check->First && bytes[18] == check->Second;

  const RunOutcome outcome = Decode();
  const auto warnings = shell.CallsOf(CallKind::kMessageBoxRect);
  // At least two and not exactly two: if the check bytes agree, the altered box is recorded as the
  // same kind of call and makes a third.
  ASSERT_GE(warnings.size(), 2u);
  // The first byte of the file is taken for the version byte, here the 'H' of the text, and is
  // compared with 0x47.
  EXPECT_EQ(warnings[0].Text, DifferentVersionText('H', 0x47));
  EXPECT_EQ(warnings[0].Rect, (RunRect{7, 6, 73, 18}));
  EXPECT_EQ(warnings[0].Options, kWarnOkCancel);
  EXPECT_EQ(warnings[1].Text,
            "\rWarning  : File seems not to be a Wexil! file type !\r\r\r"
            "          Continue anyway (OK) or abort (cancel) ?");
  EXPECT_EQ(warnings[1].Rect, (RunRect{7, 6, 73, 18}));
  EXPECT_EQ(warnings[1].Options, kWarnOkCancel);
  EXPECT_EQ(outcome, checksAgree ? RunOutcome::kAltered : RunOutcome::kWrongPassword);
}

// The first byte describes the environment the file was made in. With 0x44 only the co-processor
// part of the text differs from the current environment, and the content still decodes correctly,
// so the byte leads to a warning and nothing more.
TEST_F(DecodeRun, VersionWarningDescribesBothEnvironmentsAndGoingOnDecodes) {
  const std::vector<uint8_t> original = TestBytes(77);
  MakeContainer(original, false, "A.TXT", "A.WEX");
  Patch("A.WEX", 0, {0x44});
  settings.EncryptedName = "A.WEX";
  settings.DecryptedName = "OUT";
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("OUT"), original);
  const auto warnings = shell.CallsOf(CallKind::kMessageBoxRect);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].Text,
            "Warning  : File was created with a different version !!\r\r"
            "crypted file        : version 2.1, no num. Co-processor\r"
            "current environment : version 2.1, with 80387+ processor\r\r"
            "          Continue anyway (OK) or abort (cancel) ?");
}

TEST_F(DecodeRun, CancelAtAWarningEndsWithoutOutput) {
  struct Case {
    const char* what;
    std::vector<uint8_t> patch;  // at offset 0
  };
  // The second patch keeps 0x47 in front and changes only the bytes after it, so the version
  // warning stays away and the single Cancel meets the file type warning.
  const Case cases[] = {{"version", {0x45}}, {"magic", {0x47, 'W', 'E', 'X'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeContainer(TestBytes(30), false, "A.TXT", "A.WEX");
    Patch("A.WEX", 0, c.patch);
    settings.EncryptedName = "A.WEX";
    settings.DecryptedName.clear();
    std::filesystem::remove("A.TXT");
    shell.Answer(RunShell::cmCancel);
    EXPECT_EQ(Decode(), RunOutcome::kRefused);
    EXPECT_EQ(shell.CallsOf(CallKind::kMessageBoxRect).size(), 1u);
    EXPECT_FALSE(TempDir::Exists("A.TXT"));
    EXPECT_TRUE(settings.DecryptedName.empty());
    // The one close is that of the container: a refused run must not leave it open, and no output
    // was opened that could add another.
    EXPECT_EQ(files.EventsOf(FileOp::kClose).size(), 1u);
  }
}

// Only the value 1 in the mode byte means high security. With 2 the container is still decoded as
// a normal one, and the setting follows the mode that was used.
TEST_F(DecodeRun, ModeByteOtherThanOneIsNormalMode) {
  const std::vector<uint8_t> original = TestBytes(50);
  MakeContainer(original, false, "A.TXT", "A.WEX");
  Patch("A.WEX", kModeByteOffset, {2});
  settings.EncryptedName = "A.WEX";
  settings.DecryptedName = "OUT";
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("OUT"), original);
  EXPECT_FALSE(settings.HighSecurity);
}

TEST_F(DecodeRun, ExistingOutputIsAskedForAndCancelKeepsTheFilledInName) {
  MakeContainer(TestBytes(30), false, "LETTER.TXT", "LETTER.WEX");
  TempDir::Put("LETTER.TXT", {'o', 'l', 'd'});
  settings.EncryptedName = "LETTER.WEX";
  settings.DecryptedName.clear();
  shell.Answer(RunShell::cmCancel);
  EXPECT_EQ(Decode(), RunOutcome::kRefused);
  EXPECT_EQ(TempDir::GetBytes("LETTER.TXT"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  // After a refusal at the overwrite question the stored name stays filled in, unlike after a
  // completed run, where the entry is emptied again.
  EXPECT_EQ(settings.DecryptedName, "LETTER.TXT");
  ASSERT_EQ(shell.CallsOf(CallKind::kConfirmOverwrite).size(), 1u);
  EXPECT_EQ(shell.CallsOf(CallKind::kConfirmOverwrite)[0].Text, "LETTER.TXT");
  // The same-file check comes after the overwrite question, so a Cancel there means that it is not
  // reached.
  EXPECT_TRUE(shell.CallsOf(CallKind::kCheckDistinctFiles).empty());

  // Agreeing replaces it; then the same-file check runs with the output first.
  settings.DecryptedName.clear();
  shell.Reset();
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("LETTER.TXT"), TestBytes(30));
  const auto checked = shell.CallsOf(CallKind::kCheckDistinctFiles);
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked[0].Text, "LETTER.TXT");
  EXPECT_EQ(checked[0].Second, "LETTER.WEX");
}

TEST_F(DecodeRun, RefusalsLeaveTheContainerAsItWas) {
  MakeContainer(TestBytes(30), false, "A.TXT", "A.WEX");
  const std::vector<uint8_t> container = TempDir::GetBytes("A.WEX");
  struct Case {
    const char* what;
    std::string encrypted, decrypted;
    CallKind last;
    std::string name;
  };
  // Each case ends at a different point, and the last shell call shows which. For the same file
  // the shell's own check has the last word, as "./A.WEX" is another spelling of the container's
  // name. No case adds a message box.
  const Case cases[] = {
      {"missing container", "NONE.WEX", "OUT", CallKind::kReportOpenError, "NONE.WEX"},
      {"same file", "A.WEX", "./A.WEX", CallKind::kCheckDistinctFiles, "./A.WEX"},
      {"output not creatable", "A.WEX", "nodir/OUT", CallKind::kReportOpenError, "nodir/OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.Reset();
    settings.EncryptedName = c.encrypted;
    settings.DecryptedName = c.decrypted;
    EXPECT_EQ(Decode(), RunOutcome::kRefused);
    ASSERT_FALSE(shell.calls().empty());
    EXPECT_EQ(shell.calls().back().Kind, c.last);
    EXPECT_EQ(shell.calls().back().Text, c.name);
    EXPECT_TRUE(shell.BoxTexts().empty());
    EXPECT_EQ(TempDir::GetBytes("A.WEX"), container);
  }
}

// The missing password is found before anything else: the box is the only shell call, and no file
// operation has taken place.
TEST_F(DecodeRun, WithoutPasswordShowsOnlyItsBox) {
  settings.PasswordSet = false;
  EXPECT_EQ(Decode(), RunOutcome::kRefused);
  ASSERT_EQ(shell.calls().size(), 1u);
  EXPECT_EQ(shell.calls()[0].Text, "   Please input password first !");
  EXPECT_EQ(shell.calls()[0].Options, kInfoOk);
  EXPECT_TRUE(files.events().empty());
}

TEST_F(DecodeRun, EscDeletesTheOutputAndTheNextRunSucceeds) {
  const std::vector<uint8_t> original = TestBytes(1000);
  MakeContainer(original, false, "A.TXT", "A.WEX");
  settings.EncryptedName = "A.WEX";
  settings.DecryptedName.clear();
  settings.EraseSource = true;
  std::filesystem::remove("A.TXT");
  // Half of the 1000 bytes is enough for part of the bar to be drawn, so the run is stopped while
  // its output is unfinished.
  shell.PressKeyAtByte(kEscKey, 500);
  EXPECT_EQ(Decode(), RunOutcome::kAborted);
  EXPECT_EQ(BarColumns().size(), 12u);
  EXPECT_EQ(BarColumns().front(), 37);
  const auto boxes = shell.CallsOf(CallKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "        Decoding aborted.");
  EXPECT_EQ(boxes[0].Options, RunShell::mfInformation | RunShell::mfCancelButton);
  EXPECT_FALSE(TempDir::Exists("A.TXT"));
  EXPECT_TRUE(eraser.erases.empty());
  // The run clears the flag before it returns. Left set, it would be carried in the settings into
  // the next run.
  EXPECT_FALSE(settings.Aborted);
  EXPECT_TRUE(settings.DecryptedName.empty());

  // The same container is decoded again with the same names, which shows that the aborted run left
  // neither a file nor a state that gets in the way.
  shell.Reset();
  settings.EraseSource = false;
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("A.TXT"), original);
}

TEST_F(DecodeRun, ContainerIsErasedAfterItsOutputIsOnTheDisk) {
  MakeContainer(TestBytes(3000), false, "A.TXT", "A.WEX");
  settings.EncryptedName = "A.WEX";
  settings.DecryptedName = "OUT";
  settings.EraseSource = true;
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  ASSERT_EQ(eraser.erases.size(), 1u);
  EXPECT_EQ(eraser.erases[0].Name, "A.WEX");
  EXPECT_EQ(eraser.erases[0].Kind, ErasedFileKind::kContainer);
  // The container is handed to the eraser while its file is still open.
  EXPECT_TRUE(eraser.erases[0].FileOpen);
  const std::vector<FileEvent>& before = eraser.erases[0].EventsBefore;
  ASSERT_GE(before.size(), 2u);
  // The last two file operations before the erase must be the flush of the output and its commit,
  // in this order. If the erase came earlier, a failure in between could lose both the container
  // and the decoded data.
  EXPECT_EQ(before[before.size() - 2].Op, FileOp::kSync);
  EXPECT_EQ(before[before.size() - 2].Name, "OUT");
  EXPECT_EQ(before.back().Op, FileOp::kCommit);
  EXPECT_EQ(before.back().Name, "OUT");
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{"         Decoding finished."});
}

// Without a password check the output of a high security container may be garbled, so its
// container is erased only after an explicit Yes. In batch mode the question is not put and the
// container is kept.
TEST_F(DecodeRun, HighSecurityEraseNeedsAYesAndBatchModeKeepsTheContainer) {
  struct Case {
    bool batch;
    uint16_t answer;  // 0: no question expected
    bool erased;
  };
  // Answer 1: the note is answered, the question left to Enter, which answers No.
  const Case cases[] = {{false, RunShell::cmYes, true},
                        {false, RunShell::cmNo, false},
                        {false, RunShell::cmCancel, false},
                        {false, 1, false},
                        {true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "batch " << c.batch << " answer " << c.answer);
    eraser.erases.clear();
    // Every case completes and leaves OUT behind. An overwrite question in the next case would use
    // up the first scripted answer.
    std::filesystem::remove("OUT");
    MakeContainer(TestBytes(60), true, "A.TXT", "A.WEX");
    settings.EncryptedName = "A.WEX";
    settings.DecryptedName = "OUT";
    settings.EraseSource = true;
    settings.CommandCount = c.batch ? 1 : 0;
    if (c.answer) {
      // Answers are used up in the order of the boxes: the note comes first, the erase question
      // second.
      shell.Answer(RunShell::cmOK);  // the high security note
      if (c.answer != 1) shell.Answer(c.answer);
    }
    EXPECT_EQ(Decode(), RunOutcome::kCompleted);
    EXPECT_EQ(eraser.erases.size(), c.erased ? 1u : 0u);
    std::vector<std::string> boxes;
    if (!c.batch) {
      boxes = {std::string(kHighSecurityNoteText), std::string(kUnverifiedEraseText),
               "         Decoding finished."};
      // The focus is set on No, so pressing Enter without reading the question keeps the
      // container.
      EXPECT_EQ(shell.CallsOf(CallKind::kMessageBox)[0].Options,
                RunShell::mfConfirmation | RunShell::mfYesButton | RunShell::mfNoButton |
                    RunShell::mfFocusNo);
    }
    // In batch mode the expected list stays empty, which rules out the note and the finished box
    // as well as the question.
    EXPECT_EQ(shell.BoxTexts(), boxes);
  }
}

TEST_F(DecodeRun, BatchModeLeavesOutTheNoteAndTheFinishedBoxOnly) {
  MakeContainer(TestBytes(60), true, "A.TXT", "A.WEX");
  settings.EncryptedName = "A.WEX";
  settings.DecryptedName = "OUT";
  settings.CommandCount = 1;
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_TRUE(shell.BoxTexts().empty());
  // In its place a note that a shell without a screen writes as a line.
  const auto notes = shell.CallsOf(CallKind::kBatchNote);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Text, kUnverifiedPasswordNote);

  // The wrong-password box still appears.
  MakeContainer(TestBytes(60), false, "A.TXT", "B.WEX");
  settings.EncryptedName = "B.WEX";
  settings.CommandCount = 1;
  // OUT still exists from the first run, but the wrong password is found before the overwrite
  // question could come up.
  UseKeyOf("another");
  EXPECT_EQ(Decode(), RunOutcome::kWrongPassword);
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{std::string(kWrongPasswordText)});
}

}  // namespace
}  // namespace wex::testing
