/*
 * Drives an application from a scripted terminal and turns the screen it paints into strings that
 * tests can compare. The input helpers queue events in the backend and then call Pump, which
 * passes them through the application's GetEvent and HandleEvent until nothing is left.
 * RecordingApp notes commands on the way, and TakeCommands hands them over.
 */
#include "controls_fixture.h"

#include "platform/text/cp437.h"
#include "vision/controls/history_list.h"

namespace wex::test {

Rows TextRows(const VideoBuffer& screen, const TRect& region) {
  Rows rows;
  for (int y = region.A.Y; y < region.B.Y; ++y) {
    std::string row;
    for (int x = region.A.X; x < region.B.X; ++x) AppendUtf8(row, Cp437Glyph(screen.at(x, y).ch));
    rows.push_back(std::move(row));
  }
  return rows;
}

Rows AttrRows(const VideoBuffer& screen, const TRect& region, const Legend& legend) {
  std::map<uint8_t, char> byAttr;
  // Inverts the legend for lookup by attribute; if two letters share an attribute, the later
  // letter in map order wins.
  for (const auto& [letter, attr] : legend) byAttr[attr] = letter;
  Rows rows;
  for (int y = region.A.Y; y < region.B.Y; ++y) {
    std::string row;
    for (int x = region.A.X; x < region.B.X; ++x) {
      const auto it = byAttr.find(screen.at(x, y).attr);
      row += it != byAttr.end() ? it->second : '?';
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string Show(const Rows& rows) {
  std::string out = "\n";
  for (const std::string& r : rows) out += "|" + r + "|\n";
  return out;
}

RecordingApp::RecordingApp(VideoBuffer& screen, Keyboard& keyboard) : TApplication(screen, keyboard) { Init(); }

void RecordingApp::HandleEvent(TEvent& event) {
  if (event.What == evCommand) Commands.push_back(event.Message.Command);
  TApplication::HandleEvent(event);
}

ControlsTest::ControlsTest() {
  ClearHistory();
  app = std::make_unique<RecordingApp>(screen, keyboard);
}

ControlsTest::~ControlsTest() {
  // Members are destroyed after this body, so the explicit reset makes the application go before
  // the history is emptied.
  app.reset();
  ClearHistory();
}

TDialog* ControlsTest::NewDialog(const TRect& r, const std::string& title) {
  auto* d = new TDialog(r, title);
  DeskTop->Insert(d);
  return d;
}

void ControlsTest::Pump() {
  // The script can be empty while a posted event still waits, so both are checked.
  while (backend.pending() > 0 || app->Pending.What != evNothing) {
    TEvent event;
    app->GetEvent(event);
    app->HandleEvent(event);
  }
}

void ControlsTest::Key(KeyInput key) {
  backend.Push(key);
  Pump();
}

void ControlsTest::Keys(std::initializer_list<KeyInput> keys) {
  for (KeyInput k : keys) backend.Push(k);
  Pump();
}

void ControlsTest::Text(std::string_view cp437) {
  backend.PushText(cp437);
  Pump();
}

void ControlsTest::Click(TPoint where, bool doubleClick) {
  backend.PushMouse(InputKind::MouseDown, where.X, where.Y, kLeftButton, doubleClick);
  backend.PushMouse(InputKind::MouseUp, where.X, where.Y, 0);
  Pump();
}

std::vector<uint16_t> ControlsTest::TakeCommands() {
  std::vector<uint16_t> out;
  // The swap leaves the recorder empty, so the next call returns newer commands only.
  out.swap(app->Commands);
  return out;
}

}  // namespace wex::test
