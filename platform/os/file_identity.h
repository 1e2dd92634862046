#pragma once
// What tells one file from another and a file from its later self: the device and inode
// (with the file's time of birth, where the file system keeps one, since a new file may get
// the inode number of one just deleted), the kind of entry, the number of names (hard
// links), the size and the time of the last change of its contents.
#include <cstdint>

namespace wex {

struct FileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Links = 0;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;  // nanoseconds since the epoch
  int64_t BornNs = 0;      // the same, of the file's creation; 0 where it is not known
  bool Regular = false;
  bool SymbolicLink = false;

  bool SameFileAs(const FileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode &&
           (BornNs == 0 || other.BornNs == 0 || BornNs == other.BornNs);
  }
  // The same file with the same contents as far as the system can tell.
  bool UnchangedFrom(const FileIdentity& before) const {
    return SameFileAs(before) && Size == before.Size && ModifiedNs == before.ModifiedNs;
  }
};

}  // namespace wex
