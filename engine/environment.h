#pragma once
// The arithmetic environment of the build, the container version and the environment byte
// that begins every container, and the line that describes an environment byte to the user.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex {

// Version 2.1, packed as major * 8 + minor.
inline constexpr uint8_t ContainerVersion = 17;

// EnvironmentCode of a real type: 0 software reals, 1 8087, 2 80287, 3 80387 or later. The
// Extended build always computes in the 80-bit format of the 80387 and later, on the x87
// unit or in software, which computes the same bits; Real48 is the 6-byte software real.
template <class R>
struct RealEnvironment;
template <>
struct RealEnvironment<SoftExtended> {
  static constexpr uint8_t kCode = 3;
};
#ifdef WEX_HAS_X87
template <>
struct RealEnvironment<X87Extended> {
  static constexpr uint8_t kCode = 3;
};
#endif
template <>
struct RealEnvironment<Real48> {
  static constexpr uint8_t kCode = 0;
};

template <class R>
constexpr uint8_t EnvironmentCode() {
  return RealEnvironment<R>::kCode;
}

// ContainerVersion * 4 + code.
constexpr uint8_t MakeEnvironmentByte(uint8_t code) {
  return static_cast<uint8_t>(ContainerVersion * 4 + code);
}

// The environment byte the build writes and compares with.
template <class R>
constexpr uint8_t EnvironmentByte() {
  return MakeEnvironmentByte(EnvironmentCode<R>());
}

// The two labels of the decode run's version warning, equally long.
inline constexpr std::string_view kCryptedFileLabel = "crypted file       ";
inline constexpr std::string_view kCurrentEnvironmentLabel = "current environment";

// The processor part of an environment line, indexed by EnvironmentCode; each edition words
// it in its own way.
using ProcessorTexts = std::array<std::string_view, 4>;

// "<label> : version <major>.<minor>, <processor text>processor".
std::string EnvironmentText(std::string_view label, uint8_t environmentByte,
                            const ProcessorTexts& processorTexts);

// The full-screen edition's line, at most 255 characters.
std::string DescribeEnvironment(std::string_view label, uint8_t environmentByte);

}  // namespace wex
