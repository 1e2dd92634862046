#include "lite/encode_files.h"

#include "lite/run_report.h"

namespace wex {

std::string_view OpenEncodeFiles(LiteSession& session, EncodeFiles& files) {
  const JobSettings& s = session.settings;
  files.Original = session.system.OpenExisting(s.OriginalName);
  if (!files.Original) return kEncodeOpenError;
  if (session.system.SameFile(s.OriginalName, s.EncryptedName)) {
    files.Original->Close();
    return kEncodeSameFile;
  }
  files.Replacing = session.system.Found(s.EncryptedName);
  files.Container = session.system.Create(s.EncryptedName);
  if (!files.Container) {
    files.Original->Close();
    return kEncodeOpenError;
  }
  return {};
}

}  // namespace wex
