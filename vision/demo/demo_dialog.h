#pragma once
// The dialog of the demonstration program: a name with its label and history, two check
// boxes, three radio buttons, and OK (the default button) and Cancel.
#include <cstdint>
#include <string>

#include "vision/dialog.h"

namespace wex {
class TCheckBoxes;
class TInputLine;
class TRadioButtons;
}  // namespace wex

namespace wex::demo {

// What the dialog edits.
struct DemoSettings {
  std::string name;
  uint16_t options = 0;  // bit 0 "Save settings", bit 1 "Verbose"
  uint16_t colour = 0;   // 0 red, 1 green, 2 blue
};

class TDemoDialog : public TDialog {
 public:
  TDemoDialog();
  void Load(const DemoSettings& s);
  DemoSettings Store() const;

 private:
  TInputLine* name_;
  TCheckBoxes* options_;
  TRadioButtons* colour_;
};

// The settings as the message box after OK shows them.
std::string DescribeSettings(const DemoSettings& s);

}  // namespace wex::demo
