#pragma once
// CheckDistinctFiles: refuses a run whose source and destination are the same file.
#include <string>

namespace wex {

// 1 when both names denote the same file (by device and inode when both exist, so hard
// and symbolic links count, else by their expanded paths), after the error box
// "   Source- and destination file" / "        must not be equal !"; 0 otherwise.
int CheckDistinctFiles(const std::string& source, const std::string& destination);

}  // namespace wex
