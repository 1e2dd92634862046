#pragma once
// What tells one file from another and a file from its later self: the device and inode,
// the kind of entry, the number of names (hard links), the size and the time of the last
// change of its contents.
#include <cstdint>

namespace wex {

struct FileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Links = 0;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;  // nanoseconds since the epoch
  bool Regular = false;
  bool SymbolicLink = false;

  bool SameFileAs(const FileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode;
  }
  // The same file with the same contents as far as the system can tell.
  bool UnchangedFrom(const FileIdentity& before) const {
    return SameFileAs(before) && Size == before.Size && ModifiedNs == before.ModifiedNs;
  }
};

}  // namespace wex
