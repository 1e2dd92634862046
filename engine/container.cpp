/*
 * Writes the plain header of a new container and takes one apart again, both through the same
 * offsets. Taking apart rejects nothing: a wrong magic or a foreign environment byte only clears
 * its flag, and the other findings are filled in regardless.
 */
#include "engine/container.h"

#include <algorithm>

namespace wex {

PlainHeader MakePlainHeader(uint8_t environmentByte, bool highSecurity,
                            std::string_view originalPath) {
  PlainHeader header{};
  header[kEnvironmentByteOffset] = environmentByte;
  std::copy(kContainerMagic.begin(), kContainerMagic.end(), header.begin() + kMagicOffset);
  header[kModeByteOffset] = highSecurity ? kHighSecurityMode : kNormalMode;
  const std::string stored = MakeStoredName(originalPath);
  // The copy is unchecked, so the stored name must not exceed kStoredNameSize; the field ends the
  // array.
  std::copy(stored.begin(), stored.end(), header.begin() + kStoredNameOffset);
  return header;
}

PlainHeaderFindings ClassifyPlainHeader(const PlainHeader& header, uint8_t currentEnvironmentByte) {
  PlainHeaderFindings findings;
  findings.EnvironmentByte = header[kEnvironmentByteOffset];
  findings.EnvironmentMatches = findings.EnvironmentByte == currentEnvironmentByte;
  findings.MagicMatches =
      std::equal(kContainerMagic.begin(), kContainerMagic.end(), header.begin() + kMagicOffset);
  findings.HighSecurity = header[kModeByteOffset] == kHighSecurityMode;
  findings.StoredName.assign(header.begin() + kStoredNameOffset, header.end());
  return findings;
}

}  // namespace wex
