// Drawing a cell where the locale's character set is not UTF-8: the terminal's own
// line-drawing set where it has the glyph, the locale's single-byte character where it has
// one (Latin-1 has é, «, »), else plain ASCII.
#include <climits>
#include <cwchar>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include "platform/terminal/narrow_glyphs.h"
#include "platform/terminal/ncurses_backend.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {

// True when the locale writes the code point as one byte of its own.
bool LocaleHasCharacter(char32_t u) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, wchar_t(u), &state) == 1;
}

}  // namespace

void NcursesBackend::DrawNarrowCell(int x, int y, uint8_t ch, unsigned long attrs, short pair) {
  const NarrowGlyph glyph = NarrowGlyphOf(ch);
  chtype c = chtype(uint8_t(glyph.ascii));
  if (glyph.acs != 0) {
    // ncurses fills the map from the terminal's acsc; what the terminal lacks has no
    // alternate-set bit there and shows as our own ASCII.
    const chtype mapped = NCURSES_ACS(glyph.acs);
    if (mapped & A_ALTCHARSET) c = mapped;
  } else if (ch >= 0x80) {
    const char32_t u = Cp437Glyph(ch);
    if (LocaleHasCharacter(u)) {
      wchar_t text[2] = {wchar_t(u), 0};
      cchar_t cc;
      ::setcchar(&cc, text, attr_t(attrs), pair, nullptr);
      ::mvadd_wch(y, x, &cc);
      return;
    }
  }
  ::attr_set(attr_t(attrs), pair, nullptr);
  ::mvaddch(y, x, c);
  ::attr_set(A_NORMAL, 0, nullptr);
}

}  // namespace wex
