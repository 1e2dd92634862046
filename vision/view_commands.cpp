// The commands enabled for all views, and messages sent to a view.
#include "vision/view.h"

namespace wex {

// --- Commands ---------------------------------------------------------------------------

bool TView::CommandEnabled(uint16_t command) {
  // The set is consulted only for commands up to 255; higher ones are always enabled, and
  // disabling them has no effect here.
  return command > 255 || CurCommandSet.Has(command);
}

void TView::EnableCommand(uint16_t command) {
  EnableCommands(TCommandSet{command});
}
void TView::DisableCommand(uint16_t command) {
  DisableCommands(TCommandSet{command});
}

void TView::EnableCommands(const TCommandSet& commands) {
  const TCommandSet before = CurCommandSet;
  CurCommandSet.EnableCmd(commands);
  // Comparing the whole set before and after means that enabling a command that is already enabled
  // causes no broadcast.
  if (!(before == CurCommandSet)) CommandSetChanged = true;
}

void TView::DisableCommands(const TCommandSet& commands) {
  const TCommandSet before = CurCommandSet;
  CurCommandSet.DisableCmd(commands);
  if (!(before == CurCommandSet)) CommandSetChanged = true;
}

void TView::GetCommands(TCommandSet& commands) {
  commands = CurCommandSet;
}

void TView::SetCommands(const TCommandSet& commands) {
  // The comparison must come before the assignment, which would make both sets equal.
  if (!(commands == CurCommandSet)) CommandSetChanged = true;
  CurCommandSet = commands;
}

void TView::ResetCommands() {
  CurCommandSet = TCommandSet::All();
  CurCommandSet.DisableCmd(TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev});
  // CurCommandSet was written directly and the flag is cleared, so this reset is not announced on
  // the next idle pass.
  CommandSetChanged = false;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.What = what;
  event.Message.Command = command;
  event.Message.InfoPtr = infoPtr;
  receiver->HandleEvent(event);
  // ClearEvent() stores the handling view in InfoPtr, so a sender can use a broadcast to ask
  // whether some view answers. The infoPtr passed in is not returned when the event stays
  // unhandled.
  return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}

}  // namespace wex
