// wexpro on a terminal of 24 rows: the menu bar on row 0, a desktop of 22 rows, the status
// line on row 23; every window, box, dialog, menu and list within the desktop, those centred
// on it centred on the shorter desktop, those with rectangles of their own in them. A change
// of the terminal's size between 25 and 24 rows lays the screen out again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/runs/run_messages.h"
#include "pro/shell/batch_step.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/menu_view.h"
#include "vision/program.h"
#include "vision/status_line.h"

namespace wex::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 24;
// The desktop: screen rows 1 to 22.
const TRect kDesktop(0, 1, 80, kRows - 1);
constexpr const char* kStatusText = " Alt-X Exit  F10 Menu  F1 Help";

TRect ScreenBounds(const TView& v) {
  const TPoint a = v.MakeGlobal(TPoint{0, 0});
  return TRect(a, a + v.Size);
}

// The uppermost window: the modal view being executed, else the desktop's top window.
const TView* Uppermost() {
  if (TView::TheTopView != nullptr && TView::TheTopView != Application)
    return TView::TheTopView;
  return DeskTop->First();
}

// A screen row without its trailing blanks.
std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

std::string Describe(const TRect& r) {
  return "(" + std::to_string(r.A.X) + ", " + std::to_string(r.A.Y) + ", " +
         std::to_string(r.B.X) + ", " + std::to_string(r.B.Y) + ")";
}

class ShortScreenTest : public ShellTest {
 public:
  ShortScreenTest() { backend.setShownRows(kRows); }

  struct Seen {
    TRect bounds;
    std::string status;
    bool menu = false;
  };
  // What the uppermost window looks like when the program next waits for input.
  void LookAtUppermost(Seen& seen) {
    Look([this, &seen] {
      const TView* v = Uppermost();
      seen.bounds = ScreenBounds(*v);
      seen.status = Trimmed(Row(kRows - 1));
      seen.menu = dynamic_cast<const TMenuView*>(v) != nullptr;
    });
  }
};

TEST_F(ShortScreenTest, TheStartScreenIsLaidOutOn24Rows) {
  Start();
  EXPECT_EQ(app->Size, (TPoint{80, kRows}));
  EXPECT_EQ(ScreenBounds(*DeskTop), kDesktop);
  EXPECT_EQ(ScreenBounds(*StatusLine), TRect(0, kRows - 1, 80, kRows));
  EXPECT_EQ(ScreenBounds(*MenuBar), TRect(0, 0, 80, 1));
  // The settings window with its format line fills the desktop down to its last row.
  EXPECT_EQ(ScreenBounds(*app->SettingsWindow), TRect(1, 2, 77, 23));
  EXPECT_EQ(Trimmed(Row(0)), "  File names   Encrypt/Decrypt    View   Help");
  EXPECT_TRUE(Row(21).find("sealed 3.0 container") != std::string::npos) << Row(21);
  EXPECT_TRUE(Row(22).starts_with("░╚════")) << Row(22);
  EXPECT_EQ(Trimmed(Row(kRows - 1)), kStatusText);
  TRect within = app->SettingsWindow->GetBounds();
  within.Intersect(DeskTop->GetExtent());
  EXPECT_EQ(within, app->SettingsWindow->GetBounds());
}

// Each window as it stands on the screen while it is up: its rectangle, and the status line
// still whole below the desktop.
TEST_F(ShortScreenTest, EveryWindowAndBoxFitsTheShorterDesktop) {
  struct Case {
    const char* what;
    std::vector<KeyInput> open;
    TRect expected;  // empty: anywhere within the desktop (the menus)
    std::vector<KeyInput> close;
  };
  const Case cases[] = {
      {"password window", {keys::Alt('p')}, TRect(14, 8, 57, 17), {keys::Esc}},
      {"verify window", {keys::Alt('p'), keys::Char('a'), keys::Enter}, TRect(15, 9, 58, 18),
       {keys::Esc}},
      {"message box, centred on the desktop", {keys::Alt('c')}, TRect(20, 7, 60, 16),
       {keys::Enter}},
      {"about box", {keys::Alt('a')}, TRect(18, 7, 56, 18), {keys::Enter}},
      {"file dialog, centred on the desktop", {keys::Ctrl('o')}, TRect(15, 2, 64, 21),
       {keys::Esc}},
      {"history list of the original name", {keys::Alt('o'), keys::Down}, TRect(3, 3, 37, 11),
       {keys::Esc}},
      {"history list of the decrypted name", {keys::Alt('e'), keys::Down},
       TRect(3, 13, 37, 21), {keys::Esc}},
      {"File names menu", {keys::Alt('f')}, TRect(), {keys::Esc}},
      {"Encrypt/Decrypt menu", {keys::Alt('y')}, TRect(), {keys::Esc}},
      {"View menu", {keys::Alt('v')}, TRect(), {keys::Esc}},
      {"Help menu", {keys::Alt('h')}, TRect(), {keys::Esc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    Seen seen;
    for (const KeyInput& k : c.open) backend.Push(k);
    LookAtUppermost(seen);
    for (const KeyInput& k : c.close) backend.Push(k);
    RunKeys({});
    if (c.expected.Empty()) {
      EXPECT_TRUE(seen.menu);
      EXPECT_GE(seen.bounds.A.Y, kDesktop.A.Y) << Describe(seen.bounds);
      EXPECT_LE(seen.bounds.B.Y, kDesktop.B.Y) << Describe(seen.bounds);
    } else {
      EXPECT_EQ(seen.bounds, c.expected) << Describe(seen.bounds);
    }
    EXPECT_EQ(seen.status, kStatusText);
    app.reset();
  }
}

TEST_F(ShortScreenTest, TheHelpWindowIsCentredOnTheShorterScreen) {
  StartWithHelpFile();
  Seen seen;
  Push({keys::F(1)});
  LookAtUppermost(seen);
  RunKeys({keys::Esc});
  EXPECT_EQ(seen.bounds, TRect(15, 3, 65, 21)) << Describe(seen.bounds);
  EXPECT_EQ(seen.status, kStatusText);
}

// The boxes of the runs with rectangles of their own, the overwrite question, and the
// progress windows, shown as the runs show them.
TEST_F(ShortScreenTest, TheRunsWindowsAndBoxesKeepTheirRectangles) {
  settings.Password = "pw";
  Start();
  ASSERT_EQ(app->BatchStep().End, BatchStepEnd::kInteractive);
  struct BoxCase {
    const char* what;
    RunRect rect;
    TRect expected;
  };
  const BoxCase boxes[] = {
      {"version and not-a-container warnings", kWarningBoxRect, TRect(7, 7, 73, 19)},
      {"high security note", kHighSecurityNoteRect, TRect(7, 7, 72, 17)},
      {"altered container", kAlteredBoxRect, TRect(17, 8, 63, 19)},
  };
  for (const BoxCase& b : boxes) {
    Seen seen;
    LookAtUppermost(seen);
    Push({keys::Enter});
    app->RunHost.MessageBoxRect(b.rect, "text", RunShell::mfWarning | RunShell::mfOKButton);
    EXPECT_EQ(seen.bounds, b.expected) << b.what << " " << Describe(seen.bounds);
    EXPECT_EQ(seen.status, kStatusText) << b.what;
  }
  Seen question;
  LookAtUppermost(question);
  Push({keys::Esc});
  app->ConfirmOverwrite("A.WEX");
  EXPECT_EQ(question.bounds, TRect(5, 9, 73, 18)) << Describe(question.bounds);

  // The progress windows, seen at the runs' and the erase's looks at the keyboard (the
  // erase looks after each of its blocks of 65,535 bytes).
  settings.OriginalName = dir.Write("a.txt", std::string(140000, 'a')).string();
  settings.EncryptedName = (dir.path() / "a.wex").string();
  settings.EraseSource = true;
  settings.EraseMethod = 1;
  app.reset();
  Start();
  ASSERT_EQ(app->BatchStep().End, BatchStepEnd::kInteractive);
  std::map<const TView*, TRect> progress;
  const auto seeProgress = [&] {
    const TView* v = Uppermost();
    if (v == app->EncodingWindow || v == app->ErasingWindow || v == app->DecodingWindow)
      progress[v] = ScreenBounds(*v);
  };
  WhenBoxUp([] {}, {keys::Enter}, {}, seeProgress);
  ASSERT_EQ(app->Encrypt(), RunOutcome::kCompleted);
  WhenBoxUp([] {}, {keys::Enter}, {}, seeProgress);
  ASSERT_EQ(app->Decrypt(), RunOutcome::kCompleted);
  EXPECT_EQ(progress[app->EncodingWindow], TRect(19, 11, 57, 18));
  EXPECT_EQ(progress[app->ErasingWindow], TRect(19, 11, 57, 18));
  EXPECT_EQ(progress[app->DecodingWindow], TRect(19, 11, 59, 18));
}

// From 25 rows to 24 and back while the program runs: the status line moves to the last
// row shown, the desktop with it, and the whole screen is drawn again.
TEST_F(ShortScreenTest, AChangeOfSizeLaysTheScreenOutAgain) {
  backend.setShownRows(VideoBuffer::kRows);
  Start();
  std::string status25, status24, row23At24, statusBack;
  TRect desktop24;
  Look([&] { status25 = Trimmed(Row(24)); });
  backend.PushAction([&] { backend.setShownRows(kRows); });
  backend.Push(InputEvent{InputKind::Resize, {}, {}});
  Look([&] {
    status24 = Trimmed(Row(kRows - 1));
    desktop24 = ScreenBounds(*DeskTop);
  });
  backend.PushAction([&] { backend.setShownRows(VideoBuffer::kRows); });
  backend.Push(InputEvent{InputKind::Resize, {}, {}});
  Look([&] {
    statusBack = Trimmed(Row(24));
    row23At24 = Row(23);
  });
  RunKeys({});
  EXPECT_EQ(status25, kStatusText);
  EXPECT_EQ(status24, kStatusText);
  EXPECT_EQ(desktop24, kDesktop);
  EXPECT_EQ(statusBack, kStatusText);
  // The row that held the status line on 24 rows is the desktop's again.
  EXPECT_TRUE(row23At24.starts_with("░░░")) << row23At24;
}

}  // namespace
}  // namespace wex::test
