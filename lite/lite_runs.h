#pragma once
// The encode and decode runs of one build, over its real type R, with the one CipherState
// of the program.
#include "engine/cipher_state.h"
#include "lite/decode_screen.h"
#include "lite/encode_screen.h"
#include "lite/lite_session.h"

namespace wex {

template <class R>
class LiteRunsOf final : public LiteRuns {
 public:
  explicit LiteRunsOf(LiteSession& session) : session_(session) {}

  void EncodeScreen() override { wex::EncodeScreen(session_, cipher_, setupKey_); }
  void DecodeScreen() override { wex::DecodeScreen(session_, cipher_, setupKey_); }

  CipherState<R>& cipher() { return cipher_; }
  // Replaces the key setup of the runs (tests).
  void UseKeySetup(KeySetupFunction<R> setupKey) { setupKey_ = setupKey; }

 private:
  LiteSession& session_;
  CipherState<R> cipher_;
  KeySetupFunction<R> setupKey_ = &StandardKeySetup<R>;
};

}  // namespace wex
