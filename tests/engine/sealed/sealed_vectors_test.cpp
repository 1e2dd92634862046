// Fixed vectors of the sealed format, written out in engine/sealed/sealed_format.md: a
// change of the key derivation, the subkeys, the header or the stream fails them.
#include <gtest/gtest.h>

#include <string>

#include "engine/sealed/sealed_keys.h"
#include "engine/sealed/sealed_memory.h"

namespace wex {
namespace {

// Two lower-case digits for each byte, the high half first, so that the text compares directly
// with the vectors below.
std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Takes lower-case digits without separators and checks nothing: "63" gives 6 * 16 + 3 = 99, while
// an upper-case digit would give a wrong byte without notice.
std::vector<uint8_t> FromHex(std::string_view text) {
  std::vector<uint8_t> bytes;
  const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  // Testing i + 1 drops an odd last digit and keeps an empty text from wrapping below zero.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(uint8_t(digit(text[i]) * 16 + digit(text[i + 1])));
  return bytes;
}

TEST(SealedVectors, SubkeysOfAKnownPasswordAndSalt) {
  Salt salt{};
  // A fixed salt of 0, 1, 2 and so on makes the derivation repeatable; a sealed container takes a
  // fresh one.
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = uint8_t(i);
  SealedKeys keys;
  // Zero means success. The keys are compared only after that, and the cost is part of the vector:
  // another one would give other keys.
  ASSERT_EQ(keys.Derive("Wexil!", salt, kLeastKeyCost), 0);
  EXPECT_EQ(Hex(keys.HeaderKey()),
            "2e8a796290be70bca37538f80d336437370e008499c23df4d7299f4dee0e165d");
  EXPECT_EQ(Hex(keys.StreamKey()),
            "c8c1413ecbfb0c69ef9cb8d02d09111db4c5282db0963517b0a651d58a66a213");
}

// "Hello, sealed world.\n" stored as hello.txt under the password "Wexil!", at 8 MiB and
// one pass.
constexpr std::string_view kHelloContainer =
    "635765780220202020202020202020202084d1e92e56373d9af030c5adf19a8d"
    "b101000d0101107b696f6ef17c2052e5d9c1af5a04c4dfe5835991e75bb35376"
    "913053155cc5ccfd4ebf3b9763e439bf019fa208b2cd86b747fe26ffd2d53202"
    "b62d2672bf62f7ccf6f149999db7a24dc92499352b57eb18c2ec0806f43e2bb9"
    "d4a5a6fbc02550a49d45fd6cc757920906b6fa720cccbfa70f2e2c8421ddc9ed"
    "aaf7c48b2decf116586cd43d8a31c0e696a243c9614d8af6b5cb065f4210b5c4"
    "149ec5532da0499c5ba2eee0524b4b0dd366f5579ee42c9f5b12731b825c2d92"
    "e0f0c9ee38f3f9e0860dcf5d08c3b27031a25ff989a0c7a6f95b8cd084ee3560"
    "67c56fc6193f107fe817b611cc939a6dd3d12d9bba38cf60b8a5294b121e5b6e"
    "0e1cf3bc24658898617749147540c46e6b77b3f23ae38cc14d9ed5a2d56a44f0"
    "db8956e80ea7c84de0e3ba89b177b9d272e27ffcd0b67621832d35f4d56a3256"
    "3dce14acb54daa613b40f817969f8f03d99f2d645306b32f8d8baba49bfd1a04"
    "c30417561be3e3270e068eb31937f075978c7ee0cfeb";

// Sealing draws fresh random values, so its output cannot be compared with fixed bytes. The vector
// is therefore checked by opening it.
TEST(SealedVectors, AKnownContainerOpens) {
  const std::vector<uint8_t> container = FromHex(kHelloContainer);
  // 95 of header, 273 of name message, 17 for the single chunk and 21 of text make 406. A digit
  // lost from the literal shows here and not as a puzzling finding later.
  ASSERT_EQ(container.size(), 406u);
  const OpenedContainer opened = OpenInMemory("Wexil!", container);
  ASSERT_EQ(opened.Finding, SealedFinding::kIntact);
  EXPECT_EQ(opened.Name, "hello.txt");
  EXPECT_EQ(std::string(opened.Plain.begin(), opened.Plain.end()), "Hello, sealed world.\n");
  EXPECT_EQ(OpenInMemory("wexil!", container).Finding, SealedFinding::kWrongPassword);
}

}  // namespace
}  // namespace wex
