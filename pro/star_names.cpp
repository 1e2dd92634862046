#include "pro/star_names.h"

#include "platform/text/dos_path.h"

namespace wex {
namespace {

// `target` := the name part of `source` + the extension part of `target`, when the name part
// of `target` is "*".
void Derive(const std::string& source, std::string& target) {
  const DosPathParts own = SplitDosPath(target);
  if (own.Name != "*") return;
  target = SplitDosPath(source).Name + own.Extension;
}

}  // namespace

void DeriveStarNames(JobSettings& settings) {
  Derive(settings.OriginalName, settings.EncryptedName);
  Derive(settings.EncryptedName, settings.DecryptedName);
}

}  // namespace wex
