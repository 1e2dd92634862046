#include "vision/file_dialog/file_input_line.h"

#include "vision/file_dialog/file_dialog.h"
#include "vision/file_dialog/file_dialog_commands.h"
#include "vision/file_dialog/file_entries.h"

namespace wex {

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
  EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  // While the line is selected, a broadcast must not overwrite what the user is typing.
  if (event.What != evBroadcast || event.Message.Command != cmFileFocused ||
      (State & sfSelected) != 0)
    return;
  const auto* dialog = dynamic_cast<const TFileDialog*>(Owner);
  const std::string wildCard = dialog != nullptr ? dialog->WildCard : std::string();
  const auto* entry = static_cast<const TFileEntry*>(event.Message.InfoPtr);
  if (entry == nullptr)
    Data = wildCard;
  else if (entry->Directory)
    Data = EntryText(*entry) + wildCard;
  else
    Data = entry->Name;
  // The old cursor, scroll and selection positions belong to the former text and could lie past
  // the end of a shorter one.
  CurPos = FirstPos = SelStart = SelEnd = 0;
  DrawView();
}

}  // namespace wex
