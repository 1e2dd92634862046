#include "platform/terminal/key_decoder.h"

#include <array>
#include <vector>

#include "platform/input/keys.h"
#include "platform/screen/video_buffer.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Longer than any sequence a terminal sends: past this, held bytes are garbage.
constexpr std::size_t kMaxSequence = 64;

InputEvent Key(KeyInput k) {
  return InputEvent::OfKey(k);
}

// The cursor and editing keys with their DOS scan codes: plain, with Ctrl, with Alt.
struct NavKey {
  uint8_t plain, ctrl, alt;
};
constexpr NavKey kUp{72, 0x8D, 0x98}, kDown{80, 0x91, 0xA0}, kLeft{75, 0x73, 0x9B},
    kRight{77, 0x74, 0x9D}, kHome{71, 0x77, 0x97}, kEnd{79, 0x75, 0x9F}, kPgUp{73, 0x84, 0x99},
    kPgDn{81, 0x76, 0xA1}, kIns{82, 0x92, 0xA2}, kDel{83, 0x93, 0xA3};

// xterm's modifier parameter is 1 + (1 shift, 2 alt, 4 ctrl).
struct Mods {
  bool shift = false, alt = false, ctrl = false;
  uint8_t state() const {
    return uint8_t((shift ? kShiftLeft : 0) | (alt ? kAltShift : 0) | (ctrl ? kCtrlShift : 0));
  }
};
Mods ModsOf(int param) {
  Mods m;
  if (param >= 2) {
    const int bits = param - 1;
    m.shift = bits & 1;
    m.alt = bits & 2;
    m.ctrl = bits & 4;
  }
  return m;
}

InputEvent Nav(NavKey k, Mods m) {
  const uint8_t scan = m.alt ? k.alt : m.ctrl ? k.ctrl : k.plain;
  return Key(KeyInput{0, scan, m.state()});
}

// F1..F12 with their DOS scan codes, plain and with Shift, Ctrl, Alt.
InputEvent Function(int n, Mods m) {
  uint8_t scan;
  if (n <= 10) {
    scan = uint8_t(m.alt ? 103 + n : m.ctrl ? 93 + n : m.shift ? 83 + n : 58 + n);
  } else {
    const int i = n - 11;  // F11 133, F12 134; Shift +2, Ctrl +4, Alt +6
    scan = uint8_t(133 + i + (m.alt ? 6 : m.ctrl ? 4 : m.shift ? 2 : 0));
  }
  return Key(KeyInput{0, scan, m.state()});
}

// Alt with a character sent as ESC and that character: the DOS code, when the PC keyboard
// has one.
std::optional<KeyInput> AltKey(uint8_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return keys::Alt(char(c));
  uint8_t scan = 0;
  switch (c) {
    case '-':
      scan = 130;
      break;
    case '=':
      scan = 131;
      break;
    case '[':
      scan = 0x1A;
      break;
    case ']':
      scan = 0x1B;
      break;
    case ';':
      scan = 0x27;
      break;
    case '\'':
      scan = 0x28;
      break;
    case '`':
      scan = 0x29;
      break;
    case '\\':
      scan = 0x2B;
      break;
    case ',':
      scan = 0x33;
      break;
    case '.':
      scan = 0x34;
      break;
    case '/':
      scan = 0x35;
      break;
    case 0x0D:
      scan = 0x1C;
      break;  // Alt+Enter
    case 0x7F:
    case 0x08:
      scan = 0x0E;
      break;  // Alt+Backspace
    case 0x09:
      scan = 0xA5;
      break;  // Alt+Tab
    default:
      return std::nullopt;
  }
  return KeyInput{0, scan, kAltShift};
}

// A single byte below 0x80 that is not ESC.
InputEvent AsciiKey(uint8_t c) {
  switch (c) {
    case 0x0D:
      return Key(keys::Enter);
    case 0x09:
      return Key(keys::Tab);
    case 0x08:
    case 0x7F:
      return Key(keys::Backspace);
    case 0x0A:
      return Key(keys::Ctrl('j'));
    case 0x00:
      return Key(KeyInput{0, 3, kCtrlShift});  // Ctrl+@ (Ctrl+Space)
    case ' ':
      return Key(keys::Space);
    default:
      break;
  }
  if (c >= 1 && c <= 26) return Key(keys::Ctrl(char('a' + c - 1)));
  if (c < 0x20) return Key(KeyInput{c, 0, kCtrlShift});  // Ctrl+\ ] ^ _
  return Key(keys::Char(c));
}

std::vector<int> Params(std::string_view s) {
  std::vector<int> out;
  int value = 0;
  bool any = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 100000) value = 100000;
      any = true;
    } else if (c == ';' || c == ':') {
      out.push_back(any ? value : -1);
      value = 0;
      any = false;
    }
  }
  out.push_back(any ? value : -1);
  return out;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  pending_.append(bytes);
  Drain(false, nowMs);
  // Only an unfinished control sequence is held this long: the rest of it is dropped.
  if (pending_.size() > kMaxSequence) {
    std::size_t i = 2;
    while (i < pending_.size() && uint8_t(pending_[i]) >= 0x30 && uint8_t(pending_[i]) <= 0x3F) ++i;
    overlong_ = i == pending_.size() ? Overlong::kParameters : Overlong::kIntermediates;
    pending_.clear();
  }
}

void KeyDecoder::Expire(int64_t nowMs) {
  overlong_ = Overlong::kNone;
  Drain(true, nowMs);
}

void KeyDecoder::SkipOverlong() {
  std::size_t i = 0;
  if (overlong_ == Overlong::kParameters) {
    while (i < pending_.size() && uint8_t(pending_[i]) >= 0x30 && uint8_t(pending_[i]) <= 0x3F) ++i;
    if (i < pending_.size()) overlong_ = Overlong::kIntermediates;
  }
  if (overlong_ == Overlong::kIntermediates) {
    while (i < pending_.size() && uint8_t(pending_[i]) >= 0x20 && uint8_t(pending_[i]) <= 0x2F) ++i;
    if (i < pending_.size()) {
      // The final byte ends the sequence; any other byte ends it and is read on its own.
      if (uint8_t(pending_[i]) >= 0x40 && uint8_t(pending_[i]) <= 0x7E) ++i;
      overlong_ = Overlong::kNone;
    }
  }
  pending_.erase(0, i);
}

std::optional<InputEvent> KeyDecoder::Next() {
  if (events_.empty()) return std::nullopt;
  const InputEvent e = events_.front();
  events_.pop_front();
  return e;
}

void KeyDecoder::Drain(bool final, int64_t nowMs) {
  if (overlong_ != Overlong::kNone) SkipOverlong();
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const Parsed p = ParseOne(std::string_view(pending_).substr(pos), final, nowMs);
    if (p.used == 0) break;
    pos += p.used;
    if (p.event) events_.push_back(*p.event);
  }
  pending_.erase(0, pos);
}

KeyDecoder::Parsed KeyDecoder::ParseOne(std::string_view s, bool final, int64_t nowMs) {
  const auto b0 = uint8_t(s[0]);
  if (b0 == kEsc) return ParseEscape(s, final, nowMs);
  if (b0 < 0x80) return {1, AsciiKey(b0)};
  char32_t cp = 0;
  const std::size_t used = DecodeUtf8(s, cp);
  if (used == 0) {
    if (!final) return {};
    return {1, Key(keys::Char('?'))};  // a character cut short
  }
  uint8_t c = cp == U'\uFFFD' ? uint8_t('?') : UnicodeToCp437(cp);
  if (c < 0x20) c = '?';  // a symbol that code page 437 has only among its control glyphs
  return {used, Key(keys::Char(c))};
}

KeyDecoder::Parsed KeyDecoder::ParseEscape(std::string_view s, bool final, int64_t nowMs) {
  if (s.size() == 1) {
    if (!final) return {};
    return {1, Key(keys::Esc)};
  }
  const auto b1 = uint8_t(s[1]);
  if (b1 == '[') return ParseCsi(s, final, nowMs);
  if (b1 == 'O') {
    if (s.size() == 2) {
      if (!final) return {};
      return {2, Key(keys::Alt('O'))};
    }
    const Mods none;
    switch (s[2]) {
      case 'A':
        return {3, Nav(kUp, none)};
      case 'B':
        return {3, Nav(kDown, none)};
      case 'C':
        return {3, Nav(kRight, none)};
      case 'D':
        return {3, Nav(kLeft, none)};
      case 'H':
        return {3, Nav(kHome, none)};
      case 'F':
        return {3, Nav(kEnd, none)};
      case 'P':
        return {3, Function(1, none)};
      case 'Q':
        return {3, Function(2, none)};
      case 'R':
        return {3, Function(3, none)};
      case 'S':
        return {3, Function(4, none)};
      case 'M':
        return {3, Key(keys::Enter)};  // keypad Enter
      default:
        break;
    }
    if (s[2] >= 'j' && s[2] <= 'y') {  // the keypad's characters in application mode
      static constexpr char kKeypad[] = "*+,-./0123456789";
      return {3, Key(keys::Char(uint8_t(kKeypad[s[2] - 'j'])))};
    }
    return {2, Key(keys::Alt('O'))};
  }
  if (b1 < 0x80 && b1 != kEsc) {
    if (auto alt = AltKey(b1)) return {2, Key(*alt)};
  }
  // ESC before something without an Alt code: the Esc key, then that on its own.
  return {1, Key(keys::Esc)};
}

KeyDecoder::Parsed KeyDecoder::ParseCsi(std::string_view s, bool final, int64_t nowMs) {
  // s starts with ESC [
  if (s.size() == 2) {
    if (!final) return {};
    return {2, Key(*AltKey('['))};
  }
  if (s[2] == 'M') {  // X10 mouse report: three bytes, each value + 32
    if (s.size() < 6) {
      if (!final) return {};
      return {s.size(), std::nullopt};
    }
    const int code = uint8_t(s[3]) - 32;
    const int col = uint8_t(s[4]) - 32;
    const int row = uint8_t(s[5]) - 32;
    return {6, Mouse(code, col, row, (code & 3) == 3 && !(code & 32), false, nowMs)};
  }
  if (s[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
    if (s.size() < 4) {
      if (!final) return {};
      return {3, std::nullopt};
    }
    if (s[3] >= 'A' && s[3] <= 'E') return {4, Function(s[3] - 'A' + 1, Mods{})};
    return {4, std::nullopt};
  }
  // A control sequence: parameter bytes, intermediate bytes, one final byte.
  std::size_t i = 2;
  while (i < s.size() && uint8_t(s[i]) >= 0x30 && uint8_t(s[i]) <= 0x3F) ++i;
  while (i < s.size() && uint8_t(s[i]) >= 0x20 && uint8_t(s[i]) <= 0x2F) ++i;
  if (i == s.size()) {
    if (!final) return {};
    return {s.size(), std::nullopt};  // cut off: dropped
  }
  const auto fin = uint8_t(s[i]);
  const std::size_t used = i + 1;
  const bool finalByte = fin >= 0x40 && fin <= 0x7E;
  // Longer than any terminal sends: dropped, as when its bytes come in several reads.
  if (i > kMaxSequence) return {finalByte ? used : i, std::nullopt};
  if (!finalByte) return {i, std::nullopt};  // broken: dropped up to the stray byte
  const std::string_view paramText = s.substr(2, i - 2);

  if (!paramText.empty() && paramText[0] == '<') {  // SGR mouse report: ESC [ < b ; x ; y M/m
    if (fin != 'M' && fin != 'm') return {used, std::nullopt};
    const std::vector<int> p = Params(paramText.substr(1));
    if (p.size() < 3 || p[0] < 0 || p[1] < 1 || p[2] < 1) return {used, std::nullopt};
    return {used, Mouse(p[0], p[1], p[2], fin == 'm', true, nowMs)};
  }
  if (!paramText.empty() && (paramText[0] == '?' || paramText[0] == '>' || paramText[0] == '='))
    return {used, std::nullopt};  // replies to queries, not keys

  const std::vector<int> p = Params(paramText);
  const int first = p[0];
  const Mods mods = ModsOf(p.size() >= 2 ? p[1] : -1);
  switch (fin) {
    case 'A':
      return {used, Nav(kUp, mods)};
    case 'B':
      return {used, Nav(kDown, mods)};
    case 'C':
      return {used, Nav(kRight, mods)};
    case 'D':
      return {used, Nav(kLeft, mods)};
    case 'H':
      return {used, Nav(kHome, mods)};
    case 'F':
      return {used, Nav(kEnd, mods)};
    case 'P':
      return {used, Function(1, mods)};
    case 'Q':
      return {used, Function(2, mods)};
    case 'R':
      return {used, Function(3, mods)};
    case 'S':
      return {used, Function(4, mods)};
    case 'Z':
      return {used, Key(keys::ShiftTab)};
    case '~':
      break;
    default:
      return {used, std::nullopt};  // focus reports and the like
  }
  switch (first) {
    case 1:
    case 7:
      return {used, Nav(kHome, mods)};
    case 2:
      return {used, Nav(kIns, mods)};
    case 3:
      return {used, Nav(kDel, mods)};
    case 4:
    case 8:
      return {used, Nav(kEnd, mods)};
    case 5:
      return {used, Nav(kPgUp, mods)};
    case 6:
      return {used, Nav(kPgDn, mods)};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return {used, Function(first - 10, mods)};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return {used, Function(first - 11, mods)};
    case 23:
    case 24:
      return {used, Function(first - 12, mods)};
    default:
      return {used, std::nullopt};
  }
}

std::optional<InputEvent> KeyDecoder::Mouse(int code, int col, int row, bool release,
                                            bool knowsButton, int64_t nowMs) {
  const int x = col - 1;
  const int y = row - 1;
  const bool onScreen = VideoBuffer::Contains(x, y);
  if (code & 64) {
    // The wheel: a notch up (64) or down (65) over a cell; its release, where a terminal
    // sends one, and sideways turns (66, 67) mean nothing here.
    if (release || (code & 2) || !onScreen) return std::nullopt;
    const int8_t notch = (code & 1) ? 1 : -1;
    return InputEvent::OfMouse(InputKind::MouseWheel, MouseInput{x, y, buttons_, false, notch});
  }
  const int cx = x < 0 ? 0 : x >= VideoBuffer::kColumns ? VideoBuffer::kColumns - 1 : x;
  const int cy = y < 0 ? 0 : y >= VideoBuffer::kRows ? VideoBuffer::kRows - 1 : y;
  static constexpr std::array<uint8_t, 4> kBits = {kLeftButton, kMiddleButton, kRightButton, 0};
  const uint8_t bit = kBits[code & 3];

  if (code & 32) {                                  // motion
    if (bit && !(buttons_ & bit)) buttons_ |= bit;  // a press we did not see
    if (!bit && knowsButton) buttons_ = 0;          // SGR says no button is held
    if (!onScreen && !buttons_) return std::nullopt;
    return InputEvent::OfMouse(InputKind::MouseMove, MouseInput{cx, cy, buttons_, false});
  }
  if (release) {
    // The SGR report names the button released; the X10 one does not: then all are up.
    buttons_ = knowsButton ? uint8_t(buttons_ & ~bit) : uint8_t(0);
    return InputEvent::OfMouse(InputKind::MouseUp, MouseInput{cx, cy, buttons_, false});
  }
  if (!onScreen || !bit) return std::nullopt;  // a press beside the 80 x 25 screen
  buttons_ |= bit;
  const bool doubleClick =
      bit == lastButton_ && x == lastX_ && y == lastY_ && nowMs - lastPressMs_ <= kDoubleClickMs;
  // After a double click the next press starts afresh, so a third click is a single one.
  lastButton_ = doubleClick ? 0 : bit;
  lastX_ = x;
  lastY_ = y;
  lastPressMs_ = nowMs;
  return InputEvent::OfMouse(InputKind::MouseDown, MouseInput{x, y, buttons_, doubleClick});
}

}  // namespace wex
