/*
 * Decides by command which two names count, so a "-" in the third name or under another command is
 * ignored.
 */
#include "pro/standard_streams_named.h"

namespace wex {

bool RunUsesStandardStream(const JobSettings& s) {
  if (s.Command == kCommandEncode)
    return s.OriginalName == kStandardStreamName || s.EncryptedName == kStandardStreamName;
  if (s.Command == kCommandDecode)
    return s.EncryptedName == kStandardStreamName || s.DecryptedName == kStandardStreamName;
  return false;
}

}  // namespace wex
