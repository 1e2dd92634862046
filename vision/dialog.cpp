/*
 * Adds the keys and closing commands of a dialog to a window. Esc closes a modal dialog in two
 * passes: the key is posted as cmCancel, and that command ends the modal state when it comes back
 * through HandleEvent.
 */
#include "vision/dialog.h"

#include "vision/key_codes.h"

namespace wex {

TDialog::TDialog(const TRect& bounds, std::string title)
    : TWindow(bounds, std::move(title), wnNoNumber) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
}

TPalette TDialog::GetPalette() const {
  return MakePalette(
      "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
      "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F");
}

void TDialog::HandleEvent(TEvent& event) {
  // Goes first so that the views inside can consume Esc or Enter before they are translated below.
  TWindow::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (event.KeyDown.KeyCode == kbEsc) {
        event.What = evCommand;
        event.Message.Command = cmCancel;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
      } else if (event.KeyDown.KeyCode == kbEnter) {
        event.What = evBroadcast;
        event.Message.Command = cmDefault;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.Message.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // When not modal, the command stays uncleared for others to handle.
          if (State & sfModal) {
            EndModal(event.Message.Command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // Cancelling skips TGroup::Valid, so no check made there can keep the dialog open.
  return command == cmCancel || TGroup::Valid(command);
}

}  // namespace wex
