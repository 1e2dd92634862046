#include "tests/pro/shell/shell_fixture.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "platform/text/cp437.h"
#include "vision/dialog.h"

namespace wex::test {

Rows TextRows(const VideoBuffer& screen, const TRect& region) {
  Rows rows;
  for (int y = region.A.Y; y < region.B.Y; ++y) {
    std::string row;
    // A cell holds a code page 437 character that can take several bytes in UTF-8, so a byte index
    // into a row is not a column.
    for (int x = region.A.X; x < region.B.X; ++x) AppendUtf8(row, Cp437Glyph(screen.at(x, y).ch));
    rows.push_back(row);
  }
  return rows;
}

Rows AttrRows(const VideoBuffer& screen, const TRect& region, const Legend& legend) {
  Rows rows;
  for (int y = region.A.Y; y < region.B.Y; ++y) {
    std::string row;
    for (int x = region.A.X; x < region.B.X; ++x) {
      char letter = '?';
      // The search does not stop at a match: if two letters had the same attribute, the later one
      // in the alphabet would win. Legends therefore need distinct values.
      for (const auto& [l, attr] : legend)
        if (attr == screen.at(x, y).attr) letter = l;
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Show(const Rows& rows) {
  std::string s = "\n";
  for (const std::string& r : rows) s += "|" + r + "|\n";
  return s;
}

void RecordingEncoderApp::HandleEvent(TEvent& event) {
  // Recorded before the base class gets the event, which it may change while handling it.
  if (event.What == evCommand) Commands.push_back(event.Message.Command);
  TEncoderApp::HandleEvent(event);
}

ShellTest::ShellTest() = default;
ShellTest::~ShellTest() {
  app.reset();
}

void ShellTest::Start() {
  app = std::make_unique<RecordingEncoderApp>(
      screen, keyboard, settings, cipher,
      std::vector<std::string>{(dir.path() / "none.hlp").string()});
}

void ShellTest::StartWithHelpFile() {
  const char* bin = std::getenv("WEX_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  const std::filesystem::path help = std::filesystem::path(bin) / "wexil21e.hlp";
  ASSERT_TRUE(std::filesystem::exists(help)) << help;
  app = std::make_unique<RecordingEncoderApp>(screen, keyboard, settings, cipher,
                                              std::vector<std::string>{help.string()});
}

void ShellTest::Push(std::initializer_list<KeyInput> keys) {
  for (const KeyInput& k : keys) backend.Push(k);
}

void ShellTest::RunKeys(std::initializer_list<KeyInput> keys) {
  Push(keys);
  // Alt+X goes behind everything queued so far, by Push and Look as well, and ends the run.
  backend.Push(keys::Alt('x'));
  app->Run();
}

void ShellTest::Snapshot(VideoBuffer& into) {
  // Keeps a reference, so the buffer must live until the run is over.
  Look([this, &into] { into = screen; });
}

void ShellTest::WhenBoxUp(std::function<void()> look, std::vector<KeyInput> answers,
                          std::function<void()> then, std::function<void()> meanwhile) {
  // A run looks at the keyboard some twenty times per pass; give up long after that.
  auto tries = std::make_shared<int>(500);
  // The step queues itself again until a dialog is the top view. If it held itself by a shared
  // pointer it would never be freed, so it has a weak one, and the queued item keeps it alive.
  // With some twenty looks per pass, 500 tries last about 25 passes. After that it gives up
  // silently, without calling `look`, so a test has to check that its look took place.
  auto step = std::make_shared<std::function<void()>>();
  // The script's items hold the step; the step itself only refers to them weakly.
  std::weak_ptr<std::function<void()>> self = step;
  *step = [this, look, answers, then, meanwhile, tries, self] {
    if (dynamic_cast<TDialog*>(TView::TheTopView) != nullptr) {
      look();
      for (const KeyInput& k : answers) backend.Push(k);
      if (then) then();
      return;
    }
    if (meanwhile) meanwhile();
    if (--*tries <= 0) return;
    backend.Push(keys::Char('x'));
    backend.PushAction([again = self.lock()] { (*again)(); });
  };
  backend.PushAction([step] { (*step)(); });
}

}  // namespace wex::test
