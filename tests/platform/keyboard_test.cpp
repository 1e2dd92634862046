// The DOS-style keyboard over a scripted backend, the named keys, and the script's end.
#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

#include "platform/input/keys.h"
#include "platform/terminal/scripted_backend.h"

namespace wex {
namespace {

// Checks how scripted input reaches a caller, either one byte at a time through ReadKey, as whole
// keys through ReadKeyInput, or as events through NextEvent. Each fixture test gets its own
// screen, backend and keyboard, built in declaration order because each is constructed from the
// one before. A test queues input on the backend first and then reads it through the keyboard, so
// the order of the pushes is what the expectations follow. The last test leaves the keyboard out
// and checks that the backend shows what was put on the shared screen.
class KeyboardTest : public ::testing::Test {
 protected:
  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
};

TEST(KeysTest, NamedKeysCarryTheirDosCodes) {
  struct Case {
    const char* name;
    KeyInput key;
    uint8_t charCode, scanCode;
  };
  // Keys without a character have character 0 and are told apart by scan code alone: Tab and
  // Shift+Tab both have scan code 15, but only Tab has character 9. The Alt digits run from 120
  // for 1 to 128 for 9, with 0 following at 129. Letters of either case are accepted, as Alt('x')
  // and Alt('C') show.
  const Case cases[] = {
      {"Enter", keys::Enter, 13, 0x1C},
      {"Esc", keys::Esc, 27, 0x01},
      {"Backspace", keys::Backspace, 8, 0x0E},
      {"Tab", keys::Tab, 9, 0x0F},
      {"Shift+Tab", keys::ShiftTab, 0, 15},
      {"Up", keys::Up, 0, 72},
      {"Down", keys::Down, 0, 80},
      {"Left", keys::Left, 0, 75},
      {"Right", keys::Right, 0, 77},
      {"Home", keys::Home, 0, 71},
      {"End", keys::End, 0, 79},
      {"PgUp", keys::PgUp, 0, 73},
      {"PgDn", keys::PgDn, 0, 81},
      {"Ins", keys::Ins, 0, 82},
      {"Del", keys::Del, 0, 83},
      {"F1", keys::F(1), 0, 59},
      {"F10", keys::F(10), 0, 68},
      {"Alt+X", keys::Alt('x'), 0, 45},
      {"Alt+C", keys::Alt('C'), 0, 46},
      {"Alt+A", keys::Alt('a'), 0, 30},
      {"Alt+M", keys::Alt('m'), 0, 50},
      {"Alt+0", keys::Alt('0'), 0, 129},
      {"Alt+1", keys::Alt('1'), 0, 120},
      {"Alt+5", keys::Alt('5'), 0, 124},
      {"Alt+9", keys::Alt('9'), 0, 128},
      {"Ctrl+A", keys::Ctrl('a'), 1, 30},
      {"Ctrl+O", keys::Ctrl('o'), 15, 24},
      {"Ctrl+Z", keys::Ctrl('Z'), 26, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key.charCode, c.charCode);
    EXPECT_EQ(c.key.scanCode, c.scanCode);
  }
}

TEST_F(KeyboardTest, ExtendedKeysArriveAsZeroThenScanCode) {
  backend.Push(keys::Up);
  backend.Push(keys::Char('a'));
  backend.Push(keys::Alt('x'));
  backend.Push(keys::F(10));
  // Four keys take seven reads: Up gives 0 and 72, the letter gives its one character, Alt+X gives
  // 0 and 45, and F10 gives 0 and 68.
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_TRUE(keyboard.KeyPressed()) << "the scan code half is waiting";
  EXPECT_EQ(keyboard.ReadKey(), 72);
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), 45);
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), 68);
  EXPECT_FALSE(keyboard.KeyPressed());
}

TEST_F(KeyboardTest, KeyPressedDoesNotConsumeTheKey) {
  EXPECT_FALSE(keyboard.KeyPressed());
  backend.Push(keys::Esc);
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 27);
  EXPECT_FALSE(keyboard.KeyPressed());
}

TEST_F(KeyboardTest, DirectReadsSkipMouseEventsButEventReadsKeepTheOrder) {
  backend.PushClick(3, 4);
  backend.Push(keys::Char('k'));
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 'k');

  // The same script again, read as events: the click now arrives as a press and a release before
  // the key, where ReadKey went straight to the key.
  backend.PushClick(3, 4);
  backend.Push(keys::Char('k'));
  auto e = keyboard.NextEvent(0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputKind::MouseDown);
  EXPECT_EQ(e->mouse, (MouseInput{3, 4, kLeftButton, false}));
  e = keyboard.NextEvent(0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputKind::MouseUp);
  e = keyboard.NextEvent(0);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->isKey());
  EXPECT_EQ(e->key.charCode, 'k');
  // A timeout of 0 on an empty script returns no event, while -1 and 100 throw in the test for
  // waiting below.
  EXPECT_FALSE(keyboard.NextEvent(0));
}

TEST_F(KeyboardTest, KeyPressedSeenKeyIsTheNextEvent) {
  backend.PushClick(1, 1);
  backend.Push(keys::Enter);
  EXPECT_TRUE(keyboard.KeyPressed());  // drops the click, keeps Enter
  auto e = keyboard.NextEvent(0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, keys::Enter);
}

TEST_F(KeyboardTest, WaitingOnAnEmptyScriptThrows) {
  EXPECT_THROW(keyboard.ReadKey(), ScriptExhausted);
  EXPECT_THROW(keyboard.NextEvent(-1), ScriptExhausted);
  EXPECT_THROW(keyboard.NextEvent(100), ScriptExhausted);
}

TEST_F(KeyboardTest, ScriptActionsRunWhenInputIsAskedFor) {
  int ran = 0;
  backend.Push(keys::Char('1'));
  backend.PushAction([&] { ++ran; });
  backend.Push(keys::Char('2'));
  // The action is queued between the two keys, so reading '1' stops short of it and the read that
  // needs '2' runs it on the way.
  EXPECT_EQ(keyboard.ReadKey(), '1');
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(keyboard.ReadKey(), '2');
  EXPECT_EQ(ran, 1);
}

TEST_F(KeyboardTest, ScriptedTextTurnsControlCharactersIntoTheirKeys) {
  backend.PushText("a\r\x1b\b\t");
  EXPECT_EQ(keyboard.ReadKeyInput(), keys::Char('a'));
  EXPECT_EQ(keyboard.ReadKeyInput(), keys::Enter);
  EXPECT_EQ(keyboard.ReadKeyInput(), keys::Esc);
  EXPECT_EQ(keyboard.ReadKeyInput(), keys::Backspace);
  EXPECT_EQ(keyboard.ReadKeyInput(), keys::Tab);
}

TEST_F(KeyboardTest, ScriptedBackendShowsTextAndAttributes) {
  screen.PutText(2, 1, "\xC9\xCD\xBB", 0x1E);
  EXPECT_EQ(backend.text().substr(0, 81), std::string(80, ' ') + "\n");
  // RowText gives UTF-8: two blanks and three frame characters of three bytes each make 11 bytes.
  EXPECT_EQ(screen.RowText(1).substr(0, 11), "  ╔═╗");
  EXPECT_EQ(backend.attr(2, 1), 0x1E);
  EXPECT_EQ(backend.attr(5, 1), 0x07);
  // Counting starts at 1 because line ends only separate the rows: 24 of them make 25 rows.
  int lines = 1;
  for (char c : backend.text()) lines += c == '\n';
  EXPECT_EQ(lines, 25);
}

}  // namespace
}  // namespace wex
