#pragma once
// The cipher state as a run's body loop uses it: a copy private to the loop. The loop
// stores bytes into the block buffers, and a byte store may alias any object whose address
// has left the function; with the program's state every step would store the generator and
// load it again. This copy never lets its address out (its destructor, which would, is not
// run: it holds no password), so the generator stays in a register. When the loop ends, the
// keystream position goes back to the program's state and the copied table is wiped.
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/cipher_state.h"

namespace wex {

template <class R>
class BodyCipher {
 public:
  explicit BodyCipher(CipherState<R>& program) : program_(program) {
    CipherState<R>* copy = new (&storage_.state) CipherState<R>();
    copy->StreamGen = program.StreamGen;
    copy->SavedStreamGen = program.SavedStreamGen;
    copy->CipherTable = program.CipherTable;
  }
  ~BodyCipher() {
    program_.StreamGen = storage_.state.StreamGen;
    volatile uint8_t* table = storage_.state.CipherTable.data();
    for (std::size_t i = 0; i < storage_.state.CipherTable.size(); ++i) table[i] = 0;
  }
  BodyCipher(const BodyCipher&) = delete;
  BodyCipher& operator=(const BodyCipher&) = delete;

  CipherState<R>& state() { return storage_.state; }

 private:
  union Storage {
    Storage() {}
    ~Storage() {}
    CipherState<R> state;
  };
  CipherState<R>& program_;
  Storage storage_;
};

}  // namespace wex
