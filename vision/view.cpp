// A view's geometry, its state and focus, and its part in the events; drawing, colours and
// the cursor are in view_drawing.cpp, the commands in view_commands.cpp.
#include "vision/view.h"

#include <algorithm>
#include <climits>

#include "vision/group.h"

namespace wex {

// No owner exists yet, so the bounds are only stored and nothing is drawn.
TView::TView(const TRect& bounds) {
  SetBounds(bounds);
}

TView::~TView() {
  // The derived part is already destroyed here, so virtual calls on this view now reach the TView
  // versions.
  if (Owner != nullptr) Owner->Delete(this);
  // TopView() prefers this pointer over the owner chain, so leaving it set would hand out a
  // destroyed view.
  if (TheTopView == this) TheTopView = nullptr;
}

// --- Geometry ---------------------------------------------------------------------------

TRect TView::GetBounds() const {
  return TRect(Origin, Origin + Size);
}
TRect TView::GetExtent() const {
  return TRect(0, 0, Size.X, Size.Y);
}

// The owner's Clip is in the owner's coordinates, so the overlap is taken there and then shifted
// to local ones. Bounds (5, 2, 15, 6) with Clip (0, 0, 10, 4) overlap in (5, 2, 10, 4), which
// becomes (0, 0, 5, 2).
TRect TView::GetClipRect() const {
  TRect clip = GetBounds();
  if (Owner != nullptr) clip.Intersect(Owner->Clip);
  clip.Move(-Origin.X, -Origin.Y);
  return clip;
}

// The view's own Origin is added first, then that of each owner up to and including the root.
// MakeLocal subtracts the same chain.
TPoint TView::MakeGlobal(TPoint local) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) local += v->Origin;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) global -= v->Origin;
  return global;
}

bool TView::MouseInView(TPoint globalMouse) const {
  return GetExtent().Contains(MakeLocal(globalMouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
  return (State & sfVisible) && MouseInView(event.Mouse.Where);
}

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

// With delta.X = 10, gfGrowHiX alone widens the view by 10, gfGrowLoX and gfGrowHiX together move
// it by 10, and neither leaves it in place.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  if (GrowMode & gfGrowLoX) bounds.A.X += delta.X;
  if (GrowMode & gfGrowHiX) bounds.B.X += delta.X;
  if (GrowMode & gfGrowLoY) bounds.A.Y += delta.Y;
  if (GrowMode & gfGrowHiY) bounds.B.Y += delta.Y;
  TPoint min, max;
  // The default limit reads Owner->Size at this moment, so the owner's new size must be set before
  // its subviews are asked for their bounds.
  SizeLimits(min, max);
  // std::clamp needs its low limit not to exceed its high one; the inner max ensures that and lets
  // the minimum win. With min 10 and max 8 the width becomes 10. The top-left corner stays put.
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
}

// Without an owner the limit is half of INT_MAX, which leaves room to add an origin without
// overflow.
void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{0, 0};
  if (Owner != nullptr)
    max = Owner->Size;
  else
    max = TPoint{INT_MAX / 2, INT_MAX / 2};
}

// The size limits are written back into bounds, so the caller sees the rectangle really used.
void TView::Locate(TRect& bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
  TRect old = GetBounds();
  if (bounds.Equals(old)) return;
  ChangeBounds(bounds);
  if (Owner != nullptr && (State & sfVisible)) {
    // ChangeBounds drew the view in its new place; this restores what the old place uncovered.
    // Moving (2, 2, 10, 6) to (4, 3, 12, 7) redraws (2, 2, 12, 7). The shadow is added after the
    // union, so a 2 x 1 shadow extends that to (2, 2, 14, 8) and covers both the old and the new
    // shadow.
    old.Union(bounds);
    if (State & sfShadow) old.B += ShadowSize;
    Owner->DrawArea(old);
  }
}

void TView::MoveTo(int x, int y) {
  TRect r(x, y, x + Size.X, y + Size.Y);
  Locate(r);
}

// x and y are the new width and height, not a corner position.
void TView::GrowTo(int x, int y) {
  TRect r(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y);
  Locate(r);
}

void TView::DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                     TPoint maxSize) {
  auto moveGrow = [&](TPoint p, TPoint s) {
    s.X = std::clamp(s.X, minSize.X, std::max(minSize.X, maxSize.X));
    s.Y = std::clamp(s.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
    // At least one column and one row stay inside the limits, so the view can still be reached.
    // With limits from 0 to 80 and a width of 20, p.X may run from -19 to 79; dmLimitLoX raises
    // the low end to 0 and dmLimitHiX lowers the high end to 60.
    p.X = std::min(std::max(p.X, limits.A.X - s.X + 1), limits.B.X - 1);
    p.Y = std::min(std::max(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1);
    if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
    if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
    if (mode & dmLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
    if (mode & dmLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
    TRect r(p, p + s);
    Locate(r);
  };
  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    if (mode & dmDragMove) {
      // The mouse position is global and Origin is local to the owner, but their difference stays
      // constant during the drag. Origin X 10 grabbed at mouse X 12 gives -2, so mouse X 20 moves
      // the origin to 18.
      const TPoint offset = Origin - event.Mouse.Where;
      // The first pass uses the mouse-down event itself; later passes use move events. The release
      // ends the loop and its own position is not applied.
      do moveGrow(event.Mouse.Where + offset, Size);
      while (MouseEvent(event, evMouseMove));
    } else if (mode & dmDragGrow) {
      // The same constant difference, taken from the size: the corner follows the mouse while the
      // origin is passed unchanged.
      const TPoint offset = Size - event.Mouse.Where;
      do moveGrow(Origin, event.Mouse.Where + offset);
      while (MouseEvent(event, evMouseMove));
    }
  }
  SetState(sfDragging, false);
}

// --- State and focus --------------------------------------------------------------------

void TView::SetState(uint16_t state, bool enable) {
  if (enable)
    State |= state;
  else
    State &= uint16_t(~state);
  // Without an owner only the bits change: there is nothing to redraw and nobody to notify.
  if (Owner == nullptr) return;
  // The whole value is compared, so a call with several flags combined sets the bits but matches
  // no case and has no side effect.
  switch (state) {
    case sfVisible:
      if (enable) {
        if (State & sfShadow)
          DrawUnderView(true);
        else
          DrawView();
      } else {
        // The visible bit is already cleared, so the owner's redraw shows what lies beneath
        // instead of this view.
        DrawUnderView((State & sfShadow) != 0);
      }
      if (Options & ofSelectable) Owner->ResetCurrent();
      break;
    case sfCursorVis:
    case sfCursorIns:
      DrawCursor();
      break;
    case sfShadow:
      // The shadow strips are included when the shadow is switched off too, since that is when
      // they must be repainted.
      DrawUnderView(true);
      break;
    case sfFocused:
      // DrawCursor() would do nothing once sfFocused is cleared; ResetCursor() also runs on losing
      // the focus and then hides the cursor.
      ResetCursor();
      Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

void TView::Select() {
  if (!(Options & ofSelectable)) return;
  if (Options & ofTopSelect) MakeFirst();
  if (Owner != nullptr) Owner->SetCurrent(this, normalSelect);
}

bool TView::Focus() {
  if (State & (sfSelected | sfModal)) return true;
  if (Owner == nullptr) return true;
  // Owners are focused from the root downwards. If the current view refuses at this level, the
  // owners above have already been selected and stay so.
  if (!Owner->Focus()) return false;
  TView* current = Owner->Current;
  // Only a current view with ofValidate is asked, and it can keep the focus by returning false
  // from Valid(cmReleasedFocus).
  if (current == nullptr || !(current->Options & ofValidate) || current->Valid(cmReleasedFocus)) {
    Select();
    return true;
  }
  return false;
}

void TView::MakeFirst() {
  if (Owner != nullptr) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target) {
  if (Owner == nullptr || target == this || (target != nullptr && target->Owner != Owner)) return;
  // Index 0 is the bottom view and the last index the top one.
  auto& views = Owner->views_;
  const int from = Owner->IndexOf(this);
  const int targetIndex = target != nullptr ? Owner->IndexOf(target) : -1;
  // For a null target this compares with 0, so a view already at the bottom is left alone.
  if (from == targetIndex + 1) return;  // already directly in front of target
  views.erase(views.begin() + from);
  // The target's index is looked up again because the erase may have shifted it. In [A, B, C],
  // putting A in front of B leaves [B, C], where B is now at 0, so A goes to 1: [B, A, C].
  const int to = target != nullptr ? Owner->IndexOf(target) + 1 : 0;
  views.insert(views.begin() + to, this);
  if (State & sfVisible) DrawUnderView((State & sfShadow) != 0);
  if (Options & ofSelectable) Owner->ResetCurrent();
}

TView* TView::NextView() const {
  if (Owner == nullptr) return nullptr;
  const int i = Owner->IndexOf(this);
  return i > 0 ? Owner->SubViews()[std::size_t(i - 1)] : nullptr;
}

TView* TView::PrevView() const {
  if (Owner == nullptr) return nullptr;
  const int i = Owner->IndexOf(this);
  const auto& views = Owner->SubViews();
  return i + 1 < int(views.size()) ? views[std::size_t(i + 1)] : nullptr;
}

TView* TView::TopView() {
  // A view being executed wins even when this view lies outside it; otherwise the search starts
  // with this view itself.
  if (TheTopView != nullptr) return TheTopView;
  TView* v = this;
  while (v != nullptr && !(v->State & sfModal)) v = v->Owner;
  return v;
}

// --- Events -----------------------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && !(State & (sfSelected | sfDisabled)) &&
      (Options & ofSelectable)) {
    // The click that selects a view is normally used up by that. It goes on to the view only with
    // ofFirstClick, and not when the focus change was refused.
    if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (Owner != nullptr)
    Owner->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(TEvent& event) {
  if (Owner != nullptr) Owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  // Message() returns this pointer to the sender, which tells it which view took the event.
  event.Message.InfoPtr = this;
}

// Other events fetched while waiting, such as key presses during a drag, are dropped.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do GetEvent(event);
  while (!(event.What & (mask | evMouseUp)));
  return event.What != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
  do GetEvent(event);
  while (event.What != evKeyDown);
}

bool TView::EventAvail() {
  TEvent event;
  GetEvent(event);
  // Looking at the event takes it from the source, so it is put back for the next GetEvent().
  if (event.What != evNothing) PutEvent(event);
  return event.What != evNothing;
}

uint16_t TView::Execute() {
  return cmCancel;
}

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // A modal view must override this to end its own loop; the base version only forwards to the top
  // view and does nothing when it is that view.
  if (top != nullptr && top != this) top->EndModal(command);
}

bool TView::Valid(uint16_t) {
  return true;
}

uint16_t TView::GetHelpCtx() {
  return (State & sfDragging) ? hcDragging : HelpCtx;
}

std::size_t TView::DataSize() {
  return 0;
}
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

}  // namespace wex
