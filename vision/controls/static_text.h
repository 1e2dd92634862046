#pragma once
// TStaticText: a text that fills its rectangle (line breaks at character 13, centring with
// character 3, word wrap; see static_text_layout.h) in the static-text colour.
#include <string>

#include "vision/view.h"

namespace wex {

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string text);

  void Draw() override;
  TPalette GetPalette() const override;  // 6
  // The text to show; derived views may compute it.
  virtual void GetText(std::string& s);

  std::string Text;
};

}  // namespace wex
