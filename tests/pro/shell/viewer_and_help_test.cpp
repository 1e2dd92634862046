// The viewer launch, the help file look-up and their messages.
#include "pro/shell/viewer_and_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pro/shell/commands.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/controls/input_line.h"

namespace wex::test {
namespace {

namespace fs = std::filesystem;

// The text area of a message box: 35 columns by 2 rows. Expected texts are therefore padded with
// blanks to 35 characters, and a message of one line leaves a second row of blanks.
const TRect kMessageText(23, 10, 58, 12);

// Reads the whole file unchanged. A file that can't be opened gives an empty string, just as an
// empty file does, so callers compare with text that isn't empty or test for existence separately.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ViewerTest : public ShellTest {
 public:
  // A viewer that writes its arguments into a file beside it.
  fs::path MakeViewer() {
    // The script ends each argument with a bar, so the number and limits of the arguments can be
    // read back: one name gives "name|", while a name split at a blank would give two parts. It
    // finds its own directory through $0, so the result doesn't depend on the working directory.
    const fs::path viewer =
        dir.Write("viewer.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/seen\"\n");
    // The script needs the execute permission to be started as a program.
    fs::permissions(viewer, fs::perms::owner_all);
    return viewer;
  }

  // Runs the keys with a look at the message text when the first box is up.
  Rows MessageAfter(std::initializer_list<KeyInput> keys) {
    // The order in the queue matters: the keys open the box, the look copies its text, and Enter
    // then closes it. The look writes to this local variable by reference, which is sound because
    // RunKeys finishes before the return.
    Rows message;
    Push(keys);
    Look([&] { message = TextRows(screen, kMessageText); });
    RunKeys({keys::Enter});
    return message;
  }
};

TEST_F(ViewerTest, AMissingViewerIsNamed) {
  settings.ViewerName = "QUIXVU.NOT";
  // Marks the name as chosen by the user, so it is the one looked for and reported, without the
  // default pager taking its place.
  settings.ViewerNamed = true;
  Start();
  EXPECT_EQ(MessageAfter({keys::Alt('v'), keys::Char('o')}),
            (Rows{"Viewer »QUIXVU.NOT« not found !    ", "                                   "}));
  // The terminal is not handed over when there is nothing to start.
  EXPECT_EQ(backend.suspends(), 0);
}

TEST_F(ViewerTest, WithoutQuixvuTheDefaultIsPagersProgramAndAMissingOneIsNamed) {
  settings.ViewerName = "QUIXVU.COM";
  const char* saved = std::getenv("PAGER");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("PAGER", "nopager123 -R", 1);
  Start();
  const Rows message = MessageAfter({keys::Alt('v'), keys::Char('o')});
  // Restored before the checks, and unset again if it was not set before, so later tests in this
  // process see the environment they would have had. The message names "nopager123" alone: the
  // option after the blank is not part of the program's name.
  if (saved != nullptr) ::setenv("PAGER", before.c_str(), 1); else ::unsetenv("PAGER");
  EXPECT_EQ(message,
            (Rows{"Viewer »nopager123« not found !    ", "                                   "}));
  EXPECT_EQ(backend.suspends(), 0);
}

TEST_F(ViewerTest, AMissingFileIsNamedAndAnEmptyNameShowsNothingAfterTheColon) {
  // A viewer that exists is needed here, so that the message is about the file and not about the
  // viewer.
  settings.ViewerName = MakeViewer().string();
  settings.ViewerNamed = true;
  settings.OriginalName = "nofile.txt";  // no such file where the tests run
  Start();
  EXPECT_EQ(MessageAfter({keys::Alt('v'), keys::Char('o')})[0],
            "File not found : nofile.txt        ");
  // The first run ended the program, so the second part needs a new one. The backend stays, and
  // its count of suspends below covers both runs.
  app.reset();
  Start();
  EXPECT_EQ(MessageAfter({keys::Alt('v'), keys::Char('e')})[0],
            "File not found :                   ");
  EXPECT_EQ(backend.suspends(), 0);
}

TEST_F(ViewerTest, TheViewerGetsTheNameAndTheScreenComesBack) {
  settings.ViewerName = MakeViewer().string();
  settings.ViewerNamed = true;
  settings.EncryptedName = dir.Write("letter.wex", "data").string();
  Start();
  const VideoBuffer before = screen;
  bool suspendedDuringRun = false;
  Push({keys::Alt('v'), keys::Char('r')});
  // The look is served when the program next waits for input, after the viewer was started; false
  // means the program has the terminal back by then.
  Look([&] { suspendedDuringRun = backend.suspended(); });
  RunKeys({});
  // One bar at the end shows that the viewer got exactly one argument, the full name.
  EXPECT_EQ(ReadAll(dir.path() / "seen"), settings.EncryptedName + "|");
  EXPECT_EQ(backend.suspends(), 1);
  EXPECT_FALSE(suspendedDuringRun);
  EXPECT_EQ(screen, before);
}

TEST_F(ViewerTest, TheViewerStartsOnTheScreenClearedWhiteOnBlue) {
  settings.ViewerName = MakeViewer().string();
  settings.ViewerNamed = true;
  settings.EncryptedName = dir.Write("letter.wex", "data").string();
  Start();
  RunKeys({keys::Alt('v'), keys::Char('r')});
  // The terminal was handed over showing the cleared buffer, not the program's screen.
  ASSERT_EQ(backend.screenSuspends(), 1);
  // The screen as it stood when the terminal was handed over. Attribute 0x1F is background 1,
  // blue, with foreground 15, bright white. The checks are ASSERTs, so the first wrong cell ends
  // the test instead of flooding the output.
  const VideoBuffer& child = backend.childScreen();
  for (int y = 0; y < VideoBuffer::kRows; ++y)
    for (int x = 0; x < VideoBuffer::kColumns; ++x) {
      ASSERT_EQ(child.at(x, y).ch, ' ') << x << "," << y;
      ASSERT_EQ(child.at(x, y).attr, 0x1F) << x << "," << y;
    }
}

TEST_F(ViewerTest, OtherFileWithoutAChoiceStartsNothing) {
  settings.ViewerName = MakeViewer().string();
  settings.ViewerNamed = true;
  Start();
  RunKeys({keys::Alt('v'), keys::Char('t'), keys::Esc});
  // Cancelling the file chooser must leave no trace: no handover of the terminal and no file
  // written by the script.
  EXPECT_EQ(backend.suspends(), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "seen"));
}

TEST(FileChooserWildcard, FromTheNamesExtension) {
  EXPECT_EQ(FileChooserWildcard("LETTER.TXT"), "*.TXT");
  // The directory is dropped and the extension cut to three characters with its case kept, so
  // ".text" becomes "*.tex". A name without an extension gives "*".
  EXPECT_EQ(FileChooserWildcard("/docs/letter.text"), "*.tex");
  EXPECT_EQ(FileChooserWildcard("README"), "*");
  EXPECT_EQ(FileChooserWildcard("*.*"), "*.*");
  EXPECT_EQ(FileChooserWildcard("QUIXVU.COM"), "*.COM");
}

TEST_F(ShellTest, F1WithoutHelpFileTellsSoEachTimeAndTheProgramGoesOn) {
  Start();
  Rows first, second;
  backend.Push(keys::F(1));
  Look([&] { first = TextRows(screen, kMessageText); });
  backend.Push(keys::Enter);
  // The second F1 shows that a failed attempt leaves HelpInUse clear; were it still set, this key
  // would be ignored as it is while the help is open.
  backend.Push(keys::F(1));
  Look([&] { second = TextRows(screen, kMessageText); });
  backend.Push(keys::Enter);
  RunKeys({});
  const Rows expected{"Could not open help file.          ", "                                   "};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
  EXPECT_FALSE(app->HelpInUse);
  EXPECT_EQ(app->Commands.back(), cmQuit);
}

TEST_F(ShellTest, TheHelpFileIsLookedForHereThenBesideTheProgramThenInShare) {
  const std::vector<std::string> withPath = HelpFileCandidates("/opt/wex/bin/wexpro");
  EXPECT_EQ(withPath, (std::vector<std::string>{"wexil21e.hlp", "/opt/wex/bin/wexil21e.hlp",
                                                "/opt/wex/share/wexil/wexil21e.hlp"}));
  EXPECT_EQ(HelpFileCandidates("/usr/bin/wexpro")[2], "/usr/share/wexil/wexil21e.hlp");
  // For a program in the root directory the parent of "/" is "/" again, so the share path starts
  // there. An empty program path leaves the bare file name as the one candidate.
  EXPECT_EQ(HelpFileCandidates("/wexpro"),
            (std::vector<std::string>{"wexil21e.hlp", "/wexil21e.hlp", "/share/wexil/wexil21e.hlp"}));
  EXPECT_EQ(HelpFileCandidates(""), std::vector<std::string>{"wexil21e.hlp"});
}

TEST_F(ShellTest, AReadableHelpFileGivesNoMessage) {
  const char* bin = std::getenv("WEX_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  const fs::path help = fs::path(bin) / "wexil21e.hlp";
  ASSERT_TRUE(fs::exists(help)) << help;
  // The program is built directly to give it its own list of candidates: the first doesn't exist,
  // so the search has to go on to the second.
  app = std::make_unique<RecordingEncoderApp>(
      screen, keyboard, settings, cipher,
      std::vector<std::string>{(dir.path() / "none").string(), help.string()});
  bool inUse = false;
  std::string shown;
  Look([&] {
    inUse = app->HelpInUse;
    shown = screen.Text();
  });
  // ShowHelp returns after the help window is closed, so the look and this Esc have to be queued
  // before the call.
  Push({keys::Esc});
  EXPECT_TRUE(app->ShowHelp(hcCommandLine));
  EXPECT_TRUE(inUse);
  EXPECT_FALSE(app->HelpInUse);
  EXPECT_EQ(shown.find("Could not open help file."), std::string::npos);
}

}  // namespace
}  // namespace wex::test

namespace wex::test {
namespace {

TEST_F(ShellTest, ChoosingAFileReplacesTheLineAtOnce) {
  const fs::path chosen = dir.Write("chosen.txt");
  settings.OriginalName = "LETTER.TXT";
  Start();
  std::string title, nameLine;
  backend.Push(keys::Ctrl('o'));
  Look([&] {
    title = TextRows(screen, TRect(15, 3, 64, 4))[0];
    nameLine = TextRows(screen, TRect(15, 6, 64, 7))[0];
  });
  // The full path is typed over the wildcard the dialog starts with; the check on Data below would
  // fail if any of "*.TXT" remained.
  backend.PushText(chosen.string());
  backend.Push(keys::Enter);
  VideoBuffer after;
  Snapshot(after);
  RunKeys({});
  EXPECT_NE(title.find("Choose file"), std::string::npos) << title;
  EXPECT_NE(nameLine.find("*.TXT"), std::string::npos) << nameLine;
  EXPECT_EQ(app->OriginalInput->Data, chosen.string());
  // The line shows the new name's start.
  EXPECT_EQ(TextRows(after, TRect(5, 4, 20, 5))[0], chosen.string().substr(0, 15));
}

TEST_F(ShellTest, TheViewerChooserStartsOnTheViewersExtensionAndCancelKeepsTheName) {
  Start();
  std::string nameLine;
  Push({keys::Alt('f'), keys::Char('i')});
  Look([&] { nameLine = TextRows(screen, TRect(15, 6, 64, 7))[0]; });
  RunKeys({keys::Esc});
  EXPECT_NE(nameLine.find("*.COM"), std::string::npos) << nameLine;
  // Esc must change neither the name nor ViewerNamed, since a set flag would stop the default
  // pager from being used.
  EXPECT_EQ(settings.ViewerName, "QUIXVU.COM");
  EXPECT_FALSE(settings.ViewerNamed) << "the default viewer stays";
}

TEST_F(ShellTest, AViewerChosenIsNamedAndStartsInsteadOfTheDefault) {
  const fs::path viewer =
      dir.Write("view.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/seen\"\n");
  fs::permissions(viewer, fs::perms::owner_all);
  settings.OriginalName = dir.Write("letter.txt", "text").string();
  Start();
  Push({keys::Alt('f'), keys::Char('i')});
  backend.PushText(viewer.string());
  Push({keys::Enter});
  // Viewing in the same run shows that the choice takes effect at once, without a restart.
  RunKeys({keys::Alt('v'), keys::Char('o')});
  EXPECT_EQ(settings.ViewerName, viewer.string());
  EXPECT_TRUE(settings.ViewerNamed);
  EXPECT_EQ(ReadAll(dir.path() / "seen"), settings.OriginalName + "|");
}

}  // namespace
}  // namespace wex::test

namespace wex::test {
namespace {

class HelpTest : public ShellTest {
 public:
  // The screen's text when the help is up.
  void LookAtHelp(std::string& text, bool& inUse) {
    // This just queues the look. The caller's variables are filled later, during the run, so they
    // have to live until RunKeys returns.
    Look([this, &text, &inUse] {
      text = screen.Text();
      inUse = app->HelpInUse;
    });
  }
};

TEST_F(HelpTest, F1OpensTheHelpOfTheFocusedView) {
  StartWithHelpFile();
  std::string text;
  bool inUse = false;
  Push({keys::Alt('r'), keys::F(1)});
  LookAtHelp(text, inUse);
  RunKeys({keys::Esc});
  EXPECT_TRUE(inUse);
  EXPECT_NE(text.find("The name of the container"), std::string::npos) << text;
  EXPECT_FALSE(app->HelpInUse);
}

TEST_F(HelpTest, F1InAMenuOpensTheHelpOfTheHighlightedItem) {
  StartWithHelpFile();
  std::string text;
  bool inUse = false;
  Push({keys::Alt('f'), keys::Down, keys::F(1)});
  LookAtHelp(text, inUse);
  // Two Esc keys are needed: the first closes the help, the second the menu still open beneath it.
  RunKeys({keys::Esc, keys::Esc});
  EXPECT_NE(text.find("The name of the container"), std::string::npos) << text;
}

TEST_F(HelpTest, F1WhileTheHelpIsOpenDoesNothingMore) {
  StartWithHelpFile();
  std::string first, second;
  bool inUse = false;
  Push({keys::F(1)});
  LookAtHelp(first, inUse);
  Push({keys::F(1)});
  LookAtHelp(second, inUse);
  // One Esc closes the one help window; Alt+X then ends the program.
  RunKeys({keys::Esc});
  EXPECT_EQ(first, second);
  EXPECT_EQ(app->Commands.back(), cmQuit);
}

TEST_F(HelpTest, TheHelpMenuShowsTheIntroductionAndTheCommandLine) {
  StartWithHelpFile();
  std::string intro, commandLine;
  bool inUse = false;
  Push({keys::Alt('h'), keys::Char('w')});
  LookAtHelp(intro, inUse);
  // Esc closes the first help window so that Alt+H reaches the menu again.
  Push({keys::Esc, keys::Alt('h'), keys::Char('c')});
  LookAtHelp(commandLine, inUse);
  RunKeys({keys::Esc});
  EXPECT_NE(intro, commandLine);
  EXPECT_NE(commandLine.find("Command line options"), std::string::npos) << commandLine;
  EXPECT_EQ(intro.find("Command line options"), std::string::npos) << intro;
}

}  // namespace
}  // namespace wex::test
