/*
 * Builds a modal dialog from option flags, runs it and hands back the command that ended it.
 * MessageBox only works out a centred rectangle and passes it to MessageBoxRect, which inserts the
 * text and the buttons, sets the focus and calls ExecView on the group that Runner picks. Both ask
 * Runner first and answer cmCancel when that group does not exist.
 */
#include "vision/controls/message_box.h"

#include <memory>
#include <string>
#include <vector>

#include "vision/commands.h"
#include "vision/controls/button.h"
#include "vision/controls/static_text.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/program.h"

namespace wex {

namespace {
constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

struct ButtonKind {
  uint16_t flag;
  const char* title;
  uint16_t command;
};
// The order here is the order on screen: the loop in MessageBoxRect walks this table from left to
// right.
constexpr ButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

TGroup* Runner(uint16_t options) {
  if ((options & mfInsertInApp) != 0) return Application;
  return DeskTop;
}
}  // namespace

std::string_view MessageBoxTitle(uint16_t options) {
  static constexpr std::string_view kTitles[] = {"Warning", "Error", "Information", "Confirm"};
  // The mask keeps the index within 0 to 3, whatever button flags are set.
  return kTitles[options & 3];
}

int MessageBoxButtonX(int width, int count, int index) {
  const int step = kButtonWidth + kButtonGap;
  // The last button has no gap after it, so one gap comes off the row. With width 40 and count 3
  // the row is 3 * 12 - 2 = 34 wide and the buttons start at 3, 15 and 27.
  return (width - (count * step - kButtonGap)) / 2 + index * step;
}

uint16_t MessageBoxRect(const TRect& r, std::string_view msg, uint16_t options) {
  TGroup* runner = Runner(options);
  if (runner == nullptr) return cmCancel;
  auto dialog = std::make_unique<TDialog>(r, std::string(MessageBoxTitle(options)));
  const TPoint size = dialog->Size;
  dialog->Insert(new TStaticText(TRect(3, 2, size.X - 2, size.Y - 3), std::string(msg)));
  std::vector<const ButtonKind*> chosen;
  for (const ButtonKind& b : kButtons)
    if ((options & b.flag) != 0) chosen.push_back(&b);
  TButton* noButton = nullptr;
  for (int i = 0; i < int(chosen.size()); ++i) {
    const int x = MessageBoxButtonX(size.X, int(chosen.size()), i);
    auto* button = new TButton(TRect(x, size.Y - 3, x + kButtonWidth, size.Y - 1),
                               chosen[std::size_t(i)]->title, chosen[std::size_t(i)]->command,
                               bfNormal);
    if (chosen[std::size_t(i)]->flag == mfNoButton) noButton = button;
    dialog->Insert(button);
  }
  dialog->SelectNext(false);
  // This must follow SelectNext, which would otherwise move the focus off No again.
  if ((options & mfFocusNo) != 0 && noButton != nullptr) noButton->Select();
  // The runner gets a plain pointer; the dialog still belongs to this function, which destroys it
  // after the modal loop.
  const uint16_t result = runner->ExecView(dialog.get());
  dialog.reset();
  return result;
}

uint16_t MessageBox(std::string_view msg, uint16_t options) {
  TGroup* runner = Runner(options);
  if (runner == nullptr) return cmCancel;
  TRect r(0, 0, kBoxWidth, kBoxHeight);
  r.Move((runner->Size.X - kBoxWidth) / 2, (runner->Size.Y - kBoxHeight) / 2);
  return MessageBoxRect(r, msg, options);
}

}  // namespace wex
