#pragma once
// The text edition in-process over a scripted terminal: the screen, the keyboard, the one
// session and the runs of the real type R, with the files behind a LiteSystem of the test's
// choosing. Its functions read rows as text and attributes, and build containers the way the
// engine lays them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/checksum.h"
#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/key_setup.h"
#include "lite/edition.h"
#include "lite/lite_runs.h"
#include "lite/lite_session.h"
#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/screen/crt.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/scripted_backend.h"
#include "tests/lite/memory_system.h"

namespace wex::testing {

using Bytes = std::vector<uint8_t>;

// The real types the tests run over: wexlite87's and wexlite's.
using LiteRealTypes = ::testing::Types<Extended, Real48>;

inline std::string Blanks(int n) { return std::string(std::size_t(n), ' '); }

// Attributes as RowAttrs shows them: `count` cells of `attr` for each run, then `rest` to
// the end of the row.
inline std::string AttrRuns(std::vector<std::pair<int, uint8_t>> runs, uint8_t rest) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  int cells = 0;
  const auto put = [&](uint8_t a) {
    out += kHex[a >> 4];
    out += kHex[a & 15];
    ++cells;
  };
  for (const auto& [count, attr] : runs)
    for (int i = 0; i < count; ++i) put(attr);
  while (cells < VideoBuffer::kColumns) put(rest);
  return out;
}

template <class R, class System = MemorySystem>
class LiteHarness {
 public:
  LiteHarness() {
    crt.TextBackground(1);  // the main screen leaves the background blue for every run
  }

  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  Crt crt{screen, keyboard, backend};
  System system;
  LiteSession session{kLiteEdition<R>, crt, system};
  LiteRunsOf<R> runs{session};

  // Row (1-based) as text without trailing blanks, and as it is.
  std::string Row(int row) const {
    std::string text = screen.RowText(row - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  std::string FullRow(int row) const { return screen.RowText(row - 1); }
  std::string Attrs(int row) const { return screen.RowAttrs(row - 1); }
  uint8_t AttrAt(int col, int row) const { return screen.at(col - 1, row - 1).attr; }
  // The cursor, 1-based on the whole screen.
  std::pair<int, int> Cursor() const { return {screen.cursor().x + 1, screen.cursor().y + 1}; }

  void Type(std::string_view text) { backend.PushText(text); }
  void Key(uint8_t c) { backend.Push(keys::Char(c)); }
  void At(std::function<void()> look) { backend.PushAction(std::move(look)); }
};

// The key of a password, as a fresh CipherState.
template <class R>
CipherState<R> KeyOf(std::string_view password) {
  CipherState<R> state;
  EXPECT_EQ(SetupKey(state, password), KeySetupResult::kKeySet);
  return state;
}

// A container laid out with the engine's own functions, as the full edition writes it.
template <class R>
Bytes ReferenceContainer(std::string_view password, const Bytes& original, bool highSecurity,
                         std::string_view originalName, uint8_t environmentByte) {
  CipherState<R> state = KeyOf<R>(password);
  const PlainHeader header = MakePlainHeader(environmentByte, highSecurity, originalName);
  Bytes out(header.begin(), header.end());
  if (const auto check = StartContainerCipher(state, highSecurity)) {
    out.push_back(check->First);
    out.push_back(check->Second);
  }
  Bytes body = original;
  EncodeBody(state, std::span<uint8_t>(body));
  out.insert(out.end(), body.begin(), body.end());
  if (!highSecurity) {
    const auto sum = EncodeChecksum(state, AddToChecksum(0, original));
    out.insert(out.end(), sum.begin(), sum.end());
  }
  return out;
}

// The body of a container, deciphered with the engine's functions (normal or high security
// mode as the container's mode byte says).
template <class R>
Bytes ReferenceDecode(std::string_view password, const Bytes& container) {
  CipherState<R> state = KeyOf<R>(password);
  const bool high = container.at(kModeByteOffset) == kHighSecurityMode;
  StartContainerCipher(state, high);
  const std::size_t start = high ? kPlainHeaderSize : kPlainHeaderSize + kCheckBytesSize;
  const std::size_t end = container.size() - (high ? 0 : kChecksumSize);
  Bytes body(container.begin() + std::ptrdiff_t(start), container.begin() + std::ptrdiff_t(end));
  DecodeBody(state, std::span<uint8_t>(body));
  return body;
}

// Bytes of a text.
inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A deterministic pattern of `n` bytes.
inline Bytes Pattern(std::size_t n, uint32_t seed = 1) {
  Bytes out(n);
  uint32_t x = seed * 2654435761u + 12345;
  for (auto& b : out) {
    x = x * 1103515245u + 12345u;
    b = uint8_t(x >> 16);
  }
  return out;
}

}  // namespace wex::testing
