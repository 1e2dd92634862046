#pragma once
// Terminal input that came from outside, decoded as the terminal backend does it: the bytes
// arrive in chunks, the clock moves between them, and a held ESC is given up once the escape
// delay has passed with nothing more. Returns what went wrong:
// - a mouse event beside the 80 x 25 screen;
// - more events than bytes;
// - bytes still held after the delay has passed at the end;
// - chunks that arrive at the same moment decoding otherwise than the bytes in one piece.
//
// Input: a series of [control byte][up to 15 bytes]: the control byte's low four bits are the
// chunk's length, its high four bits choose how far the clock moves before the chunk comes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

std::vector<std::string> CheckKeyDecoder(std::span<const uint8_t> input);

}  // namespace wex::fuzz
