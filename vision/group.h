#pragma once
// TGroup: a view made of subviews. It owns the subviews inserted into it (they are destroyed
// with it unless taken out first with Delete/Remove), keeps their Z-order (the most recently
// inserted on top), routes events (mouse to the view under it, keys and commands to the
// pre-process views, the current view and the post-process views, broadcasts to all), moves
// the focus over its selectable views in insertion order, and runs a view modally.
// A group whose Buffer is set is a root: it and its subviews draw into that screen.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/screen/video_buffer.h"
#include "vision/view.h"

namespace wex {

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Inserts p on top of the Z-order and takes ownership; draws it at once if the group is
  // on screen. A selectable view becomes the current view.
  void Insert(TView* p);
  // Inserts p directly in front of target (nullptr: at the bottom).
  void InsertBefore(TView* p, TView* target);
  // Takes p out of the group without destroying it (the caller owns it again) and redraws
  // what it covered.
  void Delete(TView* p);
  void Remove(TView* p) { Delete(p); }

  // Runs p modally (inserting it for the time being if it has no owner) and returns the
  // command that ended it. Where ModalDeselectsCurrent(p) holds, the view that was current
  // and every other view still selected (under a menu box run modally before) are deselected
  // for the time being (a window turns passive) and selected again after.
  uint16_t ExecView(TView* p);
  virtual bool ModalDeselectsCurrent(const TView*) const { return false; }
  // The modal loop: events until EndModal is called with a command the group finds Valid.
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;

  // Subviews from the bottom to the top of the Z-order; unless views were moved in the
  // Z-order this is the insertion order.
  const std::vector<TView*>& SubViews() const { return views_; }
  TView* First() const { return views_.empty() ? nullptr : views_.back(); }  // top
  TView* Last() const { return views_.empty() ? nullptr : views_.front(); }  // bottom
  int IndexOf(const TView* p) const;
  // Calls f on each subview from the top to the bottom.
  void ForEach(const std::function<void(TView*)>& f);
  // The first subview from the top for which f is true.
  TView* FirstThat(const std::function<bool(TView*)>& f);
  // The topmost subview with all the given state and option bits.
  TView* FirstMatch(uint16_t state, uint16_t options);

  // The next view after Current that can take the focus (visible, selectable, enabled);
  // forwards = false goes in insertion order (Tab), true against it (Shift+Tab).
  TView* FindNext(bool forwards);
  bool FocusNext(bool forwards);
  void SelectNext(bool forwards);
  void SetCurrent(TView* p, TSelectMode mode);
  // Makes the topmost visible selectable view current.
  void ResetCurrent();

  void Draw() override;
  void Redraw() { DrawView(); }
  // Redraws the subviews inside r (in this group's coordinates) only.
  void DrawArea(const TRect& r);

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  uint16_t GetHelpCtx() override;
  bool Valid(uint16_t command) override;
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Awaken() override;
  virtual void EventError(TEvent& event);
  void Lock() { ++lockFlag_; }
  void Unlock() {
    if (lockFlag_ > 0) --lockFlag_;
  }

  TView* Current = nullptr;
  TPhase Phase = phFocused;
  uint16_t EndState = 0;
  // The screen of a root group (nullptr for a group inside another).
  VideoBuffer* Buffer = nullptr;
  // Writes of the subviews are limited to this rectangle (local coordinates).
  TRect Clip;

 private:
  friend class TView;
  void DeliverTo(TView* p, TEvent& event);
  std::vector<TView*> views_;
  int lockFlag_ = 0;
};

}  // namespace wex
