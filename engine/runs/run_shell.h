#pragma once
// What the encode, decode and erase runs need of the shell that hosts them: its questions
// and messages, its progress windows, the screen cells of the progress bar, the keyboard,
// and the end of the program on an input/output failure. The full-screen edition
// implements it with its windows; tests implement it with a script.
//
// The runs choose every text, option and rectangle themselves; the shell only shows them.
#include <cstdint>
#include <string>

namespace wex {

struct IoFailure;

// A rectangle in desktop coordinates (the desktop's first line is the screen's second):
// left, top, right, bottom, with right and bottom exclusive.
struct RunRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const RunRect&, const RunRect&) = default;
};

// The windows a run shows while it works: the three progress windows, and the one that says
// that the key of a sealed container is being derived.
enum class ProgressWindow { kEncoding, kDecoding, kErasing, kKeyDerivation };

class RunShell {
 public:
  // Message box options: one kind, plus any of the buttons.
  static constexpr uint16_t mfWarning = 0x0000;
  static constexpr uint16_t mfError = 0x0001;
  static constexpr uint16_t mfInformation = 0x0002;
  static constexpr uint16_t mfConfirmation = 0x0003;
  static constexpr uint16_t mfYesButton = 0x0100;
  static constexpr uint16_t mfNoButton = 0x0200;
  static constexpr uint16_t mfOKButton = 0x0400;
  static constexpr uint16_t mfCancelButton = 0x0800;
  // The No button has the focus, so that Enter answers No.
  static constexpr uint16_t mfFocusNo = 0x0040;

  // The commands a question or a box ends with.
  static constexpr uint16_t cmOK = 10;
  static constexpr uint16_t cmCancel = 11;
  static constexpr uint16_t cmYes = 12;
  static constexpr uint16_t cmNo = 13;

  // The progress bar's cells: a blank in white on blue (a full block where the terminal
  // shows no colours).
  static constexpr uint8_t kBarAttribute = 0x1F;

  virtual ~RunShell() = default;

  // The overwrite question for an existing file: cmOK to overwrite, cmCancel to abort.
  virtual uint16_t ConfirmOverwrite(const std::string& name) = 0;
  // 1 when both names denote the same file (after the shell's own message), else 0.
  virtual int CheckDistinctFiles(const std::string& source, const std::string& destination) = 0;
  // Tells the user that the file cannot be opened and why (`error`, the system's error
  // number; 0 when there is no reason to tell); returns when the message is closed.
  virtual void ReportOpenError(const std::string& name, int error) = 0;

  // A modal message box of the standard size, centred on the desktop; character 13 in the
  // text starts a new line. Returns the command of the button that closed it (cmCancel
  // for Esc and the close icon).
  virtual uint16_t MessageBox(const std::string& text, uint16_t options) = 0;
  // The same in the given rectangle.
  virtual uint16_t MessageBoxRect(const RunRect& bounds, const std::string& text,
                                  uint16_t options) = 0;

  // Inserts a progress window into the desktop and draws it (shown on the terminal at
  // once); removes it again.
  virtual void InsertProgressWindow(ProgressWindow window) = 0;
  virtual void DeleteProgressWindow(ProgressWindow window) = 0;

  // Writes `count` bar cells (blanks in kBarAttribute) straight onto the text screen from
  // `column` on, row `row` (both counted from 1), and makes them visible. A count of 0
  // writes nothing.
  virtual void PutBarCells(int column, int row, int count) = 0;

  // The keyboard as the runs read it while they work: KeyPressed looks without waiting;
  // ReadKey returns one character (a function key gives 0 and then its scan code).
  virtual bool KeyPressed() = 0;
  virtual uint8_t ReadKey() = 0;

  // A note of a batch run where the interactive run shows a box that waits for the user:
  // a shell without a screen writes it as a line; the windowed batch leaves it out.
  virtual void BatchNote(const std::string& /*text*/) {}

  // Blanks the copy of the password that the shell's password re-entry keeps.
  virtual void BlankPasswordEntry() = 0;

  // Ends the program after an input/output failure on an open file: restores the
  // terminal, writes the failure's line to standard error and exits with its code. Does
  // not return.
  virtual void FatalIoError(const IoFailure& failure) = 0;
};

}  // namespace wex
