// Terminal byte sequences to DOS key codes and mouse events.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/input/keys.h"

namespace wex {
namespace {

// Checks how KeyDecoder turns raw terminal bytes into key and mouse events. Table tests give each
// row a fresh decoder, collect the events and compare them as text, so a failure shows both lists
// readably. Decode runs the usual order of calls: Feed with a time in milliseconds, Expire to
// settle bytes still held back, then Next until it is empty. Tests about held bytes, split reads
// and mouse clicks make these calls themselves, because the state between calls is what they
// check.
std::vector<InputEvent> DrainAll(KeyDecoder& d) {
  std::vector<InputEvent> out;
  while (auto e = d.Next()) out.push_back(*e);
  return out;
}

// Feeds the bytes at once, then lets the escape delay pass.
std::vector<InputEvent> Decode(std::string_view bytes) {
  // A new decoder for each call, so pending bytes, held buttons and the last click cannot leak
  // from one table row into the next.
  KeyDecoder d;
  d.Feed(bytes, 1000);
  // Exactly the delay after the Feed, not one millisecond more: the limit is inclusive, and the
  // lone ESC row depends on that.
  d.Expire(1000 + KeyDecoder::kEscapeDelayMs);
  return DrainAll(d);
}

std::string Hex(std::string_view s) {
  std::ostringstream out;
  // Through uint8_t first, because a signed char would widen with its sign and print 0xC3 as
  // ffffffc3; then to int, so that a number is printed and not a character.
  for (char c : s) out << std::hex << int(uint8_t(c)) << ' ';
  return out.str();
}

// Leaves out the shift state, so tables compared through this text do not check it. Tests that
// care about shift look at the field directly.
std::string Describe(const std::vector<KeyInput>& keys) {
  std::ostringstream out;
  for (const KeyInput& k : keys) out << "(" << int(k.charCode) << "," << int(k.scanCode) << ") ";
  return out.str();
}

std::vector<KeyInput> KeysOf(const std::vector<InputEvent>& events) {
  std::vector<KeyInput> keys;
  for (const InputEvent& e : events) {
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. A mouse event marks the
    // test as failed, but its key part is still added to the list.
    EXPECT_TRUE(e.isKey());
    keys.push_back(e.key);
  }
  return keys;
}

struct KeyCase {
  const char* name;
  // A std::string, so that a row can hold a NUL byte. It must then be built with a count, as
  // Ctrl+Space does, because a plain literal would end at the NUL.
  std::string bytes;
  // The events wanted, in order. An empty list means the bytes must give no event at all.
  std::vector<KeyInput> keys;
};

void RunKeyTable(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    const std::vector<KeyInput> got = KeysOf(Decode(c.bytes));
    EXPECT_EQ(Describe(got), Describe(c.keys)) << c.name << ": bytes " << Hex(c.bytes);
  }
}

TEST(KeyDecoderTest, PlainCharactersAndControlKeys) {
  using namespace keys;
  // Two pairs are easy to mix up: "\r" is Enter but "\n" is Ctrl+J, and both 0x7F and 0x08 are
  // Backspace.
  RunKeyTable({
      {"letters and digits", "aZ5", {Char('a'), Char('Z'), Char('5')}},
      {"signs", "~!-", {Char('~'), Char('!'), Char('-')}},
      {"blank", " ", {Space}},
      {"Enter sends a carriage return", "\r", {Enter}},
      {"Tab", "\t", {Tab}},
      {"Backspace sends DEL", "\x7f", {Backspace}},
      {"Backspace sent as ^H", "\x08", {Backspace}},
      {"Ctrl+A", "\x01", {Ctrl('a')}},
      {"Ctrl+O", "\x0f", {Ctrl('o')}},
      {"Ctrl+Y", "\x19", {Ctrl('y')}},
      {"Ctrl+Z", "\x1a", {Ctrl('z')}},
      {"Ctrl+J", "\n", {Ctrl('j')}},
      {"Ctrl+Space", std::string(1, '\0'), {KeyInput{0, 3}}},
  });
  // Ctrl+A..Ctrl+Z give 1..26, all but the three that are Backspace, Tab and Enter.
  for (int c = 1; c <= 26; ++c) {
    if (c == 8 || c == 9 || c == 13) continue;
    const auto got = KeysOf(Decode(std::string(1, char(c))));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].charCode, c);
    // Masked, so other shift bits would not fail the test. The table above cannot see a missing
    // Ctrl state.
    EXPECT_EQ(got[0].shift & kCtrlShift, kCtrlShift);
  }
}

TEST(KeyDecoderTest, UnicodeBecomesCodePage437) {
  using namespace keys;
  // A character gives one key however many bytes it has: é arrives as C3 A9 and becomes 130, while
  // the four bytes of the emoji become a single '?'. The smiley is glyph 1 in code page 437, the
  // same value as Ctrl+A, so it must become '?' instead. After a stray byte decoding goes on with
  // the next one, so the 'a' survives.
  RunKeyTable({
      {"é is 130", "é", {Char(130)}},
      {"ü and ß", "üß", {Char(0x81), Char(0xE1)}},
      {"the pound sign", "£", {Char(0x9C)}},
      {"a box character", "╬", {Char(0xCE)}},
      {"no-break space is 255", "\u00A0", {Char(255)}},
      {"the euro sign is not in code page 437", "€", {Char('?')}},
      {"a smiley of the control glyphs is not typed as a control key", "☺", {Char('?')}},
      {"an emoji", "\xF0\x9F\x98\x80", {Char('?')}},
      {"a stray continuation byte",
       "\x80"
       "a",
       {Char('?'), Char('a')}},
      {"text around it", "aéb", {Char('a'), Char(130), Char('b')}},
  });
}

TEST(KeyDecoderTest, CursorAndEditingKeys) {
  using namespace keys;
  // In the longer forms the number after the semicolon is 1 plus the modifier bits: Shift 1, Alt
  // 2, Ctrl 4. So "1;5D" is 5 - 1 = 4, Ctrl with Left, and "3;2~" is Shift with Del. Before a '~'
  // the first number picks the key; otherwise the final letter does.
  RunKeyTable({
      {"Up", "\x1b[A", {Up}},
      {"Down", "\x1b[B", {Down}},
      {"Right", "\x1b[C", {Right}},
      {"Left", "\x1b[D", {Left}},
      {"Up, application mode", "\x1bOA", {Up}},
      {"Left, application mode", "\x1bOD", {Left}},
      {"Home", "\x1b[H", {Home}},
      {"End", "\x1b[F", {End}},
      {"Home, application mode", "\x1bOH", {Home}},
      {"End, application mode", "\x1bOF", {End}},
      {"Home, vt220", "\x1b[1~", {Home}},
      {"End, vt220", "\x1b[4~", {End}},
      {"Home, rxvt", "\x1b[7~", {Home}},
      {"End, rxvt", "\x1b[8~", {End}},
      {"Ins", "\x1b[2~", {Ins}},
      {"Del", "\x1b[3~", {Del}},
      {"PgUp", "\x1b[5~", {PgUp}},
      {"PgDn", "\x1b[6~", {PgDn}},
      {"Shift+Tab", "\x1b[Z", {ShiftTab}},
      {"Shift+Left", "\x1b[1;2D", {Shifted(Left)}},
      {"Shift+End", "\x1b[1;2F", {Shifted(End)}},
      {"Shift+Del", "\x1b[3;2~", {Shifted(Del)}},
      {"Ctrl+Left", "\x1b[1;5D", {CtrlLeft}},
      {"Ctrl+Right", "\x1b[1;5C", {CtrlRight}},
      {"Ctrl+Home", "\x1b[1;5H", {CtrlHome}},
      {"Ctrl+End", "\x1b[1;5F", {CtrlEnd}},
      {"Ctrl+PgUp", "\x1b[5;5~", {CtrlPgUp}},
      {"Ctrl+PgDn", "\x1b[6;5~", {CtrlPgDn}},
      {"Ctrl+Ins", "\x1b[2;5~", {KeyInput{0, 0x92}}},
      {"Alt+Up", "\x1b[1;3A", {KeyInput{0, 0x98}}},
      {"Alt+Down", "\x1b[1;3B", {KeyInput{0, 0xA0}}},
      {"keypad Enter", "\x1bOM", {Enter}},
  });
  // The shift state comes along.
  const auto got = KeysOf(Decode("\x1b[1;6D"));  // Ctrl+Shift+Left
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], keys::CtrlLeft);
  // The 6 in the sequence is 1 + 1 + 4, Shift and Ctrl. Ctrl decides the key code, and Shift is
  // reported as the left one, as the sequence does not tell the sides apart.
  EXPECT_EQ(got[0].shift, kCtrlShift | kShiftLeft);
}

TEST(KeyDecoderTest, FunctionKeys) {
  using namespace keys;
  // The numbers before '~' have gaps: F5 is 15 but F6 is 17, and F10 is 21 but F11 is 23. In the
  // Linux console form the second '[' must not end the sequence, though it could be a final byte.
  // Scan codes with a modifier run in rows of ten: Shift+F1 is 84, Ctrl+F5 is 93 + 5 = 98, Alt+F3
  // is 103 + 3 = 106.
  RunKeyTable({
      {"F1", "\x1bOP", {F(1)}},
      {"F2", "\x1bOQ", {F(2)}},
      {"F3", "\x1bOR", {F(3)}},
      {"F4", "\x1bOS", {F(4)}},
      {"F1, vt220", "\x1b[11~", {F(1)}},
      {"F4, vt220", "\x1b[14~", {F(4)}},
      {"F1, Linux console", "\x1b[[A", {F(1)}},
      {"F5, Linux console", "\x1b[[E", {F(5)}},
      {"F5", "\x1b[15~", {F(5)}},
      {"F6", "\x1b[17~", {F(6)}},
      {"F7", "\x1b[18~", {F(7)}},
      {"F8", "\x1b[19~", {F(8)}},
      {"F9", "\x1b[20~", {F(9)}},
      {"F10", "\x1b[21~", {F(10)}},
      {"F11", "\x1b[23~", {KeyInput{0, 133}}},
      {"F12", "\x1b[24~", {KeyInput{0, 134}}},
      {"Shift+F1", "\x1b[1;2P", {KeyInput{0, 84}}},
      {"Shift+F10", "\x1b[21;2~", {KeyInput{0, 93}}},
      {"Ctrl+F5", "\x1b[15;5~", {KeyInput{0, 98}}},
      {"Alt+F3", "\x1b[1;3R", {KeyInput{0, 106}}},
      {"Alt+F10", "\x1b[21;3~", {KeyInput{0, 113}}},
  });
}

TEST(KeyDecoderTest, EscapeAloneAndAltKeys) {
  using namespace keys;
  // Literals such as "\x1b" "c" are split because c, f and digits would otherwise be read as more
  // hex digits of the escape. Alt with a digit n is 119 + n, with 0 placed after 9, hence 129. ESC
  // O and ESC [ can start a sequence, so they become Alt keys here through the Expire in Decode.
  // Where no Alt code exists, the ESC turns into its own Esc key and the character follows.
  RunKeyTable({
      {"a lone ESC is the Esc key once the delay passed", "\x1b", {Esc}},
      {"ESC and a letter is Alt with it", "\x1bx", {Alt('x')}},
      {"Alt+X is 45", "\x1bX", {KeyInput{0, 45}}},
      {"Alt+C is 46",
       "\x1b"
       "c",
       {KeyInput{0, 46}}},
      {"Alt+F",
       "\x1b"
       "f",
       {Alt('f')}},
      {"Alt+0 is 129",
       "\x1b"
       "0",
       {KeyInput{0, 129}}},
      {"Alt+5 is 124",
       "\x1b"
       "5",
       {KeyInput{0, 124}}},
      {"Alt+1 is 120",
       "\x1b"
       "1",
       {KeyInput{0, 120}}},
      {"Alt+minus", "\x1b-", {KeyInput{0, 130}}},
      {"Alt+equals", "\x1b=", {KeyInput{0, 131}}},
      {"Alt+Backspace", "\x1b\x7f", {KeyInput{0, 0x0E}}},
      {"Alt+Enter", "\x1b\r", {KeyInput{0, 0x1C}}},
      {"ESC and O alone is Alt+O", "\x1bO", {Alt('O')}},
      {"ESC and [ alone is Alt+[", "\x1b[", {KeyInput{0, 0x1A}}},
      {"two ESC are two Esc keys", "\x1b\x1b", {Esc, Esc}},
      {"ESC before a sequence", "\x1b\x1b[A", {Esc, Up}},
      {"ESC before a character without an Alt code", "\x1b!", {Esc, Char('!')}},
      {"ESC before a UTF-8 character", "\x1bé", {Esc, Char(130)}},
      {"keys one after the other", "a\x1b[Ab\x1bOP\r", {Char('a'), Up, Char('b'), F(1), Enter}},
  });
  for (char c = 'a'; c <= 'z'; ++c) {
    const auto got = KeysOf(Decode(std::string("\x1b") + c));
    ASSERT_EQ(got.size(), 1u) << c;
    EXPECT_EQ(got[0], keys::Alt(c)) << c;
    EXPECT_EQ(got[0].scanCode, keys::LetterScanCode(c)) << c;
  }
}

TEST(KeyDecoderTest, LoneEscapeIsHeldUntilTheDelayPasses) {
  KeyDecoder d;
  d.Feed("\x1b", 0);
  // waiting() tells that bytes are held back which may need Expire to settle them.
  EXPECT_TRUE(d.waiting());
  EXPECT_FALSE(d.Next()) << "ESC might still start a sequence";
  // No further bytes come, so the passing of time alone turns the held ESC into a key, which Next
  // can then hand out.
  d.Expire(KeyDecoder::kEscapeDelayMs);
  EXPECT_FALSE(d.waiting());
  auto e = d.Next();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, keys::Esc);
}

// Expire is not called here, so the key must come from joining the parts, not from the delay.
TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsJoined) {
  struct Case {
    const char* name;
    std::vector<std::string> parts;
    KeyInput key;
  };
  const Case cases[] = {
      {"ESC, then [A", {"\x1b", "[A"}, keys::Up},
      {"ESC [, then A", {"\x1b[", "A"}, keys::Up},
      {"ESC [1;, then 5D", {"\x1b[1;", "5D"}, keys::CtrlLeft},
      {"ESC, then x", {"\x1b", "x"}, keys::Alt('x')},
      {"ESC O, then P", {"\x1bO", "P"}, keys::F(1)},
      {"a UTF-8 character in two reads", {"\xC3", "\xA9"}, keys::Char(130)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder d;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      d.Feed(c.parts[i], int64_t(i));
      // The last part completes the key, so the check for no event covers just the parts before
      // it.
      if (i + 1 < c.parts.size()) {
        EXPECT_FALSE(d.Next());
      }
    }
    EXPECT_FALSE(d.waiting());
    auto e = d.Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, c.key);
    // Exactly one event: the ESC must not come out a second time as a key of its own.
    EXPECT_FALSE(d.Next());
  }
}

TEST(KeyDecoderTest, CutOffOrUnknownSequencesAreDropped) {
  using namespace keys;
  // An unknown sequence is swallowed up to its final byte, and the 'a' after it must still arrive.
  // Cut-off input differs by kind: "\x1b[1;5" gives nothing, while half a UTF-8 character gives
  // '?'.
  RunKeyTable({
      {"an unknown final byte", "\x1b[99xa", {Char('a')}},
      {"an unknown number", "\x1b[99~a", {Char('a')}},
      {"focus reports", "\x1b[I\x1b[Oa", {Char('a')}},
      {"a reply to a query", "\x1b[?1;2ca", {Char('a')}},
      {"a sequence cut off at the end", "\x1b[1;5", {}},
      {"a UTF-8 character cut off at the end", "\xC3", {Char('?')}},
  });
  KeyDecoder d;
  d.Feed("\x1b[" + std::string(100, '1'), 0);  // garbage that never ends
  d.Feed("a", 1);
  // Without an Expire the decoder must have stopped holding bytes. Which events come out is left
  // open here.
  EXPECT_FALSE(d.waiting());
}

struct MouseStep {
  std::string bytes;
  // The time passed to Feed. Double clicks are judged by the time between presses.
  int64_t ms;
};
// Used for the wanted events and also for those received, so one Describe prints both.
struct MouseWant {
  InputKind kind;
  MouseInput mouse;
};

std::string Describe(const std::vector<MouseWant>& events) {
  std::ostringstream out;
  for (const MouseWant& e : events)
    out << int(e.kind) << "@" << e.mouse.x << "," << e.mouse.y << " b" << int(e.mouse.buttons)
        << (e.mouse.doubleClick ? " double" : "") << " wheel " << int(e.mouse.wheel) << "; ";
  return out.str();
}

TEST(KeyDecoderTest, MouseReports) {
  using K = InputKind;
  struct Case {
    const char* name;
    std::vector<MouseStep> steps;
    std::vector<MouseWant> events;
  };
  // SGR reports carry button, column and row counted from 1, so "0;10;5" is cell 9,4; 'M' is a
  // press, 'm' a release. Adding 32 to the button means motion, 64 the wheel, and 35 is motion
  // with no button. X10 sends three bytes, each raised by 32: 0x2A is column 10, and 0x23 is 3, a
  // release that names no button. The buttons wanted are those still held after the event. A
  // second press after 200 ms counts as double, after 401 ms it does not.
  const Case cases[] = {
      {"SGR press and release of the left button",
       {{"\x1b[<0;10;5M", 0}, {"\x1b[<0;10;5m", 50}},
       {{K::MouseDown, {9, 4, kLeftButton, false}}, {K::MouseUp, {9, 4, 0, false}}}},
      {"SGR right button",
       {{"\x1b[<2;1;1M", 0}, {"\x1b[<2;1;1m", 10}},
       {{K::MouseDown, {0, 0, kRightButton, false}}, {K::MouseUp, {0, 0, 0, false}}}},
      {"SGR middle button",
       {{"\x1b[<1;80;25M", 0}},
       {{K::MouseDown, {79, 24, kMiddleButton, false}}}},
      {"SGR drag",
       {{"\x1b[<0;3;3M", 0}, {"\x1b[<32;4;3M", 10}, {"\x1b[<32;5;4M", 20}, {"\x1b[<0;5;4m", 30}},
       {{K::MouseDown, {2, 2, kLeftButton, false}},
        {K::MouseMove, {3, 2, kLeftButton, false}},
        {K::MouseMove, {4, 3, kLeftButton, false}},
        {K::MouseUp, {4, 3, 0, false}}}},
      {"two buttons, one released",
       {{"\x1b[<0;3;3M", 0}, {"\x1b[<2;3;3M", 5}, {"\x1b[<0;3;3m", 10}},
       {{K::MouseDown, {2, 2, kLeftButton, false}},
        {K::MouseDown, {2, 2, kLeftButton | kRightButton, false}},
        {K::MouseUp, {2, 2, kRightButton, false}}}},
      {"a second press soon on the same cell is a double click",
       {{"\x1b[<0;7;2M", 0}, {"\x1b[<0;7;2m", 80}, {"\x1b[<0;7;2M", 200}, {"\x1b[<0;7;2m", 260}},
       {{K::MouseDown, {6, 1, kLeftButton, false}},
        {K::MouseUp, {6, 1, 0, false}},
        {K::MouseDown, {6, 1, kLeftButton, true}},
        {K::MouseUp, {6, 1, 0, false}}}},
      {"a third press is a single click again",
       {{"\x1b[<0;7;2M", 0}, {"\x1b[<0;7;2M", 100}, {"\x1b[<0;7;2M", 200}},
       {{K::MouseDown, {6, 1, kLeftButton, false}},
        {K::MouseDown, {6, 1, kLeftButton, true}},
        {K::MouseDown, {6, 1, kLeftButton, false}}}},
      {"too slow for a double click",
       {{"\x1b[<0;7;2M", 0}, {"\x1b[<0;7;2M", 401}},
       {{K::MouseDown, {6, 1, kLeftButton, false}}, {K::MouseDown, {6, 1, kLeftButton, false}}}},
      {"another cell is no double click",
       {{"\x1b[<0;7;2M", 0}, {"\x1b[<0;8;2M", 100}},
       {{K::MouseDown, {6, 1, kLeftButton, false}}, {K::MouseDown, {7, 1, kLeftButton, false}}}},
      {"another button is no double click",
       {{"\x1b[<0;7;2M", 0}, {"\x1b[<2;7;2M", 100}},
       {{K::MouseDown, {6, 1, kLeftButton, false}},
        {K::MouseDown, {6, 1, kLeftButton | kRightButton, false}}}},
      {"X10 press and release",
       {{"\x1b[M"
         "\x20\x2a\x25",
         0},
        {"\x1b[M"
         "\x23\x2a\x25",
         10}},
       {{K::MouseDown, {9, 4, kLeftButton, false}}, {K::MouseUp, {9, 4, 0, false}}}},
      {"X10 drag",
       {{"\x1b[M"
         "\x20\x21\x21",
         0},
        {"\x1b[M"
         "\x40\x22\x21",
         10}},
       {{K::MouseDown, {0, 0, kLeftButton, false}}, {K::MouseMove, {1, 0, kLeftButton, false}}}},
      {"SGR wheel: a notch up, a notch down, each an event of its own kind",
       {{"\x1b[<64;5;5M", 0}, {"\x1b[<65;6;7M", 0}},
       {{K::MouseWheel, {4, 4, 0, false, -1}}, {K::MouseWheel, {5, 6, 0, false, 1}}}},
      {"X10 wheel down",
       {{"\x1b[M"
         "\x61\x2a\x25",
         0}},
       {{K::MouseWheel, {9, 4, 0, false, 1}}}},
      {"a wheel turned while the left button is held keeps the button",
       {{"\x1b[<0;3;3M", 0}, {"\x1b[<64;3;3M", 5}},
       {{K::MouseDown, {2, 2, kLeftButton, false}}, {K::MouseWheel, {2, 2, kLeftButton, false, -1}}}},
      {"a wheel release, a sideways turn and a turn beside the screen mean nothing",
       {{"\x1b[<64;5;5m", 0}, {"\x1b[<66;5;5M", 0}, {"\x1b[<67;5;5M", 0}, {"\x1b[<65;90;5M", 0}},
       {}},
      {"a press beside the 80 x 25 screen is ignored",
       {{"\x1b[<0;81;5M", 0}, {"\x1b[<0;5;26M", 0}},
       {}},
      {"a drag out of the screen stays on its edge",
       {{"\x1b[<0;80;25M", 0}, {"\x1b[<32;90;30M", 10}, {"\x1b[<0;90;30m", 20}},
       {{K::MouseDown, {79, 24, kLeftButton, false}},
        {K::MouseMove, {79, 24, kLeftButton, false}},
        {K::MouseUp, {79, 24, 0, false}}}},
      {"a move without buttons", {{"\x1b[<35;12;6M", 0}}, {{K::MouseMove, {11, 5, 0, false}}}},
  };
  for (const Case& c : cases) {
    // One decoder for all steps of a case, since drags, held buttons and double clicks depend on
    // the reports before.
    KeyDecoder d;
    std::vector<MouseWant> got;
    for (const MouseStep& s : c.steps) {
      d.Feed(s.bytes, s.ms);
      // Drained after each step with no Expire, so a complete report must give its event at once.
      while (auto e = d.Next()) {
        EXPECT_TRUE(e->isMouse()) << c.name;
        got.push_back({e->kind, e->mouse});
      }
    }
    EXPECT_EQ(Describe(got), Describe(c.events)) << c.name;
  }
}

TEST(KeyDecoderTest, MouseReportsAndKeysKeepTheirOrder) {
  // The closing ESC becomes the fifth event only through the Expire inside Decode.
  const auto events = Decode("a\x1b[<0;2;2Mb\x1b[<0;2;2m\x1b");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].key, keys::Char('a'));
  EXPECT_EQ(events[1].kind, InputKind::MouseDown);
  EXPECT_EQ(events[2].key, keys::Char('b'));
  EXPECT_EQ(events[3].kind, InputKind::MouseUp);
  EXPECT_EQ(events[4].key, keys::Esc);
}

}  // namespace
}  // namespace wex
