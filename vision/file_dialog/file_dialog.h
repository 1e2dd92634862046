#pragma once
// TFileDialog: the standard dialog for choosing a file, 49 x 19 and centred. From the top:
// the name line with its label and history icon, the two-column file list with its label
// and scroll bar, the buttons down the right side (those the options ask for, the first of
// them the default, then Cancel, then Help if asked for), and the info pane at the bottom.
//
// Ending the dialog with cmFileOpen (the Open and OK buttons, or Enter), cmOK (a double
// click in the list) or cmFileReplace checks the name first (Valid):
// - a name with "*" or "?" changes the directory and the wildcard to its parts, reads the
//   list again and selects it; the dialog stays open;
// - the name of a directory changes into it in the same way;
// - a file name closes the dialog. A name without an extension that does not exist takes
//   the wildcard's extension (its "*" and "?" removed). The chosen path is the full path,
//   or, when that is longer than the result may be, the path relative to the current
//   directory if that is shorter and fits; a path that does not fit either way is refused
//   with a message, since cutting it would name another file.
// Names are taken relative to the dialog's directory; "/" separates.
#include <cstdint>
#include <string>
#include <string_view>

#include "vision/dialog.h"

namespace wex {

class TFileInputLine;
class TFileList;
class TFileInfoPane;

class TFileDialog : public TDialog {
 public:
  // `wildCard` may carry a directory part ("docs/*.txt"); without one the dialog lists the
  // current directory. `inputName` is the label of the name line ("~N~ame").
  TFileDialog(std::string_view wildCard, std::string title, std::string inputName, uint16_t options,
              uint8_t historyId, int maxResultLen = kDefaultResultLen);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  // The result travels as MaxResultLen + 1 bytes: the chosen path and a terminating 0. SetData
  // puts a name into the name line; a wildcard or a directory name is listed at once.
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The path the dialog was closed with (empty before).
  const std::string& GetFileName() const { return result_; }
  // Lists Directory with WildCard again.
  void ReadDirectory();

  std::string Directory;  // absolute, with its trailing "/"
  std::string WildCard;   // a name without "/"
  int MaxResultLen;
  TFileInputLine* FileName = nullptr;  // the views are owned as subviews
  TFileList* FileList = nullptr;
  TFileInfoPane* InfoPane = nullptr;

  static constexpr int kDefaultResultLen = 79;
  // The name line takes names as long as Linux paths commonly are.
  static constexpr int kNameLineMaxLen = 255;
  static constexpr const char* kInvalidFileName = "Invalid file name.";
  static constexpr const char* kInvalidDirectory = "Invalid drive or directory.";
  static constexpr const char* kPathTooLong = "Path too long for this field.";

 private:
  // Changes into `directory` (absolute) with `wildCard` if it can be listed, else tells
  // the user; false in both cases, since the dialog stays open.
  bool ChangeDirectory(const std::string& directory, std::string wildCard, bool selectList);
  std::string result_;
};

}  // namespace wex
