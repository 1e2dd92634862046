#pragma once
// TFileList: the two-column list of the file dialog. It shows the entries of a directory
// (see file_entries.h), tells its owner which entry it focuses (a cmFileFocused broadcast
// with the entry, whenever the focus moves and when the list is selected), and finds
// entries as their names are typed: letters extend an incremental search over the names
// without regard to case (over the directories when Shift is held at its start),
// Backspace shortens it, and "." moves it on to the extension of the focused name. Space
// reports the focused item as chosen; a double click posts cmOK.
#include <string>
#include <string_view>
#include <vector>

#include "vision/controls/list_viewer.h"
#include "vision/file_dialog/file_entries.h"

namespace wex {

class TFileList : public TListViewer {
 public:
  // The scroll bar is the list's only one and follows the focused item.
  TFileList(const TRect& bounds, TScrollBar* scrollBar);

  // Reads the entries of `directory` that `wildcard` lets through and focuses the first.
  // Returns 0 or the errno value of a directory that could not be read (the list is then
  // empty).
  int ReadDirectory(std::string_view directory, std::string_view wildcard);
  // Shows these entries (in the list's order) and focuses the first.
  void NewList(std::vector<TFileEntry> entries);
  const std::vector<TFileEntry>& Entries() const { return entries_; }
  // The focused entry, nullptr for an empty list.
  const TFileEntry* FocusedEntry() const;
  // The text typed so far of the incremental search.
  const std::string& SearchText() const { return search_; }

  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  static constexpr int kColumns = 2;

 private:
  // Extends the search by one typed character.
  void Search(uint8_t c, bool shift);
  void ReportFocus();

  std::vector<TFileEntry> entries_;
  std::string search_;
  bool searchDirectories_ = false;
  bool doubleClick_ = false;
};

}  // namespace wex
