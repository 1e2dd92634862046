// Code page 437 and its conversion to and from UTF-8.
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace wex {
namespace {

TEST(Cp437Test, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  // The counter is an int because a byte would wrap to 0 before reaching 256 and the loop would
  // not end.
  for (int b = 0; b < 256; ++b) all += char(b);
  // Bytes 0, 32 and 255 share a blank as their screen glyph, yet the text conversion has to keep
  // them apart, or they could not be told from each other on the way back.
  const std::string utf8 = Cp437ToUtf8(all);
  EXPECT_EQ(Utf8ToCp437(utf8), all);
}

TEST(Cp437Test, ScreenGlyphsAreDistinctAndReadBack) {
  // Reading the terminal back (as the end-to-end tests do) must give the bytes written.
  std::set<char32_t> seen;
  // Bytes 0 and 255 are left out because their glyph is the blank that byte 32 already has. They
  // would fail the test for distinct glyphs and could not be read back.
  for (int b = 1; b < 255; ++b) {
    const char32_t g = Cp437Glyph(uint8_t(b));
    EXPECT_TRUE(seen.insert(g).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(UnicodeToCp437(g), b) << "byte " << b;
  }
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph(255), U' ');
}

TEST(Cp437Test, KnownCharacters) {
  struct Case {
    uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {
      {130, "é"},  {0x81, "ü"}, {0xE1, "ß"}, {0xAF, "»"}, {0xAE, "«"}, {0xC9, "╔"}, {0xCD, "═"},
      {0xBB, "╗"}, {0xBA, "║"}, {0xC8, "╚"}, {0xBC, "╝"}, {0xB3, "│"}, {0xC4, "─"}, {0xDA, "┌"},
      {0xB0, "░"}, {0xB1, "▒"}, {0xB2, "▓"}, {0xDB, "█"}, {0xFE, "■"}, {0x9C, "£"}, {0xFB, "√"},
  };
  // Each pair is tested in both directions, so a table entry that is wrong one way alone is also
  // found.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Cp437ToUtf8(std::string(1, char(c.byte))), c.utf8);
    EXPECT_EQ(Utf8ToCp437(c.utf8), std::string(1, char(c.byte)));
  }
}

TEST(Cp437Test, WhatCp437CannotHoldBecomesAQuestionMark) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
  };
  // A character that decodes but has no place gives one question mark, even from four bytes, while
  // undecodable bytes give one each, so C0 AF becomes two. The literal is split before the b
  // because \x80b would read as one longer escape.
  const Case cases[] = {
      {"a character outside the code page", "a€b", "a?b"},
      {"a character of another script", "Ж", "?"},
      {"a character outside the basic plane", "\xF0\x9F\x98\x80", "?"},
      {"a stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"a sequence cut short at the end", "x\xC3", "x?"},
      {"an overlong encoding", "\xC0\xAF", "??"},
      {"ASCII stays as it is", "Name.TXT", "Name.TXT"},
      {"accented names", "café.txt", "caf\x82.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
  }
}

TEST(Cp437Test, TheExactConversionRefusesWhatWouldBecomeAQuestionMark) {
  struct Case {
    const char* name;
    std::string utf8;
    Cp437Conversion result;
    std::string cp437;  // when exact
  };
  // An encoded U+FFFD is well-formed and so merely unrepresentable. Since DecodeUtf8 also yields
  // that character for a bad byte, the value alone cannot tell the two results apart.
  const Case cases[] = {
      {"ASCII", "my key", Cp437Conversion::kExact, "my key"},
      {"a question mark of its own", "why?", Cp437Conversion::kExact, "why?"},
      {"accents and box drawing", "gr\xC3\xBC\xC3\x9F\xE2\x95\x90", Cp437Conversion::kExact,
       "gr\x81\xE1\xCD"},
      {"the glyph of a control byte", "\xE2\x98\xBA", Cp437Conversion::kExact, "\x01"},
      {"the euro sign", "5\xE2\x82\xAC", Cp437Conversion::kUnrepresentable, ""},
      {"an encoded replacement character", "\xEF\xBF\xBD", Cp437Conversion::kUnrepresentable, ""},
      {"an emoji", "\xF0\x9F\x94\x91", Cp437Conversion::kUnrepresentable, ""},
      {"a byte that begins nothing",
       "a\xFF"
       "b",
       Cp437Conversion::kMalformedUtf8, ""},
      {"a sequence cut short at the end", "x\xC3", Cp437Conversion::kMalformedUtf8, ""},
      {"an overlong encoding", "\xC0\xAF", Cp437Conversion::kMalformedUtf8, ""},
      {"a surrogate", "\xED\xA0\x80", Cp437Conversion::kMalformedUtf8, ""},
      {"Latin-1 bytes", "caf\xE9", Cp437Conversion::kMalformedUtf8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting text shows that the output is replaced on an exact conversion and left alone on
    // the other two results.
    std::string out = "before";
    EXPECT_EQ(Utf8ToCp437Exactly(c.utf8, out), c.result);
    EXPECT_EQ(out, c.result == Cp437Conversion::kExact ? c.cp437 : "before");
  }
}

TEST(Cp437Test, DecodeUtf8ReportsIncompleteSequences) {
  char32_t cp = 0;
  // The result is the number of bytes used. 0 means that the sequence is valid so far but
  // unfinished, so a caller can wait for more, while a byte that cannot begin a character uses 1
  // and gives U+FFFD.
  EXPECT_EQ(DecodeUtf8("\xC3", cp), 0u);
  EXPECT_EQ(DecodeUtf8("\xE2\x95", cp), 0u);
  EXPECT_EQ(DecodeUtf8("\xC3\xA9z", cp), 2u);
  EXPECT_EQ(cp, U'é');
  EXPECT_EQ(DecodeUtf8("\xFF", cp), 1u);
  EXPECT_EQ(cp, U'\uFFFD');
}

}  // namespace
}  // namespace wex
