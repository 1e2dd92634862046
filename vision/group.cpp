/*
 * Keeps the subviews in one list from bottom to top and drives them. HandleEvent sorts events by
 * kind and passes them on through DeliverTo, which filters by phase, disabled state and event
 * mask. SetCurrent changes Current and moves the selected and focused bits along with it. ExecView
 * builds on these: it makes a view current, runs its event loop and then puts back the state it
 * changed. Subviews may alter the list while they are called, so event and state passes walk a
 * copy.
 */
#include "vision/group.h"

#include <algorithm>

namespace wex {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  Clip = GetExtent();
  EventMask = 0xFFFF;
}

TGroup::~TGroup() {
  // The list is emptied, and each Owner cleared before its view is deleted, so a subview's
  // destructor finds no link back to the group being destroyed.
  std::vector<TView*> views;
  views.swap(views_);
  Current = nullptr;
  for (TView* v : views) {
    v->Owner = nullptr;
    delete v;
  }
}

int TGroup::IndexOf(const TView* p) const {
  const auto it = std::find(views_.begin(), views_.end(), p);
  return it == views_.end() ? -1 : int(it - views_.begin());
}

void TGroup::Insert(TView* p) {
  InsertBefore(p, First());
}

void TGroup::InsertBefore(TView* p, TView* target) {
  // A view that already has an owner is refused, so it cannot sit in two lists and be deleted
  // twice.
  if (p == nullptr || p->Owner != nullptr || (target != nullptr && target->Owner != this)) return;
  if (p->Options & ofCenterX) p->Origin.X = (Size.X - p->Size.X) / 2;
  if (p->Options & ofCenterY) p->Origin.Y = (Size.Y - p->Size.Y) / 2;
  const uint16_t saved = p->State;
  p->Hide();
  // The slot after target in the list lies just above it in the Z-order. With three views, Insert
  // passes the top one (index 2) and p goes in at 3; a null target gives 0, the bottom.
  const int index = target != nullptr ? IndexOf(target) + 1 : 0;
  views_.insert(views_.begin() + index, p);
  p->Owner = this;
  if (saved & sfVisible) p->Show();
  if (State & sfActive) p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p) {
  if (p == nullptr || p->Owner != this) return;
  const uint16_t saved = p->State;
  p->Hide();
  if (Current == p) SetCurrent(nullptr, normalSelect);
  views_.erase(views_.begin() + IndexOf(p));
  p->Owner = nullptr;
  // Only the flag is restored, since p has no owner to be shown in; a later Insert reads it and
  // shows p again.
  if (saved & sfVisible) p->State |= sfVisible;
}

uint16_t TGroup::ExecView(TView* p) {
  if (p == nullptr) return cmCancel;
  const uint16_t savedOptions = p->Options;
  TGroup* const savedOwner = p->Owner;
  TView* const savedTop = TheTopView;
  TView* const savedCurrent = Current;
  TCommandSet savedCommands;
  GetCommands(savedCommands);
  TheTopView = p;
  // Without ofSelectable, FindNext and ResetCurrent pass over p while it runs.
  p->Options &= uint16_t(~ofSelectable);
  p->SetState(sfModal, true);
  const bool deselect = ModalDeselectsCurrent(p);
  // A modal view run below this one (a menu box) leaves the views under it selected: they
  // are deselected too, so that no window shows active under this one.
  std::vector<TView*> alsoSelected;
  if (deselect)
    for (TView* v : views_)
      if (v != Current && v != p && (v->State & sfSelected)) alsoSelected.push_back(v);
  for (TView* v : alsoSelected) v->SetState(sfSelected, false);
  // enterSelect leaves sfSelected set on the old current view, so the return below can use
  // leaveSelect, which does not set it again.
  SetCurrent(p, deselect ? normalSelect : enterSelect);
  if (savedOwner == nullptr) Insert(p);
  const uint16_t result = p->Execute();
  if (savedOwner == nullptr) Delete(p);
  if (deselect) {
    // The view below may have been taken out meanwhile: then the group's own choice holds.
    if (savedCurrent != nullptr && IndexOf(savedCurrent) >= 0)
      SetCurrent(savedCurrent, normalSelect);
    else if (Current == nullptr || Current == p)
      ResetCurrent();
    for (TView* v : alsoSelected)
      if (IndexOf(v) >= 0 && v != Current) v->SetState(sfSelected, true);
  } else {
    SetCurrent(savedCurrent, leaveSelect);
  }
  p->SetState(sfModal, false);
  p->Options = savedOptions;
  TheTopView = savedTop;
  SetCommands(savedCommands);
  return result;
}

uint16_t TGroup::Execute() {
  // When Valid refuses the command, EndState goes back to 0 and the loop continues. 0 means "still
  // running", so it cannot serve as an ending command.
  do {
    EndState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.What != evNothing) EventError(event);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TGroup::EndModal(uint16_t command) {
  if (State & sfModal)
    EndState = command;
  else
    TView::EndModal(command);
}

void TGroup::ForEach(const std::function<void(TView*)>& f) {
  // f may insert or remove views. The copy keeps the walk steady, and the IndexOf test skips views
  // that have left the group since; views added by f are not visited.
  const std::vector<TView*> snapshot(views_.rbegin(), views_.rend());
  for (TView* v : snapshot)
    if (IndexOf(v) >= 0) f(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& f) {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it)
    if (f(*it)) return *it;
  return nullptr;
}

TView* TGroup::FirstMatch(uint16_t state, uint16_t options) {
  return FirstThat(
      [&](TView* v) { return (v->State & state) == state && (v->Options & options) == options; });
}

TView* TGroup::FindNext(bool forwards) {
  if (Current == nullptr) return nullptr;
  const int n = int(views_.size());
  const int start = IndexOf(Current);
  if (start < 0) return nullptr;
  int k = start;
  for (int step = 1; step < n; ++step) {
    // Wraps around the list and stops short of Current itself. With 4 views and Current at index
    // 1, forwards tries 0, 3, 2 and backwards tries 2, 3, 0.
    k = forwards ? (k - 1 + n) % n : (k + 1) % n;
    TView* v = views_[std::size_t(k)];
    if ((v->State & (sfVisible | sfDisabled)) == sfVisible && (v->Options & ofSelectable)) return v;
  }
  return nullptr;
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  // Having no other view to go to counts as success; false means that the view found did not take
  // the focus.
  return p == nullptr || p->Focus();
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Select();
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
  if (Current == p) return;
  Lock();
  // The old view loses the focus before the new one gets it. The mode affects sfSelected only;
  // sfFocused moves whenever the group itself has the focus.
  if (Current != nullptr && (State & sfFocused)) Current->SetState(sfFocused, false);
  if (mode != enterSelect && Current != nullptr) Current->SetState(sfSelected, false);
  if (mode != leaveSelect && p != nullptr) p->SetState(sfSelected, true);
  if (p != nullptr && (State & sfFocused)) p->SetState(sfFocused, true);
  Current = p;
  Unlock();
}

void TGroup::ResetCurrent() {
  SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect);
}

void TGroup::Draw() {
  const std::vector<TView*> views = views_;
  for (TView* v : views) v->DrawView();
}

void TGroup::DrawArea(const TRect& r) {
  const TRect saved = Clip;
  // The clip is narrowed for this pass only and put back below, also when nothing was drawn.
  Clip.Intersect(r);
  if (!Clip.Empty() && Exposed()) {
    const std::vector<TView*> views = views_;
    for (TView* v : views) {
      TRect b = v->GetBounds();
      b.Intersect(Clip);
      if (!b.Empty()) v->DrawView();
    }
  }
  Clip = saved;
}

void TGroup::DeliverTo(TView* p, TEvent& event) {
  if (p == nullptr || event.What == evNothing) return;
  // A disabled view gets no mouse, key or command events, but broadcasts still reach it.
  if ((p->State & sfDisabled) && (event.What & (positionalEvents | focusedEvents))) return;
  switch (Phase) {
    case phPreProcess:
      if (!(p->Options & ofPreProcess)) return;
      break;
    case phPostProcess:
      if (!(p->Options & ofPostProcess)) return;
      break;
    default:
      break;
  }
  if (event.What & p->EventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  if (event.What & focusedEvents) {
    // DeliverTo returns at once when the event has become evNothing, so a view that clears it ends
    // all three phases. A current view with ofPreProcess set can see an uncleared event twice,
    // here and in the focused phase.
    Phase = phPreProcess;
    ForEach([&](TView* v) { DeliverTo(v, event); });
    Phase = phFocused;
    DeliverTo(Current, event);
    Phase = phPostProcess;
    ForEach([&](TView* v) { DeliverTo(v, event); });
  } else {
    Phase = phFocused;
    // Only the topmost view under the mouse is tried; if it is disabled, the event does not fall
    // through to the view below.
    if (event.What & positionalEvents)
      DeliverTo(FirstThat([&](TView* v) { return v->ContainsMouse(event); }), event);
    else
      ForEach([&](TView* v) { DeliverTo(v, event); });
  }
  Phase = phFocused;
}

void TGroup::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // The whole value is compared, so states must be set one at a time: two bits combined would
  // match no case and reach no subview.
  switch (state) {
    case sfActive:
    case sfDragging:
      Lock();
      ForEach([&](TView* v) { v->SetState(state, enable); });
      Unlock();
      break;
    case sfFocused:
      if (Current != nullptr) Current->SetState(sfFocused, enable);
      break;
    default:
      break;
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Taken before SetBounds replaces Size. Growing from 80x25 to 100x30 gives (20, 5); a plain move
  // gives (0, 0) and leaves the subviews' bounds alone.
  const TPoint delta{bounds.Width() - Size.X, bounds.Height() - Size.Y};
  SetBounds(bounds);
  Clip = GetExtent();
  if (delta.X != 0 || delta.Y != 0) {
    Lock();
    const std::vector<TView*> views = views_;
    for (TView* v : views) {
      TRect r;
      v->CalcBounds(r, delta);
      v->ChangeBounds(r);
    }
    Unlock();
  }
  DrawView();
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    if (Current != nullptr && (Current->Options & ofValidate)) return Current->Valid(command);
    return true;
  }
  // Asks from the top down and stops at the first refusal; an empty group is valid.
  return FirstThat([&](TView* v) { return !v->Valid(command); }) == nullptr;
}

std::size_t TGroup::DataSize() {
  std::size_t n = 0;
  for (TView* v : views_) n += v->DataSize();
  return n;
}

void TGroup::GetData(void* rec) {
  auto* bytes = static_cast<unsigned char*>(rec);
  // Fields lie in list order, bottom view first, as in SetData. Sizes 2, 0 and 12 give offsets 0,
  // 2 and 2 in a record of 14 bytes, so changing the Z-order changes the record's layout.
  for (TView* v : views_) {
    v->GetData(bytes);
    bytes += v->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  const auto* bytes = static_cast<const unsigned char*>(rec);
  for (TView* v : views_) {
    v->SetData(bytes);
    bytes += v->DataSize();
  }
}

void TGroup::Awaken() {
  for (TView* v : views_) v->Awaken();
}

void TGroup::EventError(TEvent& event) {
  // Climbs from owner to owner; a group without one drops the event.
  if (Owner != nullptr) Owner->EventError(event);
}

}  // namespace wex
