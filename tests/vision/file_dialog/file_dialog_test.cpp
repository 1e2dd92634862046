// The file dialog on screen: its look, the list of a fixture directory, the keys and the
// mouse in the list, changing the wildcard and the directory, the info pane, the path it
// returns (whole, relative when that is needed to fit, or refused), and Cancel.
#include "vision/file_dialog/file_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "tests/vision/file_dialog/screen_rig.h"
#include "vision/controls/history_list.h"
#include "vision/controls/input_line.h"
#include "vision/desktop.h"
#include "vision/file_dialog/file_dialog_commands.h"
#include "vision/file_dialog/file_info_pane.h"
#include "vision/file_dialog/file_input_line.h"
#include "vision/file_dialog/file_list.h"
#include "vision/file_dialog/run_file_dialog.h"

namespace wex::test {
namespace {

// Where the dialog and its parts are on the 80 x 25 screen: the 49 x 19 dialog centred in
// the desktop (rows 1 to 23) stands at column 15, row 3.
constexpr TRect kDialog(15, 3, 64, 22);
constexpr TRect kNameLine(18, 6, 46, 7);
constexpr TRect kList(18, 9, 49, 17);
constexpr TRect kInfoPane(16, 19, 63, 21);
constexpr TRect kMessageBox(20, 8, 60, 17);

// Sets a file's modification time to a moment of the local clock.
void SetLocalTime(const std::filesystem::path& p, int year, int month, int day, int hour,
                  int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&t));
  std::filesystem::last_write_time(p, std::chrono::file_clock::from_sys(sys));
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The current directory changed for the time of a test.
class CurrentDirectoryScope {
 public:
  explicit CurrentDirectoryScope(const std::filesystem::path& p)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(p);
  }
  ~CurrentDirectoryScope() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogTest() {
    for (const char* name :
         {"delta.Txt", "epsilon.txt", "eta.txt", "zeta.TXT", "gamma.doc", "notes", ".hidden.txt"})
      dir.File(name);
    dir.File("Alpha.TXT", 5);
    dir.File("beta.txt", 1234);
    dir.Dir("Archive");
    dir.Dir("sub/deeper");
    dir.Dir(".git");
    dir.File("sub/inner.txt", 77);
    SetLocalTime(dir.path() / "Alpha.TXT", 2021, 3, 7, 15, 5);
    SetLocalTime(dir.path() / "sub", 2019, 11, 30, 9, 41);
  }

  // A dialog on the fixture directory, as the program's file chooser makes it.
  std::unique_ptr<TFileDialog> NewDialog(int maxLen = 79, const std::string& wildcard = "*.txt") {
    return std::make_unique<TFileDialog>(dir.str() + "/" + wildcard, "Choose file", "~n~ame",
                                         fdOKButton, 100, maxLen);
  }
  uint16_t Exec(TFileDialog& d) { return DeskTop->ExecView(&d); }

  void Keys(std::initializer_list<KeyInput> keys) {
    for (KeyInput k : keys) rig.backend.Push(k);
  }
  void Text(std::string_view s) { rig.backend.PushText(s); }
  void Click(int x, int y, bool twice = false) {
    rig.backend.PushMouse(InputKind::MouseDown, x, y, kLeftButton);
    rig.backend.PushMouse(InputKind::MouseUp, x, y, 0);
    if (twice) {
      rig.backend.PushMouse(InputKind::MouseDown, x, y, kLeftButton, true);
      rig.backend.PushMouse(InputKind::MouseUp, x, y, 0);
    }
  }
  // The screen cell of list item `item` (two columns of 8 rows).
  static TPoint ItemCell(int item) {
    return TPoint{kList.A.X + 2 + (item / 8) * 16, kList.A.Y + item % 8};
  }

  std::string NameLine() {
    return Trimmed(RowText(rig.screen, kNameLine.A.Y, kNameLine.A.X + 1, kNameLine.B.X));
  }
  std::string InfoLine(int n) {
    return Trimmed(RowText(rig.screen, kInfoPane.A.Y + n, kInfoPane.A.X, kInfoPane.B.X));
  }
  Rows ListRows() {
    Rows rows = TextRows(rig.screen, kList);
    for (std::string& r : rows) r = Trimmed(r);
    return rows;
  }

  TempDir dir;
  ScreenRig rig;
};

// A list row as it shows (trailing blanks dropped): the first column's 16 cells, the text one
// cell in and the divider in the last, then the second column's text.
std::string ListRow(const std::string& first, const std::string& second = "") {
  std::string row = " " + first;
  row.resize(15, ' ');
  row += "│";
  if (!second.empty()) row += " " + second;
  return row;
}

// The rows of a list with these entries, all in its first column.
Rows OneColumn(std::vector<std::string> texts) {
  texts.resize(8);
  Rows rows;
  for (const std::string& t : texts) rows.push_back(ListRow(t));
  return rows;
}

const Rows kFixtureList = {
    ListRow("Alpha.TXT", "../"), ListRow("beta.txt"), ListRow("delta.Txt"), ListRow("epsilon.txt"),
    ListRow("eta.txt"),          ListRow("zeta.TXT"), ListRow("Archive/"),  ListRow("sub/"),
};

// The attributes of the gray dialog on the desktop, colour mode.
const std::map<uint8_t, char> kDialogLegend = {
    {0x7F, 'F'},  // active frame and interior, label lit by its focused line
    {0x7A, 'i'},  // close icon
    {0x70, 'p'},  // label, button shadows
    {0x7E, 'k'},  // label shortcut
    {0x1F, 'n'},  // name line
    {0x2F, 'S'},  // name line selection
    {0x72, 'h'},  // history icon sides
    {0x20, 'a'},  // history arrow, normal button
    {0x2B, 'd'},  // default button
    {0x2E, 'e'},  // button shortcut
    {0x30, 'c'},  // list
    {0x3E, 'y'},  // list's focused item while the list is not focused
    {0x31, 'v'},  // list divider
    {0x13, 'b'},  // scroll bar, info pane
    {0x08, 's'},  // shadow
    {0x71, 'B'},  // desktop
};

TEST_F(FileDialogTest, DrawsTheDialogWithTheDirectoryListed) {
  auto d = NewDialog();
  Rows text, attrs;
  rig.Look([&] {
    text = TextRows(rig.screen, kDialog);
    attrs = AttrRows(rig.screen, TRect(kDialog.A.X, kDialog.A.Y, kDialog.B.X + 2, kDialog.B.Y + 1),
                     kDialogLegend);
  });
  Keys({keys::Esc});
  EXPECT_EQ(Exec(*d), cmCancel);

  std::string path = " " + dir.str() + "/*.txt";
  path.resize(47, ' ');
  EXPECT_EQ(text, (Rows{
                      "╔═[■]═════════════ Choose file ═════════════════╗",
                      "║                                               ║",
                      "║  name                                         ║",
                      "║   *.txt                      ▐↓▌     OK    ▄  ║",
                      "║                                    ▀▀▀▀▀▀▀▀▀  ║",
                      "║  Files                                        ║",
                      "║   Alpha.TXT     │ ../              Cancel  ▄  ║",
                      "║   beta.txt      │                  ▀▀▀▀▀▀▀▀▀  ║",
                      "║   delta.Txt     │                             ║",
                      "║   epsilon.txt   │                             ║",
                      "║   eta.txt       │                             ║",
                      "║   zeta.TXT      │                             ║",
                      "║   Archive/      │                             ║",
                      "║   sub/          │                             ║",
                      "║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►              ║",
                      "║                                               ║",
                      "║" + path + "║",
                      "║ Alpha.TXT            5  Mar  7, 2021  3:05pm  ║",
                      "╚═══════════════════════════════════════════════╝",
                  }));
  EXPECT_EQ(attrs, (Rows{
                       "FFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFBB",
                       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss",
                       "FFFkFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss",
                       "FFFnSSSSSnnnnnnnnnnnnnnnnnnnnnnhahFpddddeddddpFFFss",
                       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFpppppppppppFFFss",
                       "FFpkppppFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss",
                       "FFFyyyyyyyyyyyyyyyvcccccccccccccccFpaaaaaaaaapFFFss",
                       "FFFcccccccccccccccvcccccccccccccccFpppppppppppFFFss",
                       "FFFcccccccccccccccvcccccccccccccccFFFFFFFFFFFFFFFss",
                       "FFFcccccccccccccccvcccccccccccccccFFFFFFFFFFFFFFFss",
                       "FFFcccccccccccccccvcccccccccccccccFFFFFFFFFFFFFFFss",
                       "FFFcccccccccccccccvcccccccccccccccFFFFFFFFFFFFFFFss",
                       "FFFcccccccccccccccvcccccccccccccccFFFFFFFFFFFFFFFss",
                       "FFFcccccccccccccccvcccccccccccccccFFFFFFFFFFFFFFFss",
                       "FFFbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbFFFFFFFFFFFFFFFss",
                       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss",
                       "FbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbFss",
                       "FbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbFss",
                       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss",
                       "BBsssssssssssssssssssssssssssssssssssssssssssssssss",
                   }));
}

TEST_F(FileDialogTest, LongDirectoryNamesKeepTheirSlashAndLongFileNamesShowTheyWereCut) {
  const std::string longDir = "a-directory-name-of-forty-characters-abc";
  ASSERT_EQ(longDir.size(), 40u);
  dir.Dir(longDir);
  dir.File("a-long-file-name-that-is-cut.txt");
  auto d = NewDialog();
  Rows rows;
  rig.Look([&] { rows = ListRows(); });
  Keys({keys::Esc});
  Exec(*d);
  // Seven files first, then the directories, then "../": the long directory's entry is
  // the eighth, the first column's last row.
  EXPECT_EQ(rows[0], " a-long-file-n►│ Archive/");
  EXPECT_EQ(rows[6], ListRow("zeta.TXT"));
  EXPECT_EQ(rows[7], ListRow("a-directory-n/"));
}

TEST_F(FileDialogTest, TabGoesFromTheNameLineToTheListAndTheButtons) {
  auto d = NewDialog();
  std::vector<std::string> focused;
  auto note = [&] {
    TView* v = d->Current;
    focused.push_back(v == d->FileName   ? "name"
                      : v == d->FileList ? "list"
                      : v != nullptr     ? "button"
                                         : "none");
  };
  rig.Look(note);
  for (int i = 0; i < 4; ++i) {
    Keys({keys::Tab});
    rig.Look(note);
  }
  Keys({keys::ShiftTab});
  rig.Look(note);
  Keys({keys::Alt('f')});
  rig.Look(note);
  Keys({keys::Alt('n')});
  rig.Look(note);
  Keys({keys::Esc});
  Exec(*d);
  EXPECT_EQ(focused, (std::vector<std::string>{"name", "list", "button", "button", "name", "button",
                                               "list", "name"}));
}

TEST_F(FileDialogTest, TheNameLineAndTheInfoPaneFollowTheListFocus) {
  struct Case {
    std::vector<KeyInput> keys;
    const char* name;
    const char* info;
  };
  const Case cases[] = {
      {{}, "Alpha.TXT", " Alpha.TXT            5  Mar  7, 2021  3:05pm"},
      {{keys::Down}, "beta.txt", " beta.txt          1234"},
      {{keys::Right}, "../*.txt", " ..           Directory"},
      {{keys::Right, keys::Left}, "Alpha.TXT", " Alpha.TXT            5"},
      {{keys::Down, keys::Down, keys::Up}, "beta.txt", " beta.txt          1234"},
      {{keys::End}, "../*.txt", " ..           Directory"},
      {{keys::End, keys::Home}, "Alpha.TXT", " Alpha.TXT            5"},
      {{keys::CtrlPgDn}, "../*.txt", " ..           Directory"},
      {{keys::PgDn, keys::CtrlPgUp}, "Alpha.TXT", " Alpha.TXT            5"},
      {{keys::Ctrl('x')}, "beta.txt", " beta.txt          1234"},
      {{keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down},
       "sub/*.txt",
       " sub          Directory  Nov 30, 2019  9:41am"},
  };
  for (const Case& c : cases) {
    auto d = NewDialog();
    std::string name, info;
    Keys({keys::Tab});
    for (KeyInput k : c.keys) rig.backend.Push(k);
    rig.Look([&] {
      name = NameLine();
      info = InfoLine(1);
    });
    Keys({keys::Esc});
    Exec(*d);
    EXPECT_EQ(name, c.name) << c.name;
    EXPECT_EQ(info.substr(0, std::string(c.info).size()), c.info) << c.name;
  }
}

// The list shows two columns of eight: a notch of the wheel over it moves the focus by a
// column, and the name line and the info pane follow as for the keys.
TEST_F(FileDialogTest, TheWheelMovesTheListFocusByAColumn) {
  struct Case {
    std::vector<int> notches;
    const char* name;
  };
  const Case cases[] = {
      {{1}, "../*.txt"},
      {{1, 1}, "../*.txt"},
      {{1, -1}, "Alpha.TXT"},
      {{-1}, "Alpha.TXT"},
  };
  for (const Case& c : cases) {
    auto d = NewDialog();
    std::string name;
    int focused = -1;
    Keys({keys::Tab});
    // Over the list: screen columns 18 to 48, rows 9 to 16.
    for (int notch : c.notches) rig.backend.PushWheel(25, 10, notch);
    rig.Look([&] {
      name = NameLine();
      focused = d->FileList->Focused;
    });
    Keys({keys::Esc});
    Exec(*d);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(focused, std::string(c.name) == "Alpha.TXT" ? 0 : 8) << c.name;
  }
}

TEST_F(FileDialogTest, TypingInTheListSearchesTheNames) {
  struct Case {
    std::vector<KeyInput> keys;
    const char* focused;
  };
  const KeyInput shiftedS{'S', 0, kShiftLeft};
  const Case cases[] = {
      {{keys::Char('e')}, "epsilon.txt"},
      {{keys::Char('E'), keys::Char('T')}, "eta.txt"},
      {{keys::Char('e'), keys::Char('t'), keys::Backspace}, "eta.txt"},  // shortening does not move
      {{keys::Char('e'), keys::Char('t'), keys::Backspace, keys::Char('p')}, "epsilon.txt"},
      {{keys::Char('z')}, "zeta.TXT"},
      {{keys::Char('s')}, "Alpha.TXT"},  // no file starts with s: the focus stays
      {{shiftedS}, "sub/*.txt"},         // Shift at the start searches the directories
      {{keys::Char('b'), keys::Char('.'), keys::Char('t')}, "beta.txt"},
      {{keys::Char('b'), keys::Char('.'), keys::Char('d')}, "beta.txt"},  // no beta.d*
      {{keys::Char('a'), keys::Char('x')}, "Alpha.TXT"},
  };
  for (const Case& c : cases) {
    auto d = NewDialog();
    std::string name;
    Keys({keys::Tab});
    for (KeyInput k : c.keys) rig.backend.Push(k);
    rig.Look([&] { name = NameLine(); });
    Keys({keys::Esc});
    Exec(*d);
    EXPECT_EQ(name, c.focused) << c.focused;
  }
}

TEST_F(FileDialogTest, TypingAWildcardFiltersWithoutRegardToCase) {
  auto d = NewDialog();
  Rows list;
  std::string path;
  bool listFocused = false;
  Text("*.DOC");
  Keys({keys::Enter});
  rig.Look([&] {
    list = ListRows();
    path = InfoLine(0);
    listFocused = d->Current == d->FileList;
  });
  Keys({keys::Esc});
  EXPECT_EQ(Exec(*d), cmCancel);  // changing the wildcard keeps the dialog open
  EXPECT_EQ(list, OneColumn({"gamma.doc", "Archive/", "sub/", "../"}));
  EXPECT_EQ(path, " " + dir.str() + "/*.DOC");
  EXPECT_TRUE(listFocused);
  EXPECT_EQ(d->WildCard, "*.DOC");
}

TEST_F(FileDialogTest, EntersADirectoryByEnterOnItAndLeavesItByItsParentEntry) {
  auto d = NewDialog();
  Rows inside, back;
  std::string insidePath;
  Keys({keys::Tab, keys::Shifted(keys::Char('S')), keys::Enter});
  rig.Look([&] {
    inside = ListRows();
    insidePath = InfoLine(0);
  });
  Keys({keys::CtrlPgDn, keys::Enter});
  rig.Look([&] { back = ListRows(); });
  Keys({keys::Esc});
  Exec(*d);
  EXPECT_EQ(inside, OneColumn({"inner.txt", "deeper/", "../"}));
  EXPECT_EQ(insidePath, " " + dir.str() + "/sub/*.txt");
  EXPECT_EQ(back, kFixtureList);
  EXPECT_EQ(d->Directory, dir.str() + "/");
}

TEST_F(FileDialogTest, EntersADirectoryByTypingItsName) {
  for (const std::string& typed : {std::string("sub"), std::string("sub/"), dir.str() + "/sub",
                                   std::string("./sub/deeper/..")}) {
    auto d = NewDialog();
    Rows inside;
    Text(typed);
    Keys({keys::Enter});
    rig.Look([&] { inside = ListRows(); });
    Keys({keys::Esc});
    Exec(*d);
    EXPECT_EQ(inside, OneColumn({"inner.txt", "deeper/", "../"})) << typed;
    EXPECT_EQ(d->Directory, dir.str() + "/sub/") << typed;
  }
}

TEST_F(FileDialogTest, DoubleClickEntersADirectoryAndChoosesAFile) {
  auto d = NewDialog();
  Rows inside;
  const TPoint sub = ItemCell(7), inner = ItemCell(0);
  Click(sub.X, sub.Y, true);
  rig.Look([&] { inside = ListRows(); });
  Click(inner.X, inner.Y, true);
  EXPECT_EQ(Exec(*d), cmOK);
  EXPECT_EQ(inside, OneColumn({"inner.txt", "deeper/", "../"}));
  EXPECT_EQ(d->GetFileName(), dir.str() + "/sub/inner.txt");
}

TEST_F(FileDialogTest, ReturnsTheFullPathOfTheChosenFile) {
  struct Case {
    std::string typed;
    std::string chosen;  // relative to the fixture directory
  };
  const Case cases[] = {
      {"beta.txt", "beta.txt"},
      {"sub/inner.txt", "sub/inner.txt"},
      {"sub/deeper/../inner.txt", "sub/inner.txt"},
      {dir.str() + "/gamma.doc", "gamma.doc"},
      {"newname", "newname.txt"},  // a new name takes the wildcard's extension
      {"notes", "notes"},          // an existing one is taken as it is
      {"new.c", "new.c"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> chosen;
    Text(c.typed);
    Keys({keys::Enter});
    chosen = RunFileDialog(dir.str() + "/*.txt", "Choose file", "~n~ame", 100, 79);
    EXPECT_EQ(chosen, dir.str() + "/" + c.chosen) << c.typed;
  }
}

TEST_F(FileDialogTest, EnterOnAFileInTheListChoosesIt) {
  Keys({keys::Tab, keys::Down, keys::Enter});
  EXPECT_EQ(RunFileDialog(dir.str() + "/*.txt", "Choose file", "~n~ame", 100, 79),
            dir.str() + "/beta.txt");
  // The OK button recorded the name line in history list 100.
  EXPECT_EQ(HistoryStr(100, 0), "beta.txt");
}

TEST_F(FileDialogTest, TheDataRecordCarriesTheWildcardInAndThePathOut) {
  // As a program runs it with ExecuteDialog: SetData with a wildcard lists it at once,
  // GetData gives the chosen path.
  auto* d = NewDialog(79).release();
  ASSERT_EQ(d->DataSize(), 80u);
  std::string record = "sub/*.txt";
  record.resize(d->DataSize(), '\0');
  Rows list;
  rig.Look([&] { list = ListRows(); });
  Keys({keys::Tab, keys::Enter});
  EXPECT_EQ(Application->ExecuteDialog(d, record.data()), cmFileOpen);
  EXPECT_EQ(list, OneColumn({"inner.txt", "deeper/", "../"}));
  EXPECT_EQ(std::string(record.c_str()), dir.str() + "/sub/inner.txt");
}

TEST_F(FileDialogTest, APathTooLongForTheFieldIsGivenRelativeToTheCurrentDirectory) {
  struct Case {
    std::string cwd;  // relative to the fixture directory
    std::string typed;
    int maxLen;
    std::string chosen;
  };
  const Case cases[] = {
      {".", "sub/inner.txt", 13, "sub/inner.txt"},
      {"sub", "beta.txt", 11, "../beta.txt"},
      {"sub", "sub/inner.txt", 9, "inner.txt"},
      {"sub", "beta.txt", 200, dir.str() + "/beta.txt"},  // the whole path when it fits
  };
  for (const Case& c : cases) {
    CurrentDirectoryScope scope(dir.path() / c.cwd);
    Text(c.typed);
    Keys({keys::Enter});
    EXPECT_EQ(RunFileDialog(dir.str() + "/*.txt", "Choose file", "~n~ame", 100, c.maxLen), c.chosen)
        << c.typed;
  }
}

TEST_F(FileDialogTest, RefusesAPathThatDoesNotFitEitherWay) {
  CurrentDirectoryScope scope(dir.path() / "sub");
  auto d = NewDialog(10);
  Rows box, after;
  Text("beta.txt");  // "../beta.txt" relative is 11 characters, and the full path is longer
  Keys({keys::Enter});
  rig.Look([&] { box = TextRows(rig.screen, kMessageBox); });
  Keys({keys::Enter});  // OK closes the message; the dialog is still there
  rig.Look([&] {
    after = TextRows(rig.screen, TRect(kDialog.A.X, kDialog.A.Y, kDialog.B.X, kDialog.A.Y + 1));
  });
  Keys({keys::Ctrl('y')});
  Text("sub/inner.txt");  // "inner.txt" relative fits
  Keys({keys::Enter});
  EXPECT_EQ(Exec(*d), cmFileOpen);
  EXPECT_EQ(box[0], "╔═[■]═══════════ Error ════════════════╗");
  EXPECT_EQ(box[2], "║  Path too long for this field.       ║");
  EXPECT_EQ(after[0], "╔═[■]═════════════ Choose file ═════════════════╗");
  EXPECT_EQ(d->GetFileName(), "inner.txt");
}

TEST_F(FileDialogTest, ABadDirectoryIsReported) {
  for (const std::string& typed :
       {std::string("none/*.txt"), std::string("none/file.txt"), std::string("notes/x")}) {
    auto d = NewDialog();
    Rows box;
    Text(typed);
    Keys({keys::Enter});
    rig.Look([&] { box = TextRows(rig.screen, kMessageBox); });
    Keys({keys::Enter, keys::Esc});
    EXPECT_EQ(Exec(*d), cmCancel) << typed;
    EXPECT_EQ(box[2], "║  Invalid drive or directory.         ║") << typed;
  }
}

TEST_F(FileDialogTest, CancelReturnsNothing) {
  // Esc, after typing a name.
  Text("beta.txt");
  Keys({keys::Esc});
  EXPECT_EQ(RunFileDialog(dir.str() + "/*.txt", "Choose file", "~n~ame", 100, 79), std::nullopt);
  // A click on Cancel, with a file focused in the list.
  Keys({keys::Tab, keys::Down});
  Click(52, 9);
  EXPECT_EQ(RunFileDialog(dir.str() + "/*.txt", "Choose file", "~n~ame", 100, 79), std::nullopt);
  // The close icon.
  Click(kDialog.A.X + 3, kDialog.A.Y);
  EXPECT_EQ(RunFileDialog(dir.str() + "/*.txt", "Choose file", "~n~ame", 100, 79), std::nullopt);
}

}  // namespace
}  // namespace wex::test
