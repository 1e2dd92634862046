/*
 * Implements the common behaviour of views: geometry, clipped drawing, palettes, cursor, focus,
 * events and the shared command set. The Write methods end in WriteCells, which asks a ClipChain
 * about each cell on the screen and writes those in sight straight to the root group's buffer.
 * Changes of state, position or Z-order update the fields first and then have the owner redraw the
 * affected area. GetEvent and PutEvent climb the owner chain, and colours are mapped along the
 * same chain. Origin is relative to the owner, while mouse positions are relative to the screen.
 */
#include "vision/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "vision/group.h"

namespace wex {

namespace {

// The two strips a shadow covers beside and below bounds b.
bool InShadow(const TRect& b, TPoint p) {
  const TPoint s = TView::ShadowSize;
  if (s.X == 0 && s.Y == 0) return false;
  // For b (0, 0, 10, 2) and a 2 x 1 shadow, right is (10, 1, 12, 3) and below is (2, 2, 12, 3);
  // the offset leaves the top right and bottom left ends unshaded.
  const TRect right(b.B.X, b.A.Y + s.Y, b.B.X + s.X, b.B.Y + s.Y);
  const TRect below(b.A.X + s.X, b.B.Y, b.B.X + s.X, b.B.Y + s.Y);
  return right.Contains(p) || below.Contains(p);
}

enum class CellSight { Hidden, Visible, Shadowed };

// The owner chain of a view, for deciding cell by cell what of a write reaches the screen:
// a cell must lie inside each owner's extent and clip rectangle, and not under a visible
// view above in any owner's Z-order; under the shadow of such a view it is shadowed.
class ClipChain {
 public:
  explicit ClipChain(const TView* view) {
    // child trails g by one level, so each level stores where the branch leading to the view sits
    // in that group's Z-order.
    const TView* child = view;
    for (const TGroup* g = view->Owner; g != nullptr; child = g, g = g->Owner)
      levels_.push_back({g, g->IndexOf(child), g->MakeGlobal(TPoint{0, 0})});
  }

  CellSight At(TPoint global) const {
    // Being hidden ends the test at once, but a shadow is only noted, since a view further up may
    // still cover the cell.
    bool shadowed = false;
    for (const Level& level : levels_) {
      const TPoint local = global - level.origin;
      if (!level.group->Clip.Contains(local) || !level.group->GetExtent().Contains(local))
        return CellSight::Hidden;
      const auto& views = level.group->SubViews();
      for (std::size_t i = std::size_t(level.index) + 1; i < views.size(); ++i) {
        const TView* above = views[i];
        if (!(above->State & sfVisible)) continue;
        const TRect b = above->GetBounds();
        if (b.Contains(local)) return CellSight::Hidden;
        if ((above->State & sfShadow) && InShadow(b, local)) shadowed = true;
      }
    }
    return shadowed ? CellSight::Shadowed : CellSight::Visible;
  }

 private:
  struct Level {
    const TGroup* group;
    int index;
    TPoint origin;
  };
  std::vector<Level> levels_;
};

}  // namespace

TView::TView(const TRect& bounds) {
  SetBounds(bounds);
}

TView::~TView() {
  if (Owner != nullptr) Owner->Delete(this);
  if (TheTopView == this) TheTopView = nullptr;
}

// --- Geometry ---------------------------------------------------------------------------

TRect TView::GetBounds() const {
  return TRect(Origin, Origin + Size);
}
TRect TView::GetExtent() const {
  return TRect(0, 0, Size.X, Size.Y);
}

TRect TView::GetClipRect() const {
  TRect clip = GetBounds();
  // The overlap is taken in the owner's coordinates and then made local: origin (5, 2), size 10 x
  // 3 and an owner clip of (0, 0, 8, 20) give (0, 0, 3, 3).
  if (Owner != nullptr) clip.Intersect(Owner->Clip);
  clip.Move(-Origin.X, -Origin.Y);
  return clip;
}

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

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  // Each flag ties one edge to the owner's growth. A bottom row (0, 24, 80, 25) with gfGrowLoY,
  // gfGrowHiX and gfGrowHiY becomes (0, 29, 90, 30) for delta (10, 5), size limits permitting.
  if (GrowMode & gfGrowLoX) bounds.A.X += delta.X;
  if (GrowMode & gfGrowHiX) bounds.B.X += delta.X;
  if (GrowMode & gfGrowLoY) bounds.A.Y += delta.Y;
  if (GrowMode & gfGrowHiY) bounds.B.Y += delta.Y;
  TPoint min, max;
  SizeLimits(min, max);
  // The upper limit is raised to at least min because std::clamp is undefined when its bounds are
  // reversed.
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{0, 0};
  if (Owner != nullptr)
    max = Owner->Size;
  else
    max = TPoint{INT_MAX / 2, INT_MAX / 2};
}

void TView::Locate(TRect& bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
  // old is kept because ChangeBounds overwrites the current bounds. Moving (0, 0, 10, 2) to (5, 1,
  // 15, 3) redraws the union (0, 0, 15, 3), or (0, 0, 17, 4) with a 2 x 1 shadow.
  TRect old = GetBounds();
  if (bounds.Equals(old)) return;
  ChangeBounds(bounds);
  if (Owner != nullptr && (State & sfVisible)) {
    old.Union(bounds);
    if (State & sfShadow) old.B += ShadowSize;
    Owner->DrawArea(old);
  }
}

void TView::MoveTo(int x, int y) {
  TRect r(x, y, x + Size.X, y + Size.Y);
  Locate(r);
}

void TView::GrowTo(int x, int y) {
  TRect r(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y);
  Locate(r);
}

void TView::DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                     TPoint maxSize) {
  auto moveGrow = [&](TPoint p, TPoint s) {
    s.X = std::clamp(s.X, minSize.X, std::max(minSize.X, maxSize.X));
    s.Y = std::clamp(s.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
    // At least one column and one row stay inside limits: with limits from column 0 to 80 and
    // width 20, p.X runs from -19 to 79. dmLimitHiX lowers the upper end to 60.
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
      // The distance from the mouse to the corner stays fixed, so the grabbed cell follows the
      // mouse: origin (5, 3) pressed at (12, 4) gives (-7, -1), and the mouse at (15, 6) then puts
      // the origin at (8, 5).
      const TPoint offset = Origin - event.Mouse.Where;
      do moveGrow(event.Mouse.Where + offset, Size);
      while (MouseEvent(event, evMouseMove));
    } else if (mode & dmDragGrow) {
      const TPoint offset = Size - event.Mouse.Where;
      do moveGrow(Origin, event.Mouse.Where + offset);
      while (MouseEvent(event, evMouseMove));
    }
  }
  SetState(sfDragging, false);
}

// --- Drawing ----------------------------------------------------------------------------

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() {
  if (!Exposed()) return;
  Draw();
  DrawCursor();
}

VideoBuffer* TView::RootBuffer() const {
  const TView* v = this;
  while (v->Owner != nullptr) v = v->Owner;
  // A view without an owner need not be a group; then there is no buffer and nothing is drawn.
  const auto* root = dynamic_cast<const TGroup*>(v);
  return root != nullptr ? root->Buffer : nullptr;
}

// Views on top are not considered here; covered cells are dropped later in WriteCells.
bool TView::Exposed() const {
  if (Size.X <= 0 || Size.Y <= 0) return false;
  for (const TView* v = this; v != nullptr; v = v->Owner)
    if (!(v->State & sfVisible)) return false;
  return RootBuffer() != nullptr;
}

void TView::Show() {
  if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (State & sfVisible) SetState(sfVisible, false);
}

void TView::DrawUnderView(bool withShadow) {
  if (Owner == nullptr) return;
  TRect r = GetBounds();
  if (withShadow) r.B += ShadowSize;
  Owner->DrawArea(r);
}

void TView::WriteCells(int x, int y, int w, const Cell* cells) {
  if (y < 0 || y >= Size.Y) return;
  // Cells cut off at the left are also skipped in the source: in a wide enough view, x -2 and w 5
  // write columns 0 to 2 from cells[2] to cells[4].
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + w, Size.X);
  if (x0 >= x1 || !Exposed()) return;
  VideoBuffer* screen = RootBuffer();
  const ClipChain chain(this);
  const TPoint origin = MakeGlobal(TPoint{0, 0});
  for (int cx = x0; cx < x1; ++cx) {
    const TPoint g{origin.X + cx, origin.Y + y};
    if (!VideoBuffer::Contains(g.X, g.Y)) continue;
    const CellSight sight = chain.At(g);
    if (sight == CellSight::Hidden) continue;
    Cell c = cells[cx - x];
    if (sight == CellSight::Shadowed) c.attr = ShadowAttr;
    screen->at(g.X, g.Y) = c;
  }
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
  // The rows lie end to end in one buffer, and the loop stops before a row that would run past its
  // kMaxWidth cells.
  for (int i = 0; i < h && (i + 1) * w <= TDrawBuffer::kMaxWidth; ++i)
    WriteCells(x, y + i, w, buf.data() + i * w);
}

void TView::WriteBuf(int x, int y, int w, int h, const Cell* cells) {
  for (int i = 0; i < h; ++i) WriteCells(x, y + i, w, cells + i * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  w = std::min(w, TDrawBuffer::kMaxWidth);
  for (int i = 0; i < h; ++i) WriteCells(x, y + i, w, buf.data());
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  const uint8_t attr = MapColor(color);
  std::vector<Cell> cells;
  cells.reserve(str.size());
  for (char c : str) cells.push_back(Cell{uint8_t(c), attr});
  WriteCells(x, y, int(cells.size()), cells.data());
}

void TView::WriteChar(int x, int y, uint8_t c, uint8_t color, int count) {
  if (count <= 0) return;
  const std::vector<Cell> cells(std::size_t(count), Cell{c, MapColor(color)});
  WriteCells(x, y, count, cells.data());
}

// --- Colours ----------------------------------------------------------------------------

TPalette TView::GetPalette() const {
  return TPalette();
}

// Each non-empty palette turns the index into an index for the next one up the chain; what the
// last one yields is the attribute. If this view's entry 2 holds 5 and the owner's entry 5 holds
// 0x1F, colour 2 gives 0x1F, provided no further palette follows.
uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return ErrorAttr;
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    const TPalette p = v->GetPalette();
    if (p.Empty()) continue;
    if (color > p.Size()) return ErrorAttr;
    color = p[color];
    if (color == 0) return ErrorAttr;
  }
  return color;
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(uint8_t(color & 0xFF));
  // A zero high byte is left alone, as mapping it would yield ErrorAttr.
  if (color >> 8) result |= uint16_t(MapColor(uint8_t(color >> 8)) << 8);
  return result;
}

// --- Cursor -----------------------------------------------------------------------------

void TView::SetCursor(int x, int y) {
  Cursor = TPoint{x, y};
  DrawCursor();
}

void TView::ShowCursor() {
  SetState(sfCursorVis, true);
}
void TView::HideCursor() {
  SetState(sfCursorVis, false);
}
void TView::BlockCursor() {
  SetState(sfCursorIns, true);
}
void TView::NormalCursor() {
  SetState(sfCursorIns, false);
}

void TView::DrawCursor() {
  // An unfocused view must not get to ResetCursor here, since that would hide the cursor of the
  // focused view.
  if (State & sfFocused) ResetCursor();
}

void TView::ResetCursor() {
  VideoBuffer* screen = RootBuffer();
  if (screen == nullptr) return;
  wex::Cursor& hw = screen->cursor();
  constexpr uint16_t kNeeded = sfVisible | sfCursorVis | sfFocused;
  if ((State & kNeeded) == kNeeded && Exposed() && GetExtent().Contains(Cursor)) {
    const TPoint g = MakeGlobal(Cursor);
    if (VideoBuffer::Contains(g.X, g.Y) && ClipChain(this).At(g) != CellSight::Hidden) {
      hw.x = g.X;
      hw.y = g.Y;
      hw.visible = true;
      hw.block = (State & sfCursorIns) != 0;
      return;
    }
  }
  hw.visible = false;
}

// --- State and focus --------------------------------------------------------------------

void TView::SetState(uint16_t state, bool enable) {
  if (enable)
    State |= state;
  else
    State &= uint16_t(~state);
  if (Owner == nullptr) return;
  // The whole argument is compared, so these effects run only when a single flag is passed; a
  // combination just changes the bits.
  switch (state) {
    case sfVisible:
      if (enable) {
        // A shadow falls on the views beneath, so they have to be redrawn too, not just this view.
        if (State & sfShadow)
          DrawUnderView(true);
        else
          DrawView();
      } else {
        // sfVisible is already cleared, so ClipChain no longer counts this view as covering the
        // area.
        DrawUnderView((State & sfShadow) != 0);
      }
      if (Options & ofSelectable) Owner->ResetCurrent();
      break;
    case sfCursorVis:
    case sfCursorIns:
      DrawCursor();
      break;
    case sfShadow:
      // The shadow area is included when switching off as well, so that the old shadow is painted
      // over.
      DrawUnderView(true);
      break;
    case sfFocused:
      // Runs on losing focus too: the missing flag then makes ResetCursor hide the cursor.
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
  // Owners are settled before this view: the call climbs to one that is selected, modal or
  // ownerless, and a refusal on the way back leaves this view unselected.
  if (!Owner->Focus()) return false;
  TView* current = Owner->Current;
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
  auto& views = Owner->views_;
  const int from = Owner->IndexOf(this);
  const int targetIndex = target != nullptr ? Owner->IndexOf(target) : -1;
  if (from == targetIndex + 1) return;  // already directly in front of target
  views.erase(views.begin() + from);
  // The index is looked up again because erase may have shifted target: with {A, B, C}, moving A
  // in front of C leaves {B, C} and inserts at 2.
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
  if (TheTopView != nullptr) return TheTopView;
  TView* v = this;
  while (v != nullptr && !(v->State & sfModal)) v = v->Owner;
  return v;
}

// --- Events -----------------------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && !(State & (sfSelected | sfDisabled)) &&
      (Options & ofSelectable)) {
    // Without ofFirstClick the press that selects the view is used up, so an overriding handler
    // that calls this first sees evNothing.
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
  // Message hands this pointer back to tell the sender who took the event.
  event.Message.InfoPtr = this;
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  // Events outside the mask are read and dropped while waiting, except evMouseUp, which ends the
  // wait.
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
  if (event.What != evNothing) PutEvent(event);
  return event.What != evNothing;
}

uint16_t TView::Execute() {
  return cmCancel;
}

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // When this view is the top one, forwarding would call it again without end.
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

// --- Commands ---------------------------------------------------------------------------

bool TView::CommandEnabled(uint16_t command) {
  // Commands above 255 are outside the set and cannot be disabled.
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
  // Comparing with the earlier set keeps a call without effect from raising the flag; an already
  // raised flag is left as it is.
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
  if (!(commands == CurCommandSet)) CommandSetChanged = true;
  CurCommandSet = commands;
}

void TView::ResetCommands() {
  CurCommandSet = TCommandSet::All();
  CurCommandSet.DisableCmd(TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev});
  CommandSetChanged = false;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.What = what;
  event.Message.Command = command;
  event.Message.InfoPtr = infoPtr;
  // The handler is called directly, without PutEvent, so the result is known on return.
  receiver->HandleEvent(event);
  return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}

}  // namespace wex
