#include "lite/encode_files.h"

#include "lite/run_report.h"

namespace wex {

std::string OpenEncodeFiles(LiteSession& session, EncodeFiles& files) {
  const JobSettings& s = session.settings;
  int error = 0;
  files.Original = session.system.OpenExisting(s.OriginalName, error);
  if (!files.Original) return WithReason(kEncodeOpenError, error);
  if (session.system.SameFile(s.OriginalName, s.EncryptedName)) {
    files.Original->Close();
    return std::string(kEncodeSameFile);
  }
  files.Replaceable = session.system.IdentifyEntry(s.EncryptedName);
  files.Container = session.system.Create(s.EncryptedName, error);
  if (!files.Container) {
    files.Original->Close();
    return WithReason(kEncodeOpenError, error);
  }
  return {};
}

}  // namespace wex
