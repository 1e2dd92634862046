/*
 * Writes text into a window of the screen buffer and reads edited lines from the keyboard. Write
 * sends each byte through PutChar, which leaves row changes to LineFeed and, on the window's last
 * row, to ScrollWindowUp. Callers count positions from 1 inside the window, while the window's
 * edges and the shared cursor are kept from 0 on the whole screen. ReadLineEcho echoes through the
 * same PutChar and uses the scroll count to find its characters again.
 */
#include "platform/screen/crt.h"

#include <algorithm>
#include <vector>

namespace wex {

namespace {
constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kReturn = 13;
constexpr uint8_t kEscape = 27;
}  // namespace

Crt::Crt(VideoBuffer& screen, Keyboard& keyboard, Backend& backend)
    : screen_(screen), keyboard_(keyboard), backend_(backend) {}

void Crt::GotoXY(int col, int row) {
  // With a window starting at screen column 11, left_ is 10 and column 1 becomes x = 10.
  const int x = left_ + col - 1;
  const int y = top_ + row - 1;
  if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
  screen_.cursor().x = x;
  screen_.cursor().y = y;
}

int Crt::WhereX() const {
  return screen_.cursor().x - left_ + 1;
}
int Crt::WhereY() const {
  return screen_.cursor().y - top_ + 1;
}

void Crt::TextColor(int color) {
  // 0x70 holds the background, 0x8F the foreground and blink: on attribute 0x1F, TextColor(0x8E)
  // gives 0x10 | 0x8E = 0x9E.
  attr_ = uint8_t((attr_ & 0x70) | (color & 0x8F));
}

void Crt::TextBackground(int color) {
  attr_ = uint8_t((attr_ & 0x8F) | ((color & 0x07) << 4));
}

void Crt::ClrScr() {
  for (int y = top_; y <= bottom_; ++y)
    for (int x = left_; x <= right_; ++x) screen_.at(x, y) = Cell{' ', attr_};
  screen_.cursor().x = left_;
  screen_.cursor().y = top_;
}

void Crt::ClrEol() {
  // Other code can move the shared cursor out of the window; unclamped, the loop could blank cells
  // outside it.
  KeepCursorInWindow();
  const Cursor& c = screen_.cursor();
  for (int x = c.x; x <= right_; ++x) screen_.at(x, c.y) = Cell{' ', attr_};
}

void Crt::Write(std::string_view cp437) {
  KeepCursorInWindow();
  for (char c : cp437) PutChar(uint8_t(c));
}

void Crt::WriteLn(std::string_view cp437) {
  Write(cp437);
  Write("\r\n");
}

void Crt::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > VideoBuffer::kColumns || y2 > VideoBuffer::kRows || x1 > x2 ||
      y1 > y2)
    return;
  left_ = x1 - 1;
  top_ = y1 - 1;
  right_ = x2 - 1;
  bottom_ = y2 - 1;
  screen_.cursor().x = left_;
  screen_.cursor().y = top_;
}

void Crt::ResetWindow() {
  Window(1, 1, VideoBuffer::kColumns, VideoBuffer::kRows);
}

std::string Crt::ReadLine() {
  return ReadLineEcho(false);
}
std::string Crt::ReadPassword() {
  return ReadLineEcho(true);
}

void Crt::PutChar(uint8_t c) {
  Cursor& cur = screen_.cursor();
  switch (c) {
    case kBell:
      backend_.Bell();
      return;
    case kBackspace:
      if (cur.x > left_) --cur.x;
      return;
    case kLineFeed:
      LineFeed();
      return;
    case kReturn:
      cur.x = left_;
      return;
    default:
      screen_.at(cur.x, cur.y) = Cell{c, attr_};
      // The wrap comes at once, not with the next character: filling the window's bottom right
      // cell already scrolls it.
      if (++cur.x > right_) {
        cur.x = left_;
        LineFeed();
      }
  }
}

void Crt::LineFeed() {
  // Only the row changes; the column stays until a 13 or a wrap resets it.
  Cursor& cur = screen_.cursor();
  if (cur.y < bottom_)
    ++cur.y;
  else
    ScrollWindowUp();
}

void Crt::ScrollWindowUp() {
  // Goes from the top down, so that each row is copied before it is overwritten. In a window of
  // one row nothing is copied and the row is just blanked.
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x <= right_; ++x) screen_.at(x, y) = screen_.at(x, y + 1);
  for (int x = left_; x <= right_; ++x) screen_.at(x, bottom_) = Cell{' ', attr_};
  ++scrolls_;
}

void Crt::KeepCursorInWindow() {
  Cursor& cur = screen_.cursor();
  cur.x = std::clamp(cur.x, left_, right_);
  cur.y = std::clamp(cur.y, top_, bottom_);
}

std::string Crt::ReadLineEcho(bool masked) {
  // Where each typed character was echoed, with the scroll count of that moment: a scroll
  // of the window since then has moved the cell up by the difference.
  struct EchoCell {
    int x;
    int y;
    long scrolls;
  };
  std::string text;
  // Grows and shrinks in step with `text`, one cell for each character, so eraseLast may take the
  // last of both; it must not be called when they are empty.
  std::vector<EchoCell> cells;
  KeepCursorInWindow();

  const auto eraseLast = [&] {
    const EchoCell cell = cells.back();
    cells.pop_back();
    text.pop_back();
    Cursor& cur = screen_.cursor();
    cur.x = cell.x;
    // A character echoed on row 24 at scroll count 5 is on row 22 once the count is 7. The limit
    // keeps the cursor from going above the window.
    cur.y = std::max(top_, cell.y - int(scrolls_ - cell.scrolls));
    screen_.at(cur.x, cur.y) = Cell{' ', attr_};
  };

  for (;;) {
    const uint8_t c = keyboard_.ReadKey();
    if (c == 0) {  // a key without a character: its scan code follows and is dropped too
      keyboard_.ReadKey();
      continue;
    }
    if (c == kReturn) {
      WriteLn();
      return text;
    }
    if (c == kBackspace) {
      // With nothing typed, Backspace is ignored, so a prompt in front of the entry is not erased.
      if (!text.empty()) eraseLast();
      continue;
    }
    if (c == kEscape) {
      while (!text.empty()) eraseLast();
      continue;
    }
    if (c < 32 || text.size() >= kMaxLineInput) continue;
    const Cursor& cur = screen_.cursor();
    // Must come before PutChar, which moves the cursor and may scroll: the cell and the count have
    // to be those from before the echo.
    cells.push_back(EchoCell{cur.x, cur.y, scrolls_});
    text += char(c);
    PutChar(masked ? uint8_t('*') : c);
  }
}

}  // namespace wex
