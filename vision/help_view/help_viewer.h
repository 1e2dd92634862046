#pragma once
// THelpViewer: the scrolling view of a help topic inside the help window. The topic is
// wrapped to the view's width (again whenever that changes) and drawn in the text colour,
// each cross reference recoloured as a reference, the selected one as the selected
// reference; byte 0xFF (a blank inside a reference) shows as a blank. The view scrolls over
// the topic's lines and 78 columns with its two scroll bars.
//
// Keys: Tab and Shift+Tab select the next and the previous reference (wrapping around) and
// scroll it into view; Enter shows the selected reference's topic; Esc ends the modal help
// window with cmClose (posts cmClose when the window is not modal). Other keys are left to
// the scroll bars. Mouse: a click on a reference selects it, a double click follows it; the
// wheel scrolls the lines as it does over the vertical scroll bar.
#include <cstdint>
#include <memory>

#include "vision/help/help_file.h"
#include "vision/help/help_wrap.h"
#include "vision/view.h"

namespace wex {

class TScrollBar;

class THelpViewer : public TView {
 public:
  // The scroll bars are views of the same owner (not owned); either may be nullptr.
  THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              std::unique_ptr<THelpFile> file, uint16_t context);

  void Draw() override;
  TPalette GetPalette() const override;  // text, cross reference, selected cross reference
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;

  // Shows the topic of `context` from its top, its first reference selected.
  void SwitchToTopic(uint16_t context);
  // Scrolls so that column x and line y (0-based) are at the top left.
  void ScrollTo(int x, int y);
  // The size of what the view scrolls over; the scroll bars' ranges follow it.
  void SetLimit(int x, int y);

  const THelpTopic& Topic() const { return topic_; }
  const THelpLayout& Layout() const { return layout_; }

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  TPoint Delta;  // column and line shown at the top left
  TPoint Limit;
  int Selected = 1;  // the selected cross reference, 1-based

  static constexpr int kHorizontalLimit = 78;

 private:
  void LayOut();
  void MakeSelectVisible();
  // The reference (1-based) under a point of the topic, 0 when there is none.
  int RefAt(TPoint topicPoint) const;

  std::unique_ptr<THelpFile> file_;
  THelpTopic topic_;
  THelpLayout layout_;
};

}  // namespace wex
