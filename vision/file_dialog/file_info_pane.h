#pragma once
// TFileInfoPane: the two lines under the file dialog's list: the directory and wildcard
// being listed, and the name, size (or "Directory") and date of the focused entry, which it
// learns from the list's cmFileFocused broadcasts. See file_info_text.h for the layout.
#include <optional>

#include "vision/file_dialog/file_entries.h"
#include "vision/view.h"

namespace wex {

class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);
  void Draw() override;
  TPalette GetPalette() const override;  // the dialog's info pane entry (30)
  void HandleEvent(TEvent& event) override;

  std::optional<TFileEntry> Entry;
};

}  // namespace wex
