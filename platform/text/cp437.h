#pragma once
// Code page 437, the character set of every text inside the system, and its conversion
// to and from the UTF-8 of the Linux side (terminal, command line, environment, file names).
#include <cstdint>
#include <string>
#include <string_view>

namespace wex {

// The Unicode code point that shows CP437 byte `c` on a screen: the control range shows
// its glyphs (☺ ♥ ↑ ↓ …), 0 and 255 show as blanks.
char32_t Cp437Glyph(uint8_t c);

// The Unicode code point of CP437 byte `c` as text (file names, conversion): bytes below
// 0x80 are ASCII, 255 is the no-break space.
char32_t Cp437ToUnicode(uint8_t c);

// The CP437 byte of a code point; '?' when CP437 cannot represent it.
uint8_t UnicodeToCp437(char32_t u);

// Whole strings. Malformed UTF-8 bytes become '?' one by one.
std::string Cp437ToUtf8(std::string_view cp437);
std::string Utf8ToCp437(std::string_view utf8);

// The conversion where nothing may change (a password): `cp437` gets the bytes only when
// `utf8` is well-formed UTF-8 and CP437 represents each of its characters.
enum class Cp437Conversion { kExact, kMalformedUtf8, kUnrepresentable };
Cp437Conversion Utf8ToCp437Exactly(std::string_view utf8, std::string& cp437);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t u);

// Decodes one UTF-8 sequence at the start of `s`. Returns the number of bytes used (0 when
// `s` holds only the beginning of a longer sequence) and stores the code point, or
// U+FFFD for a malformed byte (then 1 byte is used).
std::size_t DecodeUtf8(std::string_view s, char32_t& out);

}  // namespace wex
