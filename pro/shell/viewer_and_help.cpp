/*
 * Picks a file, shows it in an external viewer, and opens the help window. ViewFile calls
 * ChooseFile when it is handed the wildcard, then checks the viewer and after it the file, and
 * only then gives the terminal away, so its error boxes appear while the program still holds the
 * screen. HelpFileCandidates only builds paths from text and ShowHelp tries a list of paths in
 * order, so a missing file shows up there and not earlier.
 */
#include "pro/shell/viewer_and_help.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/os/directory.h"
#include "platform/os/environment.h"
#include "platform/os/path_expansion.h"
#include "platform/os/process.h"
#include "platform/os/viewer_lookup.h"
#include "platform/screen/crt.h"
#include "platform/screen/video_buffer.h"
#include "platform/text/cp437.h"
#include "platform/text/dos_path.h"
#include "vision/controls/message_box.h"
#include "vision/file_dialog/run_file_dialog.h"
#include "vision/help_view/run_help_window.h"
#include "vision/program.h"

namespace wex {

namespace {

// The file dialog returns at most this many characters, and keeps its names in history
// list 100.
constexpr std::size_t kChosenNameLength = 79;
constexpr uint8_t kFileChooserHistory = 100;
const std::string kAnyFile = "*.*";

}  // namespace

std::string FileChooserWildcard(const std::string& name) {
  return "*" + SplitDosPath(name).Extension;
}

bool ChooseFile(std::string& name, std::size_t maxLength) {
  const std::optional<std::string> chosen =
      RunFileDialog(FileChooserWildcard(name), "Choose file", "~n~ame", kFileChooserHistory,
                    int(std::min(maxLength, kChosenNameLength)), fdOKButton);
  if (!chosen) return false;
  name = *chosen;
  return true;
}

void ViewFile(std::string name, const std::string& viewerName, bool viewerNamed, Crt& screen) {
  if (name == kAnyFile) {
    ChooseFile(name, kChosenNameLength);
    // A cancelled dialog leaves the wildcard in place, so the name itself tells that nothing was
    // chosen and ChooseFile's result is not needed.
    if (name == kAnyFile) return;
  }
  const ViewerCommand viewer = viewerNamed ? FindViewer(viewerName) : DefaultViewer();
  if (viewer.Program.empty()) {
    MessageBox("Viewer \xAF" + viewer.Shown + "\xAE not found !", mfError | mfOKButton);
    return;
  }
  if (!FindEntry(name)) {
    MessageBox("File not found : " + name, mfError | mfOKButton);
    return;
  }
  // Taken before ClrScr, which would otherwise blank the picture that is put back after the viewer
  // ends.
  const VideoBuffer saved = screen.screen();
  screen.ClrScr();
  Backend& terminal = Application->Terminal();
  terminal.SuspendOnScreen();  // the viewer starts on the cleared screen
  RunViewer(viewer, name);
  screen.screen() = saved;
  terminal.Resume();
}

std::vector<std::string> HelpFileCandidates(const std::string& programFile) {
  std::vector<std::string> candidates{kHelpFileName};
  const std::size_t slash = programFile.rfind('/');
  if (slash == std::string::npos) return candidates;
  const std::string dir = programFile.substr(0, slash);  // "" for the root
  candidates.push_back(dir + "/" + kHelpFileName);
  // "/usr/bin/wexpro" has dir "/usr/bin" and parent "/usr", giving "/usr/share/wexil/"; for
  // "/wexpro" both are empty and the path starts at "/share/wexil/".
  const std::size_t parentSlash = dir.rfind('/');
  const std::string parent = parentSlash == std::string::npos ? "" : dir.substr(0, parentSlash);
  candidates.push_back(parent + "/share/wexil/" + kHelpFileName);
  return candidates;
}

bool ShowHelp(uint16_t context, const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates)
    if (RunHelpWindow(candidate, context)) return true;
  MessageBox("Could not open help file.", mfError | mfOKButton);
  return false;
}

}  // namespace wex
