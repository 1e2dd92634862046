/*
 * Shows two lines of text about the file list. The path line is read from the owning dialog at
 * each drawing, while the entry line comes from a copy kept since the last cmFileFocused
 * broadcast.
 */
#include "vision/file_dialog/file_info_pane.h"

#include "vision/file_dialog/file_dialog.h"
#include "vision/file_dialog/file_dialog_commands.h"
#include "vision/file_dialog/file_info_text.h"

namespace wex {

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
  EventMask |= evBroadcast;
}

TPalette TFileInfoPane::GetPalette() const {
  return MakePalette("\x1E");
}

void TFileInfoPane::Draw() {
  const uint8_t color = uint8_t(GetColor(1));
  // Null under any other owner; the path line then stays blank.
  const auto* dialog = dynamic_cast<const TFileDialog*>(Owner);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    if (y == 0 && dialog != nullptr)
      b.MoveStr(0, InfoPathLine(dialog->Directory, dialog->WildCard, Size.X), color);
    if (y == 1) b.MoveStr(0, InfoEntryLine(Entry ? &*Entry : nullptr, Size.X), color);
    WriteLine(0, y, Size.X, 1, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmFileFocused) {
    const auto* entry = static_cast<const TFileEntry*>(event.Message.InfoPtr);
    // Copies the entry, because the pointer leads into the list's own vector, whose contents are
    // replaced when another directory is read.
    Entry = entry != nullptr ? std::optional<TFileEntry>(*entry) : std::nullopt;
    DrawView();
  }
}

}  // namespace wex
