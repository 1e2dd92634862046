// Palette lookups: a colour index of a view travels through the palettes of its owners up
// to the application palette.
#include <gtest/gtest.h>

#include <set>

#include "tests/vision/core/core_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/frame.h"
#include "vision/window.h"

namespace wex::test {
namespace {

// A view whose palette is a single entry: its colour 1 is the owner's colour `slot`.
class SlotView : public TView {
 public:
  // Slots are unsigned indexes stored as char, as palette strings are; the trailing 0 is not an
  // entry.
  SlotView(uint8_t slot) : TView(TRect(1, 1, 2, 2)), slot_{char(slot), 0} {}
  // The length is passed explicitly, so colour 1 resolves to the slot and colour 2 is already out
  // of range.
  TPalette GetPalette() const override { return TPalette(slot_, 1); }

 private:
  char slot_[2];
};

// An expected result: dialogSlot is an index into the dialog's palette, and attr is the screen
// attribute left after the application palette has been applied as well, background in the high
// four bits and foreground in the low four.
struct PathCase {
  const char* element;
  uint8_t dialogSlot;
  uint8_t attr;
};

// Gray dialog on the desktop, colour mode.
const PathCase kDialogPaths[] = {
    {"frame passive", 1, 0x70},
    {"frame active", 2, 0x7F},
    {"frame icons", 3, 0x7A},
    {"scroll bar page", 4, 0x13},
    {"scroll bar controls", 5, 0x13},
    {"static text", 6, 0x70},
    {"label normal", 7, 0x70},
    {"label light", 8, 0x7F},
    {"label shortcut", 9, 0x7E},
    {"button normal", 10, 0x20},
    {"button default", 11, 0x2B},
    {"button selected", 12, 0x2F},
    {"button disabled", 13, 0x78},
    {"button shortcut", 14, 0x2E},
    {"button shadow", 15, 0x70},
    {"cluster normal", 16, 0x30},
    {"cluster selected", 17, 0x3F},
    {"cluster shortcut", 18, 0x3E},
    {"input line", 19, 0x1F},
    {"input line selected", 20, 0x2F},
    {"input line arrows", 21, 0x1A},
    {"history arrow", 22, 0x20},
    {"history sides", 23, 0x72},
    {"history scroll bar page", 24, 0x31},
    {"history scroll bar controls", 25, 0x31},
    {"list normal", 26, 0x30},
    {"list focused", 27, 0x2F},
    {"list selected", 28, 0x3E},
    {"list divider", 29, 0x31},
    {"info pane", 30, 0x13},
    {"cluster disabled", 31, 0x38},
};

TEST(PaletteTest, DialogSlotsReachTheirFinalAttributes) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(0, 0, 20, 6), "D");
  DeskTop->Insert(dialog);
  for (const PathCase& c : kDialogPaths) {
    auto* view = new SlotView(c.dialogSlot);
    // The lookup climbs through the owners, so the view has to be in the dialog before MapColor is
    // called. Slot 31, for instance, ends at 0x38, the attribute that application entry 62 has in
    // the next test.
    dialog->Insert(view);
    EXPECT_EQ(view->MapColor(1), c.attr)
        << c.element << " (dialog slot " << int(c.dialogSlot) << ")";
    // Delete only takes the view out of the group; freeing it is left to the caller.
    dialog->Delete(view);
    delete view;
  }
}

TEST(PaletteTest, ApplicationEntriesAndHelpWindowEntries) {
  Rig rig;
  TestApp app(rig);
  struct Entry {
    uint8_t index;
    uint8_t attr;
  };
  const Entry entries[] = {
      {1, 0x71},  {2, 0x70},  {3, 0x78},  {4, 0x74},  {5, 0x20},  {6, 0x28},
      {7, 0x24},  {8, 0x17},  {9, 0x1F},  {10, 0x1A}, {24, 0x70}, {25, 0x7F},
      {31, 0x7E}, {62, 0x38}, {64, 0x37}, {65, 0x3F}, {66, 0x3A}, {67, 0x13},
      {68, 0x13}, {69, 0x30}, {70, 0x3E}, {71, 0x1E},
  };
  for (const Entry& e : entries) {
    auto* view = new SlotView(e.index);
    // Inserted straight into the application, so its slot is an application index with no dialog
    // palette in between.
    app.Insert(view);
    EXPECT_EQ(view->MapColor(1), e.attr) << "application entry " << int(e.index);
    app.Delete(view);
    delete view;
  }
  EXPECT_EQ(app.GetPalette().Size(), 71);
  // Palette indexes start at 1 but Bytes() at 0, so substr(63, 8) is entries 64 to 71. They follow
  // the 63 standard entries, which gives the total of 71.
  EXPECT_EQ(HelpWindowEntries(apColor).Bytes(), ApplicationPalette(apColor).Bytes().substr(63, 8));
  EXPECT_EQ(StandardApplicationPalette(apColor).Size(), 63);
}

TEST(PaletteTest, OutOfRangeAndZeroGiveTheErrorAttribute) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(0, 0, 20, 6), "D");
  DeskTop->Insert(dialog);
  auto* reserved = new SlotView(32);  // dialog slot 32 maps to application entry 63, which is 0
  dialog->Insert(reserved);
  // Three ways to fail: colour 1 is valid in the view's own palette but ends at a zero entry,
  // colour 2 is past that palette, and 0 is no index at all.
  EXPECT_EQ(reserved->MapColor(1), ErrorAttr);
  EXPECT_EQ(reserved->MapColor(2), ErrorAttr);  // past its one-entry palette
  EXPECT_EQ(reserved->MapColor(0), ErrorAttr);
  auto* beyond = new SlotView(72);  // past the application palette
  // Placed directly in the application, so that 72 is looked up in its 71 entries and not in a
  // dialog palette first.
  app.Insert(beyond);
  EXPECT_EQ(beyond->MapColor(1), ErrorAttr);
}

TEST(PaletteTest, FramePaletteInDialogAndInBlueWindow) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(0, 0, 20, 6), "D");
  auto* window = new TWindow(TRect(20, 0, 40, 6), "W", 1);
  DeskTop->Insert(dialog);
  DeskTop->Insert(window);
  // Frame entries: passive frame, passive title, active frame, active title, icons.
  const uint8_t dialogAttrs[] = {0x70, 0x70, 0x7F, 0x7F, 0x7A};
  const uint8_t windowAttrs[] = {0x17, 0x17, 0x1F, 0x1F, 0x1A};
  for (uint8_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(dialog->Frame->MapColor(i), dialogAttrs[i - 1]) << "dialog frame entry " << int(i);
    EXPECT_EQ(window->Frame->MapColor(i), windowAttrs[i - 1]) << "window frame entry " << int(i);
  }
  // A colour pair is mapped byte by byte: the high byte 05 becomes 0x1A (icons) and the low byte
  // 03 becomes 0x1F (active frame).
  EXPECT_EQ(window->Frame->GetColor(0x0503), 0x1A1F);
}

TEST(PaletteTest, MonochromeOnATerminalWithoutColours) {
  Rig rig;
  // Has to precede the application, whose constructor settles the palette and the shadow size.
  rig.backend.setHasColours(false);
  TestApp app(rig);
  EXPECT_EQ(app.AppPalette, apMonochrome);
  EXPECT_EQ(TView::ShadowSize, (TPoint{0, 0}));
  const TPalette p = app.GetPalette();
  ASSERT_EQ(p.Size(), 71);
  // Backgrounds here are black or light grey and foregrounds black, light grey or white, so no
  // entry depends on a colour.
  const std::set<uint8_t> allowed{0x00, 0x07, 0x0F, 0x70, 0x7F};
  // Entries count from 1, so the last one is p[Size()].
  for (int i = 1; i <= p.Size(); ++i)
    EXPECT_TRUE(allowed.count(p[i])) << "entry " << i << " = " << int(p[i]);
  // Selected menu items stand out from normal ones, in every mode.
  for (int mode : {apColor, apBlackWhite, apMonochrome}) {
    const TPalette m = ApplicationPalette(mode);
    EXPECT_NE(m[2], m[5]) << "mode " << mode;
    EXPECT_EQ(m.Size(), 71);
  }
}

TEST(PaletteTest, ProgramPaletteCanBeOverridden) {
  Rig rig;
  TestApp app(rig);
  static const char kCustom[] = "\x4E";
  app.paletteOverride = TPalette(kCustom, 1);
  // Setting the override repaints nothing by itself; the desktop cell read below takes the new
  // attribute and keeps its pattern character.
  app.RedrawScreen();
  EXPECT_EQ(rig.screen.at(0, 5).attr, 0x4E);
  EXPECT_EQ(rig.screen.at(0, 5).ch, 0xB0);
}

}  // namespace
}  // namespace wex::test
