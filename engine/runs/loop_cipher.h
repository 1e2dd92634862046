#pragma once
// The cipher state as a body loop uses it: a copy private to the loop. The loop stores
// bytes into the block buffers, and a byte store may alias any object whose address the
// compiler has seen leave the function; with the program's state (or any copy with a
// destructor or a wipe call), every step would store the generator and load it again. This
// copy never lets its address out, so its generator stays in a register. It holds no
// password. When the loop ends, the keystream position goes back to the program's state
// and the copied table is wiped with volatile stores.
#include <cstddef>
#include <new>

#include "engine/cipher_state.h"
#include "engine/real/extended.h"

namespace wex {

class LoopCipher {
 public:
  explicit LoopCipher(CipherState<Extended>& program) : program_(program) {
    CipherState<Extended>* copy = new (&storage_.state) CipherState<Extended>();
    copy->ShuffleGen = program.ShuffleGen;
    copy->StreamGen = program.StreamGen;
    copy->SavedStreamGen = program.SavedStreamGen;
    copy->CipherTable = program.CipherTable;
  }
  // The copy's destructor is not run: its working password is empty, and running it
  // would let the copy's address out.
  ~LoopCipher() {
    program_.StreamGen = storage_.state.StreamGen;
    volatile uint8_t* table = storage_.state.CipherTable.data();
    for (std::size_t i = 0; i < storage_.state.CipherTable.size(); ++i) table[i] = 0;
  }
  LoopCipher(const LoopCipher&) = delete;
  LoopCipher& operator=(const LoopCipher&) = delete;

  CipherState<Extended>& state() { return storage_.state; }

 private:
  union Storage {
    Storage() {}
    ~Storage() {}
    CipherState<Extended> state;
  };
  CipherState<Extended>& program_;
  Storage storage_;
};

}  // namespace wex
