// Containers made on one machine decode on another. With WEX_INTERCHANGE_DIR set, the test
// writes the containers of a table of passwords, sizes and both modes into a folder named
// after this machine's processor and extended real, then checks the containers in every
// other folder there: byte for byte its own, and deciphered to the original body with its
// checksum. Run once per machine (see scripts/interchange-aarch64.sh); without the variable
// there is nothing to compare and it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace fs = std::filesystem;

#if defined(__x86_64__)
constexpr const char* kProcessor = "x86_64";
#elif defined(__aarch64__)
constexpr const char* kProcessor = "aarch64";
#else
constexpr const char* kProcessor = "other";
#endif
#ifdef WEX_SOFT_EXTENDED
constexpr const char* kReal = "soft";
#else
constexpr const char* kReal = "x87";
#endif

struct Case {
  std::string password;
  size_t size;
  bool highSecurity;
};

std::vector<Case> Cases() {
  const std::vector<std::string> passwords = {"Wexil", "3h", "l", "correct horse battery staple",
                                              std::string(255, '\xff'), std::string(30, 'A') + "z"};
  std::vector<Case> cases;
  for (const std::string& p : passwords) {
    for (const size_t size : {size_t{0}, size_t{1}, size_t{777}, size_t{70000}}) {
      for (const bool high : {false, true}) cases.push_back({p, size, high});
    }
  }
  return cases;
}

// The body of case i: raw 64-bit draws, which the standard fixes on every machine.
std::vector<uint8_t> BodyOf(size_t i, size_t size) {
  std::mt19937_64 rng(1000 + i);
  std::vector<uint8_t> body(size);
  for (uint8_t& b : body) b = static_cast<uint8_t>(rng() >> 56);
  return body;
}

std::vector<uint8_t> ContainerOf(const Case& c, const std::vector<uint8_t>& body) {
  CipherState<Extended> s;
  EXPECT_EQ(SetupKey(s, c.password), KeySetupResult::kKeySet);
  const PlainHeader header = MakePlainHeader(EnvironmentByte<Extended>(), c.highSecurity, "data.bin");
  std::vector<uint8_t> out(header.begin(), header.end());
  if (const std::optional<CheckBytes> check = StartContainerCipher(s, c.highSecurity)) {
    out.insert(out.end(), {check->First, check->Second});
  }
  std::vector<uint8_t> enciphered = body;
  EncodeBody(s, std::span<uint8_t>(enciphered));
  out.insert(out.end(), enciphered.begin(), enciphered.end());
  if (!c.highSecurity) {
    const std::array<uint8_t, 4> sum = EncodeChecksum(s, AddToChecksum(0, body));
    out.insert(out.end(), sum.begin(), sum.end());
  }
  return out;
}

// Deciphers a container of case c; false when its check bytes or checksum disagree.
bool Decodes(const Case& c, const std::vector<uint8_t>& container, std::vector<uint8_t>* body) {
  CipherState<Extended> s;
  if (SetupKey(s, c.password) != KeySetupResult::kKeySet) return false;
  const size_t headerSize = kPlainHeaderSize;
  const std::optional<CheckBytes> check = StartContainerCipher(s, c.highSecurity);
  size_t at = headerSize;
  if (check) {
    if (container.size() < at + 2 || container[at] != check->First ||
        container[at + 1] != check->Second) {
      return false;
    }
    at += 2;
  }
  const size_t tail = c.highSecurity ? 0 : 4;
  if (container.size() < at + tail) return false;
  body->assign(container.begin() + at, container.end() - tail);
  DecodeBody(s, std::span<uint8_t>(*body));
  if (c.highSecurity) return true;
  std::array<uint8_t, 4> stored;
  std::copy(container.end() - 4, container.end(), stored.begin());
  return DecodeChecksum(s, stored) == AddToChecksum(0, *body);
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ContainerInterchange, ContainersOfOtherMachinesAreOursAndDecode) {
  const char* dir = std::getenv("WEX_INTERCHANGE_DIR");
  if (dir == nullptr) GTEST_SKIP() << "WEX_INTERCHANGE_DIR names no folder to exchange through";
  const fs::path root(dir);
  const std::string own = std::string(kProcessor) + "-" + kReal;
  fs::create_directories(root / own);
  const std::vector<Case> cases = Cases();
  std::vector<std::vector<uint8_t>> ours;
  for (size_t i = 0; i < cases.size(); ++i) {
    ours.push_back(ContainerOf(cases[i], BodyOf(i, cases[i].size)));
    std::ofstream out(root / own / (std::to_string(i) + ".wex"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(ours.back().data()),
              static_cast<std::streamsize>(ours.back().size()));
    ASSERT_TRUE(out.good());
  }
  int checked = 0;
  for (const fs::directory_entry& other : fs::directory_iterator(root)) {
    if (!other.is_directory() || other.path().filename() == own) continue;
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << other.path().filename() << " case " << i);
      const std::vector<uint8_t> theirs = ReadFile(other.path() / (std::to_string(i) + ".wex"));
      EXPECT_EQ(theirs, ours[i]);
      std::vector<uint8_t> body;
      EXPECT_TRUE(Decodes(cases[i], theirs, &body));
      EXPECT_EQ(body, BodyOf(i, cases[i].size));
      ++checked;
    }
  }
  std::printf("%s: wrote %zu containers, checked %d of other machines\n", own.c_str(),
              cases.size(), checked);
}

}  // namespace
}  // namespace wex
