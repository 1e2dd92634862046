#pragma once
// TView: a rectangle of the screen that draws itself and handles events. A view draws into
// the VideoBuffer of the root group of its owner chain; every write is clipped to the view,
// to each owner's clip rectangle and to the views above it in each owner's Z-order, and
// cells under the shadow of a view above take the shadow attribute.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vision/command_set.h"
#include "vision/commands.h"
#include "vision/draw_buffer.h"
#include "vision/event.h"
#include "vision/palette.h"
#include "vision/rect.h"
#include "vision/views_constants.h"

namespace wex {

class TGroup;
class VideoBuffer;

class TView {
 public:
  explicit TView(const TRect& bounds);
  // Takes the view out of its owner first (which redraws what it covered).
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // --- Geometry -------------------------------------------------------------------------
  TRect GetBounds() const;    // in the owner's coordinates
  TRect GetExtent() const;    // (0, 0, Size.X, Size.Y)
  TRect GetClipRect() const;  // the part of the extent inside the owner's clip rectangle
  // Screen position of a local point and back.
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint globalMouse) const;
  // True when the view is visible and the event's mouse position lies inside it.
  bool ContainsMouse(const TEvent& event) const;
  // Moves and sizes the view (limited by SizeLimits) and redraws what changed.
  void Locate(TRect& bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  // Sets the bounds without drawing.
  void SetBounds(const TRect& bounds);
  // Sets the bounds and redraws; a group also adjusts its subviews by their grow modes.
  virtual void ChangeBounds(const TRect& bounds);
  // The new bounds of this view when the owner's size changes by delta (grow modes).
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Moves (dmDragMove) or sizes (dmDragGrow) the view with the mouse while the button is
  // held, starting from a mouse-down event; limits is in the owner's coordinates.
  void DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);

  // --- Drawing --------------------------------------------------------------------------
  virtual void Draw();
  // Draws the view if it is exposed, and places the hardware cursor if it is focused.
  void DrawView();
  // True when the view and all its owners are visible and the root group has a screen.
  bool Exposed() const;
  void Show();
  void Hide();
  // Writes cells: a block of w x h cells taken row by row from buf (w per row), the same
  // line h times, a text, or a repeated character. Colours given as palette indices of
  // this view are mapped through GetColor.
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
  void WriteBuf(int x, int y, int w, int h, const Cell* cells);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
  void WriteStr(int x, int y, std::string_view str, uint8_t color);
  void WriteChar(int x, int y, uint8_t c, uint8_t color, int count);

  // --- Colours --------------------------------------------------------------------------
  virtual TPalette GetPalette() const;
  // Maps a colour index of this view through the palettes of the owner chain to an
  // attribute; 0 or an index outside a palette gives ErrorAttr.
  uint8_t MapColor(uint8_t color) const;
  // Maps the low and the high byte of `color` separately (the high byte only if it is
  // not 0): GetColor(0x0301) gives the attributes of entries 1 and 3.
  uint16_t GetColor(uint16_t color) const;

  // --- Cursor ---------------------------------------------------------------------------
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void BlockCursor();   // overwrite shape
  void NormalCursor();  // insert shape
  // Places the hardware cursor if this view is focused.
  void DrawCursor();
  // Places the hardware cursor from this view's cursor state: shown only where the view is
  // focused, its cursor visible, inside the view and not covered by another view.
  void ResetCursor();

  // --- State and focus ------------------------------------------------------------------
  bool GetState(uint16_t state) const { return (State & state) == state; }
  virtual void SetState(uint16_t state, bool enable);
  // Makes the view its owner's current view (and the top view, for ofTopSelect).
  void Select();
  // Selects the view and every owner up the chain, if the current views allow it.
  bool Focus();
  void MakeFirst();
  // Puts the view directly in front of target in the Z-order (nullptr: to the bottom).
  void PutInFrontOf(TView* target);
  // The views below and above this one in the owner's Z-order (nullptr at the ends).
  TView* NextView() const;
  TView* PrevView() const;
  // The innermost modal view: the one being executed, else the owner chain's modal view.
  TView* TopView();

  // --- Events ---------------------------------------------------------------------------
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  // Events of the mask or evMouseUp; false when it was evMouseUp.
  bool MouseEvent(TEvent& event, uint16_t mask);
  // Waits for a key-down event.
  void KeyEvent(TEvent& event);
  bool EventAvail();
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  virtual bool Valid(uint16_t command);
  virtual uint16_t GetHelpCtx();

  // --- Data -----------------------------------------------------------------------------
  virtual std::size_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);

  virtual void Awaken() {}

  // --- Commands (shared by all views) ---------------------------------------------------
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  // All commands enabled except the window commands cmZoom, cmClose, cmResize, cmNext,
  // cmPrev (they follow the selected window), and no change pending.
  static void ResetCommands();

  TGroup* Owner = nullptr;
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  // The commands currently enabled, and whether they changed since the last idle pass
  // (which then broadcasts cmCommandSetChanged).
  static inline TCommandSet CurCommandSet = TCommandSet::All();
  static inline bool CommandSetChanged = false;
  // The view being executed by ExecView, if any.
  static inline TView* TheTopView = nullptr;
  // Size of the shadow: 2 x 1 in colour, 0 x 0 in monochrome.
  static inline TPoint ShadowSize{2, 1};

 protected:
  // Redraws the owner's views under this view's rectangle (with its shadow when asked).
  void DrawUnderView(bool withShadow);

 private:
  friend class TGroup;
  void WriteCells(int x, int y, int w, const Cell* cells);
  VideoBuffer* RootBuffer() const;
};

// Sends an event to receiver's HandleEvent; returns the InfoPtr of the event when a view
// handled (cleared) it, else nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

}  // namespace wex
