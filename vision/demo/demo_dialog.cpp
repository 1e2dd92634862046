/*
 * Lays out the dialog's controls and moves DemoSettings in and out of them. The constructor keeps
 * plain pointers to the three controls that hold data; Load fills them before the dialog runs and
 * Store reads them afterwards. DescribeSettings works on the settings alone and needs no dialog.
 */
#include "vision/demo/demo_dialog.h"

#include "vision/controls/button.h"
#include "vision/controls/check_boxes.h"
#include "vision/controls/history.h"
#include "vision/controls/input_line.h"
#include "vision/controls/label.h"
#include "vision/controls/radio_buttons.h"
#include "vision/demo/demo_commands.h"

namespace wex::demo {

TDemoDialog::TDemoDialog() : TDialog(TRect(0, 0, 52, 16), "Demo") {
  Options |= ofCentered;
  name_ = new TInputLine(TRect(3, 3, 33, 4), 40);
  Insert(name_);
  // The history and the label are given name_, so the input line has to be created before them.
  Insert(new THistory(TRect(33, 3, 36, 4), name_, kNameHistory));
  Insert(new TLabel(TRect(2, 2, 12, 3), "~N~ame", name_));
  options_ = new TCheckBoxes(TRect(3, 7, 24, 9), {"~S~ave settings", "~V~erbose"});
  Insert(options_);
  Insert(new TLabel(TRect(2, 6, 14, 7), "~O~ptions", options_));
  colour_ = new TRadioButtons(TRect(27, 7, 45, 10), {"~R~ed", "~G~reen", "Bl~u~e"});
  Insert(colour_);
  Insert(new TLabel(TRect(26, 6, 36, 7), "~C~olour", colour_));
  Insert(new TButton(TRect(13, 12, 23, 14), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(27, 12, 37, 14), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
}

void TDemoDialog::Load(const DemoSettings& s) {
  name_->Data = s.name;
  name_->SelectAll(true);
  options_->Value = s.options;
  colour_->Value = s.colour;
  // Value is assigned directly here, without SetData, so the current item must be moved to the
  // chosen one by hand.
  colour_->Sel = s.colour;
  // Assigning the fields does not repaint anything by itself.
  DrawView();
}

DemoSettings TDemoDialog::Store() const {
  return DemoSettings{name_->Data, uint16_t(options_->Value), uint16_t(colour_->Value)};
}

// Lines are parted by character 13, as the message box expects. Name "Ann", options 2 and colour 1
// give the lines "Name: Ann", "Save settings: no, verbose: yes" and "Colour: green".
std::string DescribeSettings(const DemoSettings& s) {
  static const char* const kColours[] = {"red", "green", "blue"};
  std::string text = "Name: " + s.name + "\r";
  text += "Save settings: ";
  text += (s.options & 1) ? "yes" : "no";
  text += ", verbose: ";
  text += (s.options & 2) ? "yes" : "no";
  text += "\rColour: ";
  // An index past the table is shown as red.
  text += kColours[s.colour < 3 ? s.colour : 0];
  return text;
}

}  // namespace wex::demo
