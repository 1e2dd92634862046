#include "platform/terminal/narrow_glyphs.h"

namespace wex {

namespace {

// Double lines have no line-drawing characters of their own: they show as single lines.
struct Entry {
  uint8_t cp437;
  NarrowGlyph glyph;
};

constexpr Entry kLineDrawing[] = {
    // single and double corners
    {0xDA, {'l', '+'}}, {0xC9, {'l', '+'}}, {0xD5, {'l', '+'}}, {0xD6, {'l', '+'}},
    {0xBF, {'k', '+'}}, {0xBB, {'k', '+'}}, {0xB8, {'k', '+'}}, {0xB7, {'k', '+'}},
    {0xC0, {'m', '+'}}, {0xC8, {'m', '+'}}, {0xD4, {'m', '+'}}, {0xD3, {'m', '+'}},
    {0xD9, {'j', '+'}}, {0xBC, {'j', '+'}}, {0xBE, {'j', '+'}}, {0xBD, {'j', '+'}},
    // lines
    {0xC4, {'q', '-'}}, {0xCD, {'q', '='}}, {0xB3, {'x', '|'}}, {0xBA, {'x', '|'}},
    // junctions
    {0xC3, {'t', '+'}}, {0xC7, {'t', '+'}}, {0xC6, {'t', '+'}}, {0xCC, {'t', '+'}},
    {0xB4, {'u', '+'}}, {0xB6, {'u', '+'}}, {0xB5, {'u', '+'}}, {0xB9, {'u', '+'}},
    {0xC1, {'v', '+'}}, {0xCF, {'v', '+'}}, {0xD0, {'v', '+'}}, {0xCA, {'v', '+'}},
    {0xC2, {'w', '+'}}, {0xD1, {'w', '+'}}, {0xD2, {'w', '+'}}, {0xCB, {'w', '+'}},
    {0xC5, {'n', '+'}}, {0xCE, {'n', '+'}}, {0xD7, {'n', '+'}}, {0xD8, {'n', '+'}},
    // shades and blocks
    {0xB0, {'a', ':'}}, {0xB1, {'a', '#'}}, {0xB2, {'a', '#'}}, {0xDB, {'0', '#'}},
    {0xFE, {'0', '#'}}, {0xDC, {'s', '_'}}, {0xDF, {'o', '-'}},
    // half blocks, which the set lacks: the history icon ▐↓▌ reads [v]
    {0xDE, {0, '['}}, {0xDD, {0, ']'}},
    // arrows and triangles
    {0x18, {'-', '^'}}, {0x1E, {'-', '^'}}, {0x19, {'.', 'v'}}, {0x1F, {'.', 'v'}},
    {0x1A, {'+', '>'}}, {0x10, {'+', '>'}}, {0x1B, {',', '<'}}, {0x11, {',', '<'}},
    // other signs the set has
    {0x07, {'~', 'o'}}, {0xF9, {'~', '.'}}, {0xFA, {'~', '.'}}, {0x04, {'`', '*'}},
    {0xF8, {'f', 'o'}}, {0xF1, {'g', '+'}}, {0xF3, {'y', '<'}}, {0xF2, {'z', '>'}},
    {0xE3, {'{', 'n'}}, {0x9C, {'}', 'L'}},
};

// ASCII for the letters and signs of the upper half: the letter without its accent.
constexpr char kUpperAscii[128 + 1] =
    "CueaaaaceeeiiiAA"  // 80-8F
    "EaAooouuyOUcLYPf"  // 90-9F
    "aiounNao?--%%!<>"  // A0-AF
    "################"  // B0-BF (line drawing, above)
    "################"  // C0-CF
    "################"  // D0-DF
    "aBGpSsmtFTOd8fen"  // E0-EF
    "=+><()/=o..Vn2# ";  // F0-FF

// The control range's glyphs (☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼).
constexpr char kControlAscii[32 + 1] = " ooo*+*o#oo+?d**><|!PS_|^v><L-^v";

}  // namespace

NarrowGlyph NarrowGlyphOf(uint8_t c) {
  for (const Entry& e : kLineDrawing)
    if (e.cp437 == c) return e.glyph;
  if (c < 0x20) return {0, kControlAscii[c]};
  if (c < 0x7F) return {0, char(c)};
  if (c == 0x7F) return {0, '^'};  // ⌂
  return {0, kUpperAscii[c - 0x80]};
}

}  // namespace wex
