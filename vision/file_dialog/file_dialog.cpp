/*
 * Builds the file selection dialog and decides what a typed name means when the dialog is about to
 * close. Directory and WildCard are the shared state: the list is read from them, the info pane
 * prints them, and relative names are resolved against them. A button command reaches HandleEvent,
 * which asks for the modal state to end. Valid then either stores an accepted path in result_, or
 * refuses, in many cases after listing another directory. GetData copies result_, so it yields a
 * path only once Valid has accepted one.
 */
#include "vision/file_dialog/file_dialog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/os/directory.h"
#include "platform/os/path_expansion.h"
#include "vision/commands.h"
#include "vision/controls/button.h"
#include "vision/controls/history.h"
#include "vision/controls/label.h"
#include "vision/controls/message_box.h"
#include "vision/controls/scroll_bar.h"
#include "vision/file_dialog/file_dialog_commands.h"
#include "vision/file_dialog/file_info_pane.h"
#include "vision/file_dialog/file_input_line.h"
#include "vision/file_dialog/file_list.h"
#include "vision/file_dialog/file_paths.h"
#include "vision/key_codes.h"

namespace wex {

namespace {

enum class PathKind { Missing, NotDirectory, Directory, Unreadable };

// What a path names, as far as the dialog cares: a directory it can list, a directory (or
// a path through one) it may not read, something else, or nothing.
PathKind KindOf(const std::string& path) {
  std::vector<DirectoryEntry> entries;
  switch (ListDirectory(path, entries)) {
    case 0:
      return PathKind::Directory;
    case ENOTDIR:
      return PathKind::NotDirectory;
    case ENOENT:
      return FindEntry(path) ? PathKind::NotDirectory : PathKind::Missing;  // a broken link
    // Other errors, such as EACCES, end here. Something may exist under the path, so Valid must
    // not take it for a new name.
    default:
      return PathKind::Unreadable;
  }
}

// An empty path becomes "/", and one that already ends in "/" is left as it is.
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Refuses an empty name and control characters. The cast matters where char is signed: without it,
// bytes from 0x80 up would be negative and count as control characters.
bool ValidName(std::string_view name) {
  return !name.empty() &&
         std::none_of(name.begin(), name.end(), [](char c) { return uint8_t(c) < 0x20; });
}

void Refuse(const char* message) {
  MessageBox(message, mfError | mfOKButton);
}

}  // namespace

TFileDialog::TFileDialog(std::string_view wildCard, std::string title, std::string inputName,
                         uint16_t options, uint8_t historyId, int maxResultLen)
    : TDialog(TRect(15, 1, 64, 20), std::move(title)), MaxResultLen(maxResultLen) {
  Options |= ofCentered;
  const std::string_view dir = DirectoryPart(wildCard);
  Directory = WithSlash(dir.empty() ? CurrentDirectory() : ExpandPath(dir));
  WildCard = std::string(NamePart(wildCard));
  if (WildCard.empty()) WildCard = "*";

  FileName = new TFileInputLine(TRect(3, 3, 31, 4), kNameLineMaxLen);
  FileName->Data = WildCard;
  Insert(FileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
  Insert(new THistory(TRect(31, 3, 34, 4), FileName, historyId));
  // The bar is created before the list because the list takes it in its constructor. The label and
  // the history icon need FileName in the same way.
  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(bar);
  FileList = new TFileList(TRect(3, 6, 34, 14), bar);
  Insert(FileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", FileList));

  struct ButtonKind {
    uint16_t flag;
    const char* title;
    uint16_t command;
  };
  static constexpr ButtonKind kButtons[] = {{fdOpenButton, "~O~pen", cmFileOpen},
                                            {fdOKButton, "O~K~", cmFileOpen},
                                            {fdReplaceButton, "~R~eplace", cmFileReplace},
                                            {fdClearButton, "~C~lear", cmFileClear}};
  int y = 3;
  // The lambda holds flags and y by reference: the first button added takes bfDefault and resets
  // it, and each button moves the next one three rows down (3, 6, 9).
  uint8_t flags = bfDefault;
  auto addButton = [&](const char* text, uint16_t command) {
    Insert(new TButton(TRect(35, y, 46, y + 2), text, command, flags));
    flags = bfNormal;
    y += 3;
  };
  for (const ButtonKind& b : kButtons)
    if ((options & b.flag) != 0) addButton(b.title, b.command);
  // Needed when no option asked for a button: Cancel would otherwise be the first one added and
  // become the default.
  flags = bfNormal;
  addButton("Cancel", cmCancel);
  if ((options & fdHelpButton) != 0) addButton("Help", cmHelp);

  InfoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
  Insert(InfoPane);
  SelectNext(false);
  // This comes last because ReadDirectory uses both FileList and InfoPane. With fdNoLoadDir the
  // list stays unread until ReadDirectory is called or Valid changes the directory.
  if ((options & fdNoLoadDir) == 0) ReadDirectory();
}

void TFileDialog::ReadDirectory() {
  FileList->ReadDirectory(Directory, WildCard);
  InfoPane->DrawView();
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmFileOpen:
    case cmFileReplace:
    case cmFileClear:
      EndModal(event.Message.Command);
      ClearEvent(event);
      break;
    default:
      break;
  }
}

bool TFileDialog::ChangeDirectory(const std::string& directory, std::string wildCard,
                                  bool selectList) {
  // The check comes before any member is changed, so a refused change leaves the dialog on its old
  // directory and wildcard.
  if (KindOf(directory) != PathKind::Directory) {
    Refuse(kInvalidDirectory);
    return false;
  }
  Directory = WithSlash(directory);
  WildCard = std::move(wildCard);
  // The list is selected before it is read: the name line ignores focus broadcasts while it is
  // selected, and would keep the typed text instead of showing the new first entry.
  if (selectList) FileList->Select();
  ReadDirectory();
  return false;
}

bool TFileDialog::Valid(uint16_t command) {
  if (command == cmValid) return true;
  if (!TDialog::Valid(command)) return false;
  // Cancel, cmFileClear and other commands close without a look at the name, so result_ keeps its
  // former value.
  if (command != cmFileOpen && command != cmOK && command != cmFileReplace && command != cmFileInit)
    return true;

  // An empty name line stands for the wildcard and so lists the directory again. The code here
  // does not set WildCard to an empty string, so typed[0] has a character to read.
  const std::string typed = FileName->Data.empty() ? WildCard : FileName->Data;
  std::string path = ExpandPath(typed[0] == '/' ? typed : Directory + typed);
  const bool selectList = command != cmFileInit;
  // Wildcards are looked for before the file system is asked, so a file whose real name contains
  // "*" or "?" is treated as a pattern.
  if (HasWildcards(NamePart(path)))
    return ChangeDirectory(std::string(DirectoryPart(path)), std::string(NamePart(path)),
                           selectList);
  switch (KindOf(path)) {
    case PathKind::Directory:
      return ChangeDirectory(path, WildCard, selectList);
    case PathKind::Unreadable:
      Refuse(kInvalidDirectory);
      return false;
    case PathKind::Missing:
      // A new name without an extension takes the wildcard's, as far as it is fixed.
      if (ExtensionPart(NamePart(path)).empty()) {
        // With "*.tx?" the extension ".tx?" shrinks to ".tx", and "report" becomes "report.tx".
        // With "*.*" only "." is left, and the size test below adds nothing.
        std::string ext(ExtensionPart(WildCard));
        ext.erase(
            std::remove_if(ext.begin(), ext.end(), [](char c) { return c == '*' || c == '?'; }),
            ext.end());
        if (ext.size() > 1) path += ext;
      }
      break;
    case PathKind::NotDirectory:
      break;
  }
  // SetData's check stops here: a plain file name stays in the name line and does not become the
  // result.
  if (command == cmFileInit) return false;
  // Only the parent has to be a directory that can be listed. The file itself may be missing,
  // since a new name is allowed.
  if (KindOf(std::string(DirectoryPart(path))) != PathKind::Directory) {
    Refuse(kInvalidDirectory);
    return false;
  }
  if (!ValidName(NamePart(path))) {
    Refuse(kInvalidFileName);
    return false;
  }
  const std::optional<std::string> fitted = FitPath(path, CurrentDirectory(), MaxResultLen);
  if (!fitted) {
    Refuse(kPathTooLong);
    return false;
  }
  // The only place result_ is written, so a refused name leaves the last accepted path in place.
  result_ = *fitted;
  return true;
}

std::size_t TFileDialog::DataSize() {
  return std::size_t(MaxResultLen) + 1;
}

// `rec` must have room for DataSize() bytes. At least one byte is left to clear, even for a path
// of full length: 79 characters plus one 0 fill the 80 bytes of the default.
void TFileDialog::GetData(void* rec) {
  char* out = static_cast<char*>(rec);
  const std::size_t n = std::min(result_.size(), std::size_t(MaxResultLen));
  std::memcpy(out, result_.data(), n);
  std::memset(out + n, 0, DataSize() - n);
}

void TFileDialog::SetData(const void* rec) {
  const char* in = static_cast<const char*>(rec);
  // strnlen stops at MaxResultLen, so a record without a terminating 0 is not read past its text.
  FileName->Data.assign(in, strnlen(in, std::size_t(MaxResultLen)));
  FileName->SelectAll(true);
  // A wildcard (or a directory) given this way is listed at once.
  Valid(cmFileInit);
}

}  // namespace wex
