/*
 * Converts characters and whole strings between code page 437 and Unicode, using two constant
 * tables and a special case for 0x7F. UTF-8 input passes through DecodeUtf8 and UnicodeToCp437;
 * the way back uses Cp437ToUnicode and AppendUtf8. Utf8ToCp437 writes '?' for what it cannot
 * convert, while Utf8ToCp437Exactly stops there and reports the reason. No function keeps state
 * between calls.
 */
#include "platform/text/cp437.h"

#include <array>

namespace wex {
namespace {

// Indexed by the byte itself, so the order is the mapping: byte 0x03 shows U+2665.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by the byte minus 0x80 and used in both directions: 0xE1 is entry 0x61, U+00DF.
constexpr std::array<char32_t, 128> kHigh = {
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

}  // namespace

char32_t Cp437Glyph(uint8_t c) {
  if (c < 0x20) return kControlGlyphs[c];
  if (c == 0x7F) return U'\u2302';
  // Must come before the table lookup, whose last entry is the no-break space.
  if (c == 0xFF) return U' ';
  if (c >= 0x80) return kHigh[c - 0x80];
  return c;
}

// Control bytes stay control codes here: 0x0A gives a line feed, where Cp437Glyph gives U+25D9.
char32_t Cp437ToUnicode(uint8_t c) { return c < 0x80 ? char32_t(c) : kHigh[c - 0x80]; }

uint8_t UnicodeToCp437(char32_t u) {
  if (u < 0x80) return uint8_t(u);
  for (int i = 0; i < 128; ++i)
    if (kHigh[i] == u) return uint8_t(0x80 + i);
  // Glyphs of the control range become control bytes, so U+2665 gives 0x03, which Cp437ToUnicode
  // does not turn back into the glyph. Entry 0 is a space, already answered by the ASCII test.
  for (int i = 1; i < 32; ++i)
    if (kControlGlyphs[i] == u) return uint8_t(i);
  if (u == U'\u2302') return 0x7F;
  return '?';
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += char(u);
  } else if (u < 0x800) {
    out += char(0xC0 | (u >> 6));
    out += char(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    // Example: U+2665 becomes E2 99 A5, with 4, 6 and 6 bits in the three bytes.
    out += char(0xE0 | (u >> 12));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  } else {
    out += char(0xF0 | (u >> 18));
    out += char(0x80 | ((u >> 12) & 0x3F));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
}

std::size_t DecodeUtf8(std::string_view s, char32_t& out) {
  if (s.empty()) return 0;
  const auto b0 = uint8_t(s[0]);
  if (b0 < 0x80) {
    out = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    // `min` is the smallest code point that needs this length; it exposes overlong forms after the
    // loop, such as C0 80 for 0.
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    out = U'\uFFFD';
    return 1;
  }
  for (std::size_t i = 1; i < len; ++i) {
    // Checked byte by byte, so a wrong byte is found before the missing end: E2 99 returns 0 and
    // leaves `out` alone, but E2 41 is malformed.
    if (i >= s.size()) return 0;
    const auto b = uint8_t(s[i]);
    if ((b & 0xC0) != 0x80) {
      out = U'\uFFFD';
      // Uses up the lead byte only, so the byte that broke the sequence is decoded afresh on the
      // next call.
      return 1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, values past the Unicode range and UTF-16 surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    out = U'\uFFFD';
    return 1;
  }
  out = cp;
  return len;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(uint8_t(c)));
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  // Enough for the whole result, as each step uses at least one byte and writes one.
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t cp = 0;
    std::size_t used = DecodeUtf8(utf8, cp);
    if (used == 0) {  // a sequence cut short at the end
      // The one to three bytes left give a single '?'. Without the break the loop would never end,
      // since nothing is consumed.
      out += '?';
      break;
    }
    out += char(cp == U'\uFFFD' ? '?' : UnicodeToCp437(cp));
    utf8.remove_prefix(used);
  }
  return out;
}

Cp437Conversion Utf8ToCp437Exactly(std::string_view utf8, std::string& cp437) {
  std::string out;
  out.reserve(utf8.size());  // no reallocation leaves a copy behind
  Cp437Conversion result = Cp437Conversion::kExact;
  while (!utf8.empty()) {
    char32_t cp = 0;
    const std::size_t used = DecodeUtf8(utf8, cp);
    // The length tells a malformed byte from a real U+FFFD, which takes three bytes and ends as
    // unrepresentable below.
    if (used == 0 || (used == 1 && cp == U'\uFFFD')) {
      result = Cp437Conversion::kMalformedUtf8;
      break;
    }
    const uint8_t byte = UnicodeToCp437(cp);
    // '?' is also the answer for "no such character", so it counts as exact only when the input
    // was a question mark.
    if (byte == '?' && cp != U'?') {
      result = Cp437Conversion::kUnrepresentable;
      break;
    }
    out += char(byte);
    utf8.remove_prefix(used);
  }
  // `cp437` changes only on success. After the swap `out` holds its former contents, otherwise the
  // part converted so far; the volatile writes keep the compiler from dropping the overwrite as
  // dead stores.
  if (result == Cp437Conversion::kExact) cp437.swap(out);
  for (char& c : out) *static_cast<volatile char*>(&c) = 0;
  return result;
}

}  // namespace wex
