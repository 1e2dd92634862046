// Containers made with the software extended real are byte for byte those of the x87 unit,
// for a table of passwords, sizes and both modes; and each decodes the other's.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/checksum.h"
#include "engine/cipher.h"
#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/environment.h"
#include "engine/real/extended.h"

namespace wex {
namespace {

// Builds a container in memory: the plain header, two check bytes if the mode has them, the
// enciphered body, and four checksum bytes unless high security is on. One cipher state serves all
// the steps, so their order is part of the result, and BodyOf must set up its own state in the
// same way before it deciphers.
template <class R>
std::vector<uint8_t> ContainerOf(std::string_view password, const std::vector<uint8_t>& body,
                                 bool highSecurity) {
  CipherState<R> s;
  EXPECT_EQ(SetupKey(s, password), KeySetupResult::kKeySet);
  const PlainHeader header = MakePlainHeader(EnvironmentByte<R>(), highSecurity, "file.bin");
  std::vector<uint8_t> container(header.begin(), header.end());
  const std::optional<CheckBytes> check = StartContainerCipher(s, highSecurity);
  if (check) container.insert(container.end(), {check->First, check->Second});
  // EncodeBody works in place, and the checksum below still needs the plain bytes, so a copy is
  // enciphered.
  std::vector<uint8_t> enciphered = body;
  EncodeBody(s, std::span<uint8_t>(enciphered));
  container.insert(container.end(), enciphered.begin(), enciphered.end());
  if (!highSecurity) {
    const std::array<uint8_t, 4> sum = EncodeChecksum(s, AddToChecksum(0, body));
    container.insert(container.end(), sum.begin(), sum.end());
  }
  return container;
}

// The body of a container, deciphered with R (the check bytes and checksum are not looked at).
template <class R>
std::vector<uint8_t> BodyOf(std::string_view password, const std::vector<uint8_t>& container,
                            size_t headerSize, size_t size, bool highSecurity) {
  CipherState<R> s;
  EXPECT_EQ(SetupKey(s, password), KeySetupResult::kKeySet);
  // Called for what it does to the state; the check bytes it may return are dropped.
  StartContainerCipher(s, highSecurity);
  // The two check bytes stand between header and body only without high security. The caller gives
  // the body size, so the checksum behind it is left out.
  const size_t start = headerSize + (highSecurity ? 0 : 2);
  std::vector<uint8_t> body(container.begin() + start, container.begin() + start + size);
  DecodeBody(s, std::span<uint8_t>(body));
  return body;
}

// Seven passwords, five sizes and two modes make 70 pairs of containers. The passwords run from 1
// to 255 characters and include bytes above 0x7F.
TEST(SoftExtendedContainers, AreByteIdenticalToThoseOfTheX87Unit) {
  const std::vector<std::string> passwords = {
      "Wexil", "3h", "l", "correct horse battery staple", std::string(255, '\xff'),
      std::string("\x01\x7f\x80\xfe", 4), std::string(30, 'A') + "z"};
  const size_t sizes[] = {0, 1, 5, 4096, 70000};
  // The fixed seed gives the same bodies on every run, so a failure can be repeated.
  std::mt19937_64 rng(53);
  for (const std::string& password : passwords) {
    for (const size_t size : sizes) {
      std::vector<uint8_t> body(size);
      for (uint8_t& b : body) b = static_cast<uint8_t>(rng());
      for (const bool highSecurity : {false, true}) {
        SCOPED_TRACE(::testing::Message() << password.size() << "-character password, " << size
                                          << " bytes, high security " << highSecurity);
        const std::vector<uint8_t> x87 = ContainerOf<X87Extended>(password, body, highSecurity);
        const std::vector<uint8_t> soft = ContainerOf<SoftExtended>(password, body, highSecurity);
        // ASSERT ends the test at the first difference, before the cross-decoding below.
        ASSERT_EQ(x87, soft);
        // Built only for its length, which tells BodyOf where the header ends.
        const size_t headerSize = MakePlainHeader(0x47, highSecurity, "file.bin").size();
        EXPECT_EQ(BodyOf<SoftExtended>(password, x87, headerSize, size, highSecurity), body);
        EXPECT_EQ(BodyOf<X87Extended>(password, soft, headerSize, size, highSecurity), body);
      }
    }
  }
}

// The environment byte is written into the header, so the containers above can match only if both
// number types yield the same one.
TEST(SoftExtendedContainers, BothWriteTheEnvironmentByteOfThe80387) {
  EXPECT_EQ(EnvironmentByte<SoftExtended>(), 0x47);
  EXPECT_EQ(EnvironmentByte<X87Extended>(), 0x47);
}

}  // namespace
}  // namespace wex
