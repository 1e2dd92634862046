#pragma once
// A file name line of the settings window. A name longer than the line holds (one from the
// command line) is shown as its first MaxLen characters and kept whole: as long as the line
// still holds exactly what it was given, the name is the whole one, so that a run never
// acts on the cut name; once the text is changed, the name is the text.
#include <string>

#include "vision/controls/input_line.h"

namespace wex {

class TNameInputLine : public TInputLine {
 public:
  using TInputLine::TInputLine;

  // Fills the line with `name`, as much of it as fits.
  void SetName(const std::string& name);
  // The name the line stands for.
  std::string Name() const;

 private:
  std::string whole_;  // the name given, when it did not fit
};

}  // namespace wex
