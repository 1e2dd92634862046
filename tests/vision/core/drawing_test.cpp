// What the core views draw: frames, titles, icons, shadows, the desktop, the menu bar with
// an open box, the status line. Text and attributes are compared apart.
#include <gtest/gtest.h>

#include "tests/vision/core/core_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/frame.h"
#include "vision/menu_box.h"
#include "vision/window.h"

namespace wex::test {
namespace {

using Rows = std::vector<std::string>;

// The characters and attributes of every cell (the cursor is not compared).
bool SameCells(const VideoBuffer& a, const VideoBuffer& b) {
  for (int y = 0; y < VideoBuffer::kRows; ++y)
    for (int x = 0; x < VideoBuffer::kColumns; ++x)
      if (!(a.at(x, y) == b.at(x, y))) return false;
  return true;
}

// An attribute holds the background in its high four bits and the foreground in its low four, so
// 0x7A is light green (10) on light grey (7). AttrRows prints '?' for a value not listed here,
// which makes an unexpected colour show up in the comparison.
const std::map<uint8_t, char> kDialogLegend{
    {0x71, 'b'}, {0x7F, 'F'}, {0x7A, 'i'}, {0x70, 'p'}, {0x08, 's'}};

TEST(DrawingTest, DesktopBackgroundMenuBarAndStatusLineOfAnEmptyProgram) {
  Rig rig;
  TestApp app(rig);
  // Rows 1 to 23 belong to the desktop; row 0 is the menu bar and row 24 the status line. ASSERT
  // stops at the first wrong cell instead of reporting up to 1840 of them.
  for (int y = 1; y <= 23; ++y) {
    for (int x = 0; x < 80; ++x) {
      ASSERT_EQ(rig.screen.at(x, y).ch, 0xB0) << x << "," << y;
      ASSERT_EQ(rig.screen.at(x, y).attr, 0x71) << x << "," << y;
    }
  }
  EXPECT_EQ(rig.screen.RowText(0), std::string(80, ' '));
  EXPECT_EQ(AttrRows(rig.screen, TRect(0, 0, 80, 1), {{0x70, 'n'}})[0], std::string(80, 'n'));
  EXPECT_EQ(rig.screen.RowText(24), " Alt-X Exit " + std::string(68, ' '));
  EXPECT_EQ(AttrRows(rig.screen, TRect(0, 24, 14, 25), {{0x70, 'n'}, {0x74, 'h'}})[0],
            "nhhhhhnnnnnnnn");
}

TEST(DrawingTest, ActiveDialogWithTitleCloseIconAndShadow) {
  Rig rig;
  TestApp app(rig);
  DeskTop->Insert(new TDialog(TRect(2, 1, 22, 6), "Title"));
  // Desktop row 1 is screen row 2, so the dialog covers columns 2 to 21 and rows 2 to 6. The area
  // is larger so that the shadow and the untouched desktop around it are compared too.
  const TRect area(0, 1, 25, 8);
  EXPECT_EQ(TextRows(rig.screen, area), (Rows{
                                            "░░░░░░░░░░░░░░░░░░░░░░░░░",
                                            "░░╔═[■]═ Title ══════╗░░░",
                                            "░░║                  ║░░░",
                                            "░░║                  ║░░░",
                                            "░░║                  ║░░░",
                                            "░░╚══════════════════╝░░░",
                                            "░░░░░░░░░░░░░░░░░░░░░░░░░",
                                        }));
  // The shadow is two columns wide on the right and one row high below, shifted by the same
  // amounts: it starts at row 3 on the right and at column 4 below. It changes attributes and
  // leaves characters alone, which is why the text rows above still show the desktop pattern
  // there.
  EXPECT_EQ(AttrRows(rig.screen, area, kDialogLegend), (Rows{
                                                           "bbbbbbbbbbbbbbbbbbbbbbbbb",
                                                           "bbFFFiFFFFFFFFFFFFFFFFbbb",
                                                           "bbFFFFFFFFFFFFFFFFFFFFssb",
                                                           "bbFFFFFFFFFFFFFFFFFFFFssb",
                                                           "bbFFFFFFFFFFFFFFFFFFFFssb",
                                                           "bbFFFFFFFFFFFFFFFFFFFFssb",
                                                           "bbbbssssssssssssssssssssb",
                                                       }));
}

// The first dialog turns passive merely because another is inserted after it. Its title stays in
// the same columns as when active; the line style, the icon and the colours change, and the inside
// takes the passive colour along with the frame.
TEST(DrawingTest, PassiveDialogHasASingleLineAndNoCloseIcon) {
  Rig rig;
  TestApp app(rig);
  DeskTop->Insert(new TDialog(TRect(2, 1, 22, 6), "Title"));
  DeskTop->Insert(new TDialog(TRect(30, 1, 50, 6), "Other"));  // takes the selection
  const TRect area(2, 2, 22, 7);
  EXPECT_EQ(TextRows(rig.screen, area), (Rows{
                                            "┌───── Title ──────┐",
                                            "│                  │",
                                            "│                  │",
                                            "│                  │",
                                            "└──────────────────┘",
                                        }));
  for (const std::string& row : AttrRows(rig.screen, area, kDialogLegend))
    EXPECT_EQ(row, std::string(20, 'p'));
  EXPECT_EQ(TextRows(rig.screen, TRect(30, 2, 50, 3))[0], "╔═[■]═ Other ══════╗");
}

TEST(DrawingTest, BlueWindowWithNumberZoomIconAndResizeCorner) {
  Rig rig;
  TestApp app(rig);
  auto* window = new TWindow(TRect(0, 0, 24, 6), "Win", 3);
  DeskTop->Insert(window);
  const TRect area(0, 1, 24, 7);
  const std::map<uint8_t, char> legend{{0x1F, 'W'}, {0x1A, 'g'}, {0x17, 'w'}};
  // The title and its two blanks are centred: " Win " is 5 wide in 24, so it starts at column 9.
  // The number stands 7 cells from the right end, at column 17, which leaves room for the zoom
  // icon at 19 to 21.
  EXPECT_EQ(TextRows(rig.screen, area), (Rows{
                                            "╔═[■]════ Win ═══3═[↑]═╗",
                                            "║                      ║",
                                            "║                      ║",
                                            "║                      ║",
                                            "║                      ║",
                                            "╚═════════════════════─┘",
                                        }));
  // Of each icon only the middle character is green, its brackets keep the frame's colour; in the
  // resize corner both cells are green.
  EXPECT_EQ(AttrRows(rig.screen, area, legend), (Rows{
                                                    "WWWgWWWWWWWWWWWWWWWWgWWW",
                                                    "WWWWWWWWWWWWWWWWWWWWWWWW",
                                                    "WWWWWWWWWWWWWWWWWWWWWWWW",
                                                    "WWWWWWWWWWWWWWWWWWWWWWWW",
                                                    "WWWWWWWWWWWWWWWWWWWWWWWW",
                                                    "WWWWWWWWWWWWWWWWWWWWWWgg",
                                                }));
  // A second window takes the selection. The first loses its icons and resize corner but keeps its
  // number, still at column 17.
  DeskTop->Insert(new TWindow(TRect(40, 0, 60, 6), "Two", 4));
  EXPECT_EQ(TextRows(rig.screen, TRect(0, 1, 24, 2))[0], "┌──────── Win ───3─────┐");
  EXPECT_EQ(TextRows(rig.screen, TRect(0, 6, 24, 7))[0], "└──────────────────────┘");
  EXPECT_EQ(AttrRows(rig.screen, TRect(0, 1, 24, 2), legend)[0], std::string(24, 'w'));
}

TEST(DrawingTest, WindowWithoutMoveAndCloseFlagsShowsNoCloseIcon) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(1, 1, 21, 5), "  Fixed  ");
  // Flags are changed before Insert, because Insert draws the frame at once and a later change
  // would not be on the screen yet.
  dialog->Flags &= uint8_t(~(wfMove | wfClose));
  DeskTop->Insert(dialog);
  EXPECT_EQ(TextRows(rig.screen, TRect(1, 2, 21, 3))[0], "╔═══   Fixed   ════╗");
}

// A width of 16 leaves 6 characters, "ABCDEF". With a blank on either side the title takes columns
// 4 to 11, and the close icon at columns 2 to 4 covers the leading blank, so "]" touches the "A".
TEST(DrawingTest, LongTitleIsCutToTheWidthLessTen) {
  Rig rig;
  TestApp app(rig);
  DeskTop->Insert(new TDialog(TRect(0, 0, 16, 3), "ABCDEFGHIJKL"));
  EXPECT_EQ(TextRows(rig.screen, TRect(0, 1, 16, 2))[0], "╔═[■]ABCDEF ═══╗");
}

// A covers screen rows 1 to 4 and B, inserted later and so in front, rows 3 to 5. The views
// overlap in both directions, so the test catches a window drawn over the one in front as well as
// a shadow drawn over it.
TEST(DrawingTest, OverlappingWindowsClipAndShadowEachOther) {
  Rig rig;
  TestApp app(rig);
  DeskTop->Insert(new TDialog(TRect(0, 0, 12, 4), "A"));
  DeskTop->Insert(new TDialog(TRect(4, 2, 18, 5), "B"));
  const TRect area(0, 1, 22, 7);
  EXPECT_EQ(TextRows(rig.screen, area), (Rows{
                                            "┌─── A ────┐░░░░░░░░░░",
                                            "│          │░░░░░░░░░░",
                                            "│   ╔═[■] B ═════╗░░░░",
                                            "└───║            ║░░░░",
                                            "░░░░╚════════════╝░░░░",
                                            "░░░░░░░░░░░░░░░░░░░░░░",
                                        }));
  // A's shadow would cover columns 12 and 13 on the right and 2 to 13 below, but B hides most of
  // it: what remains is two cells in the second row and two in the fifth. B's own shadow falls
  // wholly on the desktop.
  EXPECT_EQ(AttrRows(rig.screen, area, kDialogLegend), (Rows{
                                                           "ppppppppppppbbbbbbbbbb",
                                                           "ppppppppppppssbbbbbbbb",
                                                           "ppppFFFiFFFFFFFFFFbbbb",
                                                           "ppppFFFFFFFFFFFFFFssbb",
                                                           "bbssFFFFFFFFFFFFFFssbb",
                                                           "bbbbbbssssssssssssssbb",
                                                       }));
}

TEST(DrawingTest, InsertDrawsAtOnceAndDeleteRestoresWhatWasUnder) {
  Rig rig;
  TestApp app(rig);
  DeskTop->Insert(new TDialog(TRect(5, 3, 45, 15), "Main"));
  // A copy of the whole screen, taken while the main dialog is active. Matching it later therefore
  // also proves that the main dialog got its active frame back.
  const VideoBuffer before = rig.screen;
  auto* progress = new TDialog(TRect(19, 10, 57, 17), "  Encoding  ");
  DeskTop->Insert(progress);
  EXPECT_EQ(TextRows(rig.screen, TRect(19, 11, 57, 12))[0],
            "╔═[■]═══════   Encoding   ═══════════╗");
  // Column 57 is the first one right of the dialog and row 12 is one below its top, so this is the
  // topmost cell of the right shadow.
  EXPECT_EQ(rig.screen.at(57, 12).attr, ShadowAttr);
  // The main window went passive under it.
  EXPECT_EQ(TextRows(rig.screen, TRect(5, 4, 9, 5))[0], "┌───");
  // Delete takes the view out of the group without destroying it: the same object is inserted
  // again below and is freed by the test at the end, after it has been taken out once more.
  DeskTop->Delete(progress);
  EXPECT_TRUE(SameCells(rig.screen, before));
  // Inserted again, it looks the same as the first time.
  DeskTop->Insert(progress);
  EXPECT_EQ(TextRows(rig.screen, TRect(19, 11, 57, 12))[0],
            "╔═[■]═══════   Encoding   ═══════════╗");
  DeskTop->Delete(progress);
  delete progress;
  EXPECT_TRUE(SameCells(rig.screen, before));
}

TEST(DrawingTest, RedrawScreenRepaintsAfterDirectWrites) {
  Rig rig;
  TestApp app(rig);
  DeskTop->Insert(new TDialog(TRect(5, 3, 45, 15), "Main"));
  const VideoBuffer before = rig.screen;
  // Overwrites every cell, the menu bar and status line included, so the comparison fails if any
  // view is skipped by the repaint.
  rig.screen.Fill(Cell{'X', 0x1F});
  app.RedrawScreen();
  EXPECT_TRUE(SameCells(rig.screen, before));
  // The text lands inside the main dialog, which fills columns 5 to 44 of rows 4 to 15, so drawing
  // that one view is enough to remove it.
  rig.screen.PutText(10, 8, "direct", 0x1F);
  DeskTop->Current->DrawView();
  EXPECT_TRUE(SameCells(rig.screen, before));
}

TEST(DrawingTest, RootGroupDrawsIntoItsScreenWithPaletteIndicesAsAttributes) {
  // Without an application palette above, a colour index arrives unmapped: a window's frame
  // shows the window palette's entries themselves.
  VideoBuffer screen;
  // The group writes straight into the screen given as its Buffer, which must be set before the
  // first Insert since that draws at once. The screen is declared first so that it outlives the
  // group.
  TGroup root(TRect(5, 5, 25, 10));
  root.Buffer = &screen;
  auto* window = new TWindow(TRect(1, 1, 11, 4), "", wnNoNumber);
  // No flags, number or shadow: the frame is then plain, and nothing is drawn outside the window's
  // own rectangle.
  window->Flags = 0;
  window->State &= uint16_t(~sfShadow);
  root.Insert(window);
  auto* probe = new ProbeView(TRect(1, 1, 9, 2), 'x');
  window->Insert(probe);
  // Origins add up: the root at (5,5) plus the window at (1,1) gives (6,6), and the probe lies one
  // cell further in, filling the 8 x 1 inside.
  const TRect area(6, 6, 16, 9);
  EXPECT_EQ(TextRows(screen, area), (Rows{"╔════════╗", "║xxxxxxxx║", "╚════════╝"}));
  // Active frame: window entry 2 = application entry 9. Nothing is focused in a root
  // group that was never focused, so the probe uses its colour 1: window entry 1 = 8.
  EXPECT_EQ(AttrRows(screen, area, {{9, 'F'}, {8, 'p'}}),
            (Rows{"FFFFFFFFFF", "FppppppppF", "FFFFFFFFFF"}));
  // Cells of the screen outside the root group are untouched.
  EXPECT_EQ(screen.at(4, 6), Cell{});
  EXPECT_EQ(screen.at(26, 6), Cell{});
  // Taken out before it is freed, so the root does not keep a pointer to a deleted window. The
  // probe belongs to the window and is not deleted here.
  root.Delete(window);
  delete window;
}

TEST(DrawingTest, MenuBoxStaysInsideItsBounds) {
  const TMenu menu{{NewItem("~O~pen...", "F3", kbF3, 101, hcNoContext),
                    NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcNoContext)}};
  // The box is 17 wide, as both items need the same: label and key take 7 + 2 for "Open..." and 4
  // + 5 for "Exit", and the margins, borders and gap add 8. The height is the two items plus two
  // border rows. There is room here, so the box starts at the top left corner of the bounds.
  EXPECT_EQ(TMenuBox::BoxRect(TRect(3, 1, 80, 25), menu), TRect(3, 1, 20, 5));
  // Only 10 columns remain from 70, so the box moves left until it ends at column 80: 80 - 17 =
  // 63.
  EXPECT_EQ(TMenuBox::BoxRect(TRect(70, 1, 80, 25), menu), TRect(63, 1, 80, 5));
  // Three rows are left for a box of four, so it also moves up: 25 - 4 = 21.
  EXPECT_EQ(TMenuBox::BoxRect(TRect(70, 22, 80, 25), menu), TRect(63, 21, 80, 25));
  // A single letter needs less than this; 10 is the smallest width a box gets.
  EXPECT_EQ(TMenuBox::BoxRect(TRect(0, 1, 80, 25), TMenu{{NewItem("~A~", "", kbNoKey, 1, 0)}}),
            TRect(0, 1, 10, 4));
}

// Two menus, so that the bar shows one open and one closed title. The separator counts as a row of
// the box, and the letter between tildes is drawn in the hot colour.
TMenu SampleMenu() {
  return TMenu{{
      NewSubMenu("~F~ile", hcNoContext,
                 TMenu{{
                     NewItem("~N~ew", "", kbNoKey, 100, hcNoContext),
                     NewItem("~O~pen...", "F3", kbF3, 101, hcNoContext),
                     NewLine(),
                     NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcNoContext),
                 }}),
      NewSubMenu("~E~dit", hcNoContext, TMenu{{NewItem("~U~ndo", "", kbNoKey, 102, hcNoContext)}}),
  }};
}

TEST(DrawingTest, MenuBarWithAnOpenBoxAndASelectedItem) {
  Rig rig;
  TestApp app(rig, SampleMenu());
  VideoBuffer shot;
  rig.backend.Push(keys::Alt('f'));
  rig.backend.Push(keys::Down);
  // The open menu exists only while the menu's own loop runs, so the screen is copied from inside
  // the script, between Down and Esc.
  rig.backend.PushAction([&] { shot = rig.screen; });
  rig.backend.Push(keys::Esc);
  rig.backend.Push(keys::Alt('x'));
  app.Run();

  const TRect area(0, 0, 20, 8);
  EXPECT_EQ(TextRows(shot, area), (Rows{
                                      "  File  Edit        ",
                                      " ┌─────────────┐ ░░░",
                                      " │ New         │ ░░░",
                                      " │ Open...  F3 │ ░░░",
                                      " ├─────────────┤ ░░░",
                                      " │ Exit  Alt-X │ ░░░",
                                      " └─────────────┘ ░░░",
                                      "░░░░░░░░░░░░░░░░░░░░",
                                  }));
  const std::map<uint8_t, char> legend{{0x70, 'n'}, {0x74, 'h'}, {0x20, 'S'},
                                       {0x24, 'H'}, {0x71, 'b'}, {0x08, 's'}};
  // The box opens on its first item and Down moves to "Open...", whose bar fills the 13 cells
  // between the borders. In the menu bar the selection covers "File" with one blank on either
  // side, columns 1 to 6. The box's blank margins count as part of it, so its shadow starts at
  // column 17.
  EXPECT_EQ(AttrRows(shot, area, legend), (Rows{
                                              "nSHSSSSnhnnnnnnnnnnn",
                                              "nnnnnnnnnnnnnnnnnbbb",
                                              "nnnhnnnnnnnnnnnnnssb",
                                              "nnSHSSSSSSSSSSSnnssb",
                                              "nnnnnnnnnnnnnnnnnssb",
                                              "nnnnhnnnnnnnnnnnnssb",
                                              "nnnnnnnnnnnnnnnnnssb",
                                              "bbsssssssssssssssssb",
                                          }));
  // Closed again: the bar is plain and the desktop is back.
  EXPECT_EQ(TextRows(rig.screen, TRect(0, 2, 20, 3))[0], "░░░░░░░░░░░░░░░░░░░░");
  EXPECT_EQ(AttrRows(rig.screen, TRect(0, 0, 8, 1), legend)[0], "nnhnnnnn");
}

TEST(DrawingTest, StatusLineItemsDisabledAndPressed) {
  Rig rig;
  TestApp app(rig, TMenu{},
              {TStatusDef{0,
                          0xFFFF,
                          {TStatusItem{"~F2~ Save", kbF2, 120}, TStatusItem{"~F3~ Open", kbF3, 121},
                           TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}}}});
  TView::DisableCommand(121);
  // Run has not started, so the line is drawn by hand to show the disabled item.
  StatusLine->DrawView();
  const TRect area(0, 24, 30, 25);
  const std::map<uint8_t, char> legend{
      {0x70, 'n'}, {0x74, 'h'}, {0x78, 'd'}, {0x20, 'S'}, {0x24, 'H'}};
  EXPECT_EQ(TextRows(rig.screen, area)[0], " F2 Save  F3 Open  Alt-X Exit ");
  // Each item is its text with a blank on either side: columns 0 to 8, 9 to 17 and 18 to 29. A
  // disabled item has one colour throughout, its key included.
  EXPECT_EQ(AttrRows(rig.screen, area, legend)[0], "nhhnnnnnndddddddddnhhhhhnnnnnn");

  VideoBuffer pressed;
  rig.backend.PushMouse(InputKind::MouseDown, 3, 24, kLeftButton);
  // Copied between press and release, because the highlight is gone again once the button is up.
  rig.backend.PushAction([&] { pressed = rig.screen; });
  rig.backend.PushMouse(InputKind::MouseUp, 3, 24, 0);
  rig.backend.Push(keys::Alt('x'));
  app.Run();
  EXPECT_EQ(AttrRows(pressed, area, legend)[0], "SHHSSSSSSdddddddddnhhhhhnnnnnn");
  EXPECT_EQ(AttrRows(rig.screen, area, legend)[0], "nhhnnnnnndddddddddnhhhhhnnnnnn");
  // One click gives one command. Alt+X does not appear because TestApp records what TApplication
  // leaves unhandled, and cmQuit is handled there.
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{120}));
}

}  // namespace
}  // namespace wex::test
