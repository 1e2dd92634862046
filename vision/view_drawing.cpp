// What a view writes reaches the screen: the cells it writes, clipped to the view, to its
// owners and to the views above it, its colours through the palettes of the owner chain,
// and the hardware cursor where the focused view keeps it.
#include <algorithm>
#include <vector>

#include "vision/group.h"
#include "vision/view.h"

namespace wex {

namespace {

// The two strips a shadow covers beside and below bounds b.
bool InShadow(const TRect& b, TPoint p) {
  const TPoint s = TView::ShadowSize;
  if (s.X == 0 && s.Y == 0) return false;
  // Bounds (10, 5, 20, 9) with a 2 x 1 shadow give the right strip (20, 6, 22, 10) and the lower
  // strip (12, 9, 22, 10). Both start offset from the view's corner, which makes the shadow look
  // cast down and to the right.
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
  // Levels run from the direct owner to the root. Each keeps the child's Z-order index and the
  // group's global origin, so At() need not climb the chain for every cell. A chain is valid only
  // while order and positions stay unchanged.
  explicit ClipChain(const TView* view) {
    const TView* child = view;
    for (const TGroup* g = view->Owner; g != nullptr; child = g, g = g->Owner)
      levels_.push_back({g, g->IndexOf(child), g->MakeGlobal(TPoint{0, 0})});
  }

  CellSight At(TPoint global) const {
    bool shadowed = false;
    for (const Level& level : levels_) {
      const TPoint local = global - level.origin;
      if (!level.group->Clip.Contains(local) || !level.group->GetExtent().Contains(local))
        return CellSight::Hidden;
      const auto& views = level.group->SubViews();
      // Views are stored bottom to top, so only those after the child can cover it.
      for (std::size_t i = std::size_t(level.index) + 1; i < views.size(); ++i) {
        const TView* above = views[i];
        if (!(above->State & sfVisible)) continue;
        const TRect b = above->GetBounds();
        if (b.Contains(local)) return CellSight::Hidden;
        // A shadow is only remembered, since a view further up, or one in an outer owner, may
        // still hide the cell completely.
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

// --- Drawing ----------------------------------------------------------------------------

void TView::Draw() {
  TDrawBuffer b;
  // Only the low byte of GetColor() is an attribute here; the high byte is for a second colour.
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
  // Only a group has a Buffer. A view whose chain ends in a plain view gets nullptr, and its
  // writes are then dropped.
  const auto* root = dynamic_cast<const TGroup*>(v);
  return root != nullptr ? root->Buffer : nullptr;
}

bool TView::Exposed() const {
  if (Size.X <= 0 || Size.Y <= 0) return false;
  for (const TView* v = this; v != nullptr; v = v->Owner)
    if (!(v->State & sfVisible)) return false;
  return RootBuffer() != nullptr;
}

void TView::Show() {
  // The check avoids a needless redraw and a reset of the owner's current view when nothing
  // changes.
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
  // Clipping on the left must also skip source cells: with x = -3 and w = 10, drawing starts at
  // column 0 with cells[3], through the index cx - x below.
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + w, Size.X);
  if (x0 >= x1 || !Exposed()) return;
  VideoBuffer* screen = RootBuffer();
  const ClipChain chain(this);
  const TPoint origin = MakeGlobal(TPoint{0, 0});
  for (int cx = x0; cx < x1; ++cx) {
    const TPoint g{origin.X + cx, origin.Y + y};
    // A view may reach beyond the screen, so the position is checked before the buffer is indexed.
    if (!VideoBuffer::Contains(g.X, g.Y)) continue;
    const CellSight sight = chain.At(g);
    if (sight == CellSight::Hidden) continue;
    // The cell is copied so that a shadow changes the attribute on the screen only, not in the
    // caller's buffer. The character stays readable.
    Cell c = cells[cx - x];
    if (sight == CellSight::Shadowed) c.attr = ShadowAttr;
    screen->at(g.X, g.Y) = c;
  }
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
  // Rows lie one after another in the buffer; the loop stops before the first row that would run
  // past its end, so later rows are not drawn.
  for (int i = 0; i < h && (i + 1) * w <= TDrawBuffer::kMaxWidth; ++i)
    WriteCells(x, y + i, w, buf.data() + i * w);
}

void TView::WriteBuf(int x, int y, int w, int h, const Cell* cells) {
  // A bare pointer carries no length, so the caller must supply at least w * h cells.
  for (int i = 0; i < h; ++i) WriteCells(x, y + i, w, cells + i * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  // Every row reads the same cells, so limiting the width alone keeps the reads inside the buffer.
  w = std::min(w, TDrawBuffer::kMaxWidth);
  for (int i = 0; i < h; ++i) WriteCells(x, y + i, w, buf.data());
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  const uint8_t attr = MapColor(color);
  std::vector<Cell> cells;
  cells.reserve(str.size());
  // Each byte becomes one cell; '~' has no special meaning here.
  for (char c : str) cells.push_back(Cell{uint8_t(c), attr});
  WriteCells(x, y, int(cells.size()), cells.data());
}

void TView::WriteChar(int x, int y, uint8_t c, uint8_t color, int count) {
  // A negative count would turn into a huge size in the conversion below.
  if (count <= 0) return;
  const std::vector<Cell> cells(std::size_t(count), Cell{c, MapColor(color)});
  WriteCells(x, y, count, cells.data());
}

// --- Colours ----------------------------------------------------------------------------

TPalette TView::GetPalette() const {
  return TPalette();
}

uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return ErrorAttr;
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    const TPalette p = v->GetPalette();
    // A view without a palette passes the index on unchanged to its owner.
    if (p.Empty()) continue;
    if (color > p.Size()) return ErrorAttr;
    // The result is an index into the next palette up, and after the last palette an attribute.
    // With the status line's palette 2 3 4 5 6 7, colour 3 becomes 4, which the program's palette
    // then maps; colour 7 is past its six entries and gives ErrorAttr.
    color = p[color];
    if (color == 0) return ErrorAttr;
  }
  return color;
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(uint8_t(color & 0xFF));
  // An absent high byte must stay 0; MapColor(0) would put ErrorAttr there.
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
  // An unfocused view must not touch the single hardware cursor, which belongs to the focused one.
  if (State & sfFocused) ResetCursor();
}

void TView::ResetCursor() {
  VideoBuffer* screen = RootBuffer();
  if (screen == nullptr) return;
  // The type needs its namespace because the member Cursor hides its name inside TView.
  wex::Cursor& hw = screen->cursor();
  constexpr uint16_t kNeeded = sfVisible | sfCursorVis | sfFocused;
  if ((State & kNeeded) == kNeeded && Exposed() && GetExtent().Contains(Cursor)) {
    const TPoint g = MakeGlobal(Cursor);
    // A cell under a shadow still shows the cursor; only a covered or clipped one hides it.
    if (VideoBuffer::Contains(g.X, g.Y) && ClipChain(this).At(g) != CellSight::Hidden) {
      hw.x = g.X;
      hw.y = g.Y;
      hw.visible = true;
      hw.block = (State & sfCursorIns) != 0;
      return;
    }
  }
  // Any failed condition ends here, so a cursor that was shown before does not stay behind.
  hw.visible = false;
}

}  // namespace wex
