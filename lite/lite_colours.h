#pragma once
// The text colours of the text edition's screens, by their standard numbers.
namespace wex::lite_colours {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kCyan = 3;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlink = 128;

}  // namespace wex::lite_colours
