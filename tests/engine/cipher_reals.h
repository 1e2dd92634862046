#pragma once
// The real types the cipher is built with; typed cipher tests run over each.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/cipher.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex::testing {

using CipherReals = ::testing::Types<Extended, Real48>;

template <class R>
CipherState<R> KeyOf(std::string_view password) {
  CipherState<R> state;
  EXPECT_EQ(SetupKey(state, password), KeySetupResult::kKeySet) << password;
  return state;
}

template <class R>
bool SameKey(const CipherState<R>& a, const CipherState<R>& b) {
  return a.ShuffleGen == b.ShuffleGen && a.StreamGen == b.StreamGen &&
         a.SavedStreamGen == b.SavedStreamGen && a.CipherTable == b.CipherTable &&
         a.Password.View() == b.Password.View();
}

}  // namespace wex::testing
