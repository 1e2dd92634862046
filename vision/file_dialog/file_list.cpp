/*
 * Keeps the entries of one directory, and turns keys and mouse clicks into focus moves. NewList
 * replaces the entries, and FocusItem reports each move to the owner, from where the name line and
 * the info pane learn of it. Typed characters pass from HandleEvent to Search, which keeps the
 * matched prefix in search_; a focus move made by other means ends that search.
 */
#include "vision/file_dialog/file_list.h"

#include "vision/file_dialog/file_dialog_commands.h"
#include "vision/group.h"
#include "vision/key_codes.h"

namespace wex {

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, kColumns, nullptr, scrollBar) {}

int TFileList::ReadDirectory(std::string_view directory, std::string_view wildcard) {
  std::vector<TFileEntry> entries;
  const int error = ReadFileEntries(directory, wildcard, entries);
  NewList(std::move(entries));
  return error;
}

void TFileList::NewList(std::vector<TFileEntry> entries) {
  entries_ = std::move(entries);
  search_.clear();
  TopItem = 0;
  Focused = 0;
  SetRange(int(entries_.size()));
  // An empty list has no item to focus, so it reports nullptr itself. Otherwise the other views
  // would go on showing an entry of the former directory.
  if (Range > 0)
    FocusItem(0);
  else
    ReportFocus();
  DrawView();
}

const TFileEntry* TFileList::FocusedEntry() const {
  return Focused >= 0 && Focused < int(entries_.size()) ? &entries_[std::size_t(Focused)] : nullptr;
}

std::string TFileList::GetText(int item, int maxLen) {
  if (item < 0 || item >= int(entries_.size())) return {};
  // A column shows its text from its second cell up to its divider.
  const int shown = std::min(maxLen, Size.X / NumCols - 1);
  return ShownEntryText(entries_[std::size_t(item)], shown);
}

void TFileList::ReportFocus() {
  // The broadcast carries a pointer into entries_, valid only until the next NewList; a receiver
  // that needs the entry for longer must copy it.
  Message(Owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(FocusedEntry()));
}

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  ReportFocus();
}

void TFileList::SelectItem(int item) {
  // On a double click, cmOK takes the place of the base class's handling of a chosen item.
  if (!doubleClick_) return TListViewer::SelectItem(item);
  TEvent event;
  event.What = evCommand;
  event.Message.Command = cmOK;
  PutEvent(event);
}

void TFileList::SetState(uint16_t state, bool enable) {
  TListViewer::SetState(state, enable);
  // Selecting the list shows its focused entry in the name line, which is no longer
  // selected then and so takes it.
  if ((state & sfSelected) != 0 && enable && Range > 0) ReportFocus();
}

void TFileList::Search(uint8_t c, bool shift) {
  // Shift counts only for the first character. Once Backspace has emptied the search, the next key
  // chooses between files and directories anew.
  if (search_.empty()) searchDirectories_ = shift;
  const TFileEntry* focused = FocusedEntry();
  if (c == '.' && focused != nullptr && StartsWithNoCase(focused->Name, search_)) {
    // With "re" typed and "report.txt" focused, "." makes the search "report.". A last dot inside
    // the typed part does not count, and "." is then searched for like any other character.
    const std::size_t dot = focused->Name.rfind('.');
    if (dot != std::string::npos && dot >= search_.size()) {
      search_ = focused->Name.substr(0, dot + 1);
      return;
    }
  }
  const std::string key = search_ + char(c);
  // Starts from the top each time and takes the first match. If nothing matches, search_ and the
  // focus stay as they were.
  for (int i = 0; i < int(entries_.size()); ++i) {
    const TFileEntry& e = entries_[std::size_t(i)];
    if (e.Directory != searchDirectories_ || e.Name == "..") continue;
    if (StartsWithNoCase(e.Name, key)) {
      search_ = key;
      if (i != Focused) FocusItem(i);
      DrawView();
      return;
    }
  }
}

void TFileList::HandleEvent(TEvent& event) {
  const int old = Focused;
  // Only the mouse-down sets the flag: the broadcasts that focusing an item sends come back
  // here while the mouse is being handled.
  const bool mouseDown = event.What == evMouseDown;
  if (mouseDown) doubleClick_ = event.Mouse.Double;
  TListViewer::HandleEvent(event);
  if (mouseDown) doubleClick_ = false;
  // Tested before Search runs below, so that focus moves made by the search itself do not clear
  // it.
  if (Focused != old) search_.clear();
  if (event.What != evKeyDown) return;
  const uint8_t c = event.KeyDown.CharCode;
  if (event.KeyDown.KeyCode == kbBack) {
    // Shortens the prefix only; the focus stays where it is.
    if (!search_.empty()) search_.pop_back();
    ClearEvent(event);
  } else if (c > ' ' && c != 0x7F) {
    // Space is kept out of the search because it chooses the focused item.
    Search(c, (event.KeyDown.ShiftState & kShift) != 0);
    ClearEvent(event);
  }
}

}  // namespace wex
