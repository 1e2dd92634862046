#pragma once
// Palettes: a view's palette maps its colour indices (1-based) to indices of its owner's
// palette, and so on up to the application, whose palette holds the attributes. A palette
// refers to bytes with static storage; an empty palette passes indices through unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wex {

class TPalette {
 public:
  constexpr TPalette() = default;
  constexpr TPalette(const char* bytes, std::size_t size) : data_(bytes, size) {}
  constexpr explicit TPalette(std::string_view bytes) : data_(bytes) {}

  constexpr int Size() const { return int(data_.size()); }
  constexpr bool Empty() const { return data_.empty(); }
  // Entry `index`, 1-based; the caller checks 1 <= index <= Size().
  constexpr uint8_t operator[](int index) const { return uint8_t(data_[std::size_t(index - 1)]); }
  constexpr std::string_view Bytes() const { return data_; }

 private:
  std::string_view data_;
};

// A palette from a string literal of entry bytes: MakePalette("\x01\x01\x02\x02\x03").
template <std::size_t N>
constexpr TPalette MakePalette(const char (&bytes)[N]) {
  return TPalette(bytes, N - 1);
}

// Screen modes of the application palette (TProgram::AppPalette).
inline constexpr int apColor = 0;
inline constexpr int apBlackWhite = 1;
inline constexpr int apMonochrome = 2;

// The application palette of a mode, 71 entries: 1 desktop, 2-7 menus and status line,
// 8-15 blue window, 16-23 cyan window, 24-31 gray window, 32-63 gray dialog, 64-71 help
// window (frame passive, frame active, icons, scroll-bar page, scroll-bar controls, text,
// cross reference, selected cross reference).
TPalette ApplicationPalette(int mode);
// Its first 63 entries, the standard application palette without the help window.
TPalette StandardApplicationPalette(int mode);
// The 8 help-window entries of a mode (entries 64-71 of ApplicationPalette).
TPalette HelpWindowEntries(int mode);

// Application palette indices where the help window's entries begin.
inline constexpr int kHelpPaletteFirstEntry = 64;

}  // namespace wex
