#pragma once
// The text screen's writing and reading routines in the manner of the PC's Crt unit, over
// the one VideoBuffer: a cursor counted from 1 inside the current output window, the text
// attribute, clearing, writing with the wrap at the window's right edge and the scroll from
// its last row, the line input, and the bell.
//
// The cursor is the buffer's hardware cursor (VideoBuffer::cursor()): whatever else moves
// that cursor moves the Crt's writing position too, as on the PC, where both are the same
// BIOS cursor.
//
// Colours: TextColor takes 0..15, plus 128 for blinking; TextBackground takes 0..7. The
// screen runs in the colour text mode where attribute bit 7 means blink, so a background
// above 7 is taken modulo 8 (TextBackground(9) gives blue).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/keyboard.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/backend.h"

namespace wex {

class Crt {
 public:
  // The longest text the line input takes.
  static constexpr std::size_t kMaxLineInput = 126;

  Crt(VideoBuffer& screen, Keyboard& keyboard, Backend& backend);

  // Moves the cursor to a column and row counted from 1 at the output window's top left
  // corner. A position outside the window is ignored.
  void GotoXY(int col, int row);
  // The cursor's column and row, counted from 1 inside the output window.
  int WhereX() const;
  int WhereY() const;

  // Foreground 0..15, +128 blink: keeps the background, replaces foreground and blink.
  void TextColor(int color);
  // Background 0..7 (taken modulo 8): keeps the foreground and blink.
  void TextBackground(int color);
  uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(uint8_t attr) { attr_ = attr; }

  // Fills the output window with blanks in the current attribute and puts the cursor at
  // its top left corner.
  void ClrScr();
  // Blanks from the cursor to the window's right edge, in the current attribute; the cursor
  // stays.
  void ClrEol();

  // Writes CP437 text at the cursor in the current attribute. Writing into the window's
  // last column moves the cursor on to the first column of the next row; moving on from the
  // window's last row scrolls the window up by one row, the new row blank in the current
  // attribute. Control characters act as on the PC: 13 returns to the first column, 10 goes
  // to the next row (scrolling on the last), 8 moves one column left within the row, 7
  // sounds the bell; none of them is drawn.
  void Write(std::string_view cp437);
  // Writes the text, then a line end (13 and 10).
  void WriteLn(std::string_view cp437 = "");

  // Confines output to the rectangle from column x1, row y1 to column x2, row y2 (1-based,
  // inclusive) and puts the cursor at its top left corner. An invalid rectangle is ignored.
  void Window(int x1, int y1, int x2, int y2);
  // The whole screen again, as Window(1, 1, 80, 25) (the cursor goes home).
  void ResetWindow();
  // The current window, 1-based and inclusive.
  int WindowLeft() const { return left_ + 1; }
  int WindowTop() const { return top_ + 1; }
  int WindowRight() const { return right_ + 1; }
  int WindowBottom() const { return bottom_ + 1; }

  // The line input: typed characters appear at the cursor in the current attribute,
  // Backspace removes the last one, Esc removes all typed so far, Enter ends the entry and
  // moves the cursor to the start of the next row (a line end). At most 126 characters
  // are taken; further ones are ignored, and so are control characters and keys that
  // deliver no character (function and cursor keys).
  std::string ReadLine();
  // The same, with an asterisk shown for each typed character.
  std::string ReadPassword();

  // Single keys without echo, and the key-waiting test.
  uint8_t ReadKey() { return keyboard_.ReadKey(); }
  bool KeyPressed() { return keyboard_.KeyPressed(); }

  void Bell() { backend_.Bell(); }
  // Shows the buffer on the terminal now. Waiting for or polling input flushes by itself;
  // a long stretch of output without input needs this to be seen as it happens.
  void Flush() { backend_.Flush(); }

  VideoBuffer& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }

 private:
  void PutChar(uint8_t c);
  void LineFeed();
  void ScrollWindowUp();
  void KeepCursorInWindow();
  std::string ReadLineEcho(bool masked);

  VideoBuffer& screen_;
  Keyboard& keyboard_;
  Backend& backend_;
  uint8_t attr_ = 0x07;
  // The output window, 0-based and inclusive.
  int left_ = 0;
  int top_ = 0;
  int right_ = VideoBuffer::kColumns - 1;
  int bottom_ = VideoBuffer::kRows - 1;
  // Counts the window's scrolls, so the line input finds its echoed cells after a scroll.
  long scrolls_ = 0;
};

}  // namespace wex
