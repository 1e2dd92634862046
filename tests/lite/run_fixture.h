#pragma once
// A typed fixture for the runs over in-memory files: the harness of the real type, and
// functions that script a whole encode or decode run.
#include <gtest/gtest.h>

#include <string>

#include "tests/lite/lite_harness.h"

namespace wex::testing {

template <class R>
class LiteRunFixture : public ::testing::Test {
 protected:
  LiteHarness<R> h;
  JobSettings& settings() { return h.session.settings; }
  Bytes& File(const std::string& name) { return h.system.files[name]; }
  uint8_t OwnByte() const { return kLiteEdition<R>.EnvironmentByte; }

  // The colours the main screen leaves behind, here light grey on blue (0x17) so that the
  // blanks of a cleared screen stand apart from every text colour of the runs.
  void Ready() { h.crt.SetTextAttr(0x17); }

  // Password, Enter, n for a Wexil 2.1 container (y with `sealed`), the mode key, then
  // `keys` (the key after a reported failure); the run itself.
  void Encode(std::string_view password, char mode = 'n', std::string_view keys = "",
              bool sealed = false) {
    Ready();
    h.Type(password);
    h.backend.Push(wex::keys::Enter);
    h.Key(uint8_t(sealed ? 'y' : 'n'));
    h.Key(uint8_t(mode));
    h.Type(keys);
    h.runs.EncodeScreen();
  }
  // Password, Enter, then `keys` (answers to warnings, the key after the result).
  void Decode(std::string_view password, std::string_view keys = " ") {
    Ready();
    h.Type(password);
    h.backend.Push(wex::keys::Enter);
    h.Type(keys);
    h.runs.DecodeScreen();
  }
  // The file named `name` encoded under `password` into `coded`, through the run.
  void MakeContainer(const std::string& name, const Bytes& content, const std::string& coded,
                     std::string_view password, bool high = false) {
    File(name) = content;
    settings().OriginalName = name;
    settings().EncryptedName = coded;
    Encode(password, high ? 'y' : 'n');
  }
};

}  // namespace wex::testing
