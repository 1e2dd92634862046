// The help file reader: the header, the stored topics and index, the lookup with its
// insertion-point rule, the notice, and damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/help/help_test_bytes.h"
#include "tools/help_compiler.h"
#include "vision/help/help_file.h"
#include "vision/help/help_objects.h"
#include "vision/help/help_wrap.h"

namespace wex {
namespace {

using test::Bytes;

// A hand-made help file: topics for contexts 5 and 10, the first with a cross reference to
// the second; nothing for any other context.
struct HandMadeFile {
  // The three positions are offsets into bytes: 12 for the first topic, 46 for the second and 85
  // for the index. The damage test derives the places it patches from them.
  std::string bytes;
  int32_t first = 0;
  int32_t second = 0;
  int32_t index = 0;
};

// This must describe the same topic that MakeHandMadeFile writes for context 5. The reference to
// context 10 starts at the 9th character, counted from 1, and covers the 10 characters of
// "other\xFFpage".
THelpTopic FirstTopic() {
  THelpTopic t;
  t.Paragraphs = {{"See the other\xFFpage. ", true}};
  t.CrossRefs = {{10, 9, 10}};
  return t;
}

THelpTopic SecondTopic() {
  THelpTopic t;
  t.Paragraphs = {{"\r Second\r", false}, {"Plain words here. ", true}};
  return t;
}

// The bytes are laid out by hand rather than by the help compiler, so an error shared by compiler
// and reader cannot hide here. Paragraph sizes are written as plain numbers and must be changed
// together with their texts.
HandMadeFile MakeHandMadeFile() {
  HandMadeFile f;
  Bytes b;
  // The file size and the index position are not known yet; zeros hold their places until the two
  // patches at the end.
  b.Text("FBHF").Long(0).Long(0);
  f.first = int32_t(b.size());
  b.Word(10000).Word(1);
  b.Word(20).Byte(1).Text("See the other\xFFpage. ");
  b.Word(1).Word(10).Word(9).Byte(10);
  f.second = int32_t(b.size());
  b.Word(10000).Word(2);
  b.Word(9).Byte(0).Text("\r Second\r");
  b.Word(18).Byte(1).Text("Plain words here. ");
  b.Word(0);
  f.index = int32_t(b.size());
  b.Word(10001).Word(2).Word(10);
  b.Word(5).Word(10);
  // The index has 10 slots of which 2 are used. The other 8 must be filled as well, because the
  // positions start only after all 10 contexts.
  for (int i = 0; i < 8; ++i) b.Word(0xFFFF);
  b.Long(f.first).Long(f.second);
  for (int i = 0; i < 8; ++i) b.Long(-1);
  f.bytes = b.s;
  // The size field leaves out the magic and itself, 8 bytes: for these 151 bytes it holds 143.
  PatchLong(f.bytes, 4, int32_t(f.bytes.size() - 8));
  PatchLong(f.bytes, 8, f.index);
  return f;
}

TEST(HelpFile, HandMadeFileOpensWithItsIndex) {
  HandMadeFile f = MakeHandMadeFile();
  THelpFile file(f.bytes);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Index().Used(), 2);
  EXPECT_EQ(file.Index().Size(), 10);
  EXPECT_EQ(file.Index().Contexts()[0], 5);
  EXPECT_EQ(file.Index().Contexts()[1], 10);
  EXPECT_EQ(file.Index().Positions()[0], f.first);
  EXPECT_EQ(file.Index().Positions()[1], f.second);
  EXPECT_EQ(file.GetTopic(5), FirstTopic());
  EXPECT_EQ(file.GetTopic(10), SecondTopic());
  EXPECT_TRUE(file.HasTopic(5));
  EXPECT_TRUE(file.HasTopic(10));
  EXPECT_FALSE(file.HasTopic(7));
}

TEST(HelpFile, LookupOfMissingContextsFollowsTheInsertionPoint) {
  THelpFile file(MakeHandMadeFile().bytes);
  ASSERT_TRUE(file.IsOpen());
  struct Case {
    uint16_t context;
    THelpTopic expected;
  };
  // The lookup takes the slot where the context is or would be inserted. For 6 that is slot 1,
  // which holds context 10, so the second topic is returned; for 11 it is slot 2, whose position
  // of -1 gives the notice. HasTopic, in contrast, is true only for an exact match.
  const Case cases[] = {
      {0, FirstTopic()},        // below every context: the lowest topic
      {4, FirstTopic()},        //
      {5, FirstTopic()},        // present
      {6, SecondTopic()},       // between 5 and 10: the next higher topic
      {9, SecondTopic()},       //
      {10, SecondTopic()},      // present
      {11, NoHelpTopic()},      // above every context: the unused slot, -1
      {0xFFFF, NoHelpTopic()},  // an unresolved reference
  };
  for (const Case& c : cases) EXPECT_EQ(file.GetTopic(c.context), c.expected) << c.context;
}

TEST(HelpFile, NoticeTopicIsOneNonWrappingParagraph) {
  THelpTopic notice = NoHelpTopic();
  ASSERT_EQ(notice.Paragraphs.size(), 1u);
  EXPECT_EQ(notice.Paragraphs[0].Text, "\r No help available in this context.");
  EXPECT_FALSE(notice.Paragraphs[0].Wrap);
  EXPECT_TRUE(notice.CrossRefs.empty());
  // The CR at the start of the notice becomes an empty first line in the layout.
  THelpLayout layout = LayoutHelpTopic(notice, 46);
  EXPECT_EQ(layout.Lines, (std::vector<std::string>{"", " No help available in this context."}));
}

TEST(HelpFile, CompiledTopicReadsBackFieldByField) {
  const char* source =
      ".topic Intro=0\n"
      "\n"
      " Title line\n"
      " Second line\n"
      "\n"
      "Read about {the keys:Keys} and\n"
      "{Keys} again.\n"
      ".topic Keys=20\n"
      "Keys text.\n";
  HelpCompileResult r = CompileHelpSource(source, "fixture.txt");
  ASSERT_TRUE(r.Ok) << ::testing::PrintToString(r.Messages);
  const std::string& bytes = r.HelpFile;

  // Header: magic, size - 8, and an index position at which the last object starts.
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(0, 4), "FBHF");
  THelpFile file(bytes);
  ASSERT_TRUE(file.IsOpen());
  uint32_t size_field = 0, index_pos = 0;
  for (int i = 3; i >= 0; --i) size_field = (size_field << 8) | uint8_t(bytes[4 + i]);
  for (int i = 3; i >= 0; --i) index_pos = (index_pos << 8) | uint8_t(bytes[8 + i]);
  EXPECT_EQ(size_field, bytes.size() - 8);
  EXPECT_EQ(index_pos + 6 + 6 * file.Index().Size(), bytes.size());
  EXPECT_EQ(file.Index().Positions()[0], 12);  // the first topic follows the header

  THelpTopic intro = file.GetTopic(0);
  ASSERT_EQ(intro.Paragraphs.size(), 2u);
  EXPECT_EQ(intro.Paragraphs[0].Text, "\r Title line\r Second line\r");
  EXPECT_FALSE(intro.Paragraphs[0].Wrap);
  EXPECT_EQ(intro.Paragraphs[1].Text, "\rRead about the\xFFkeys and Keys again. ");
  EXPECT_TRUE(intro.Paragraphs[1].Wrap);
  ASSERT_EQ(intro.CrossRefs.size(), 2u);
  // 26 bytes of the first paragraph, then CR, "Read about " and the reference.
  EXPECT_EQ(intro.CrossRefs[0], (TCrossRef{20, 26 + 1 + 11 + 1, 8}));
  EXPECT_EQ(intro.CrossRefs[1], (TCrossRef{20, 26 + 1 + 11 + 9 + 4 + 1, 4}));
  EXPECT_EQ(TopicText(intro).substr(intro.CrossRefs[1].Offset - 1, 4), "Keys");

  THelpTopic keys = file.GetTopic(20);
  ASSERT_EQ(keys.Paragraphs.size(), 1u);
  EXPECT_EQ(keys.Paragraphs[0], (TParagraph{"Keys text. ", true}));
  EXPECT_TRUE(keys.CrossRefs.empty());
}

// Every truncation of a good file loses the index, which is the last object.
TEST(HelpFile, EveryTruncationCouldNotOpen) {
  const std::string bytes = MakeHandMadeFile().bytes;
  ASSERT_TRUE(THelpFile(bytes).IsOpen());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    THelpFile file(bytes.substr(0, n));
    EXPECT_FALSE(file.IsOpen()) << n;
    // A file that did not open can still be asked for a topic and answers with the notice.
    EXPECT_EQ(file.GetTopic(5), NoHelpTopic()) << n;
  }
}

// Damage at the file level makes the file unopenable; damage inside one topic gives the
// notice for that topic only.
TEST(HelpFile, DamagedFiles) {
  const HandMadeFile f = MakeHandMadeFile();
  enum Expect { kCouldNotOpen, kFirstIsNotice, kSecondIsNotice };
  struct Case {
    const char* what;
    std::size_t at;
    Bytes patch;
    Expect expect;
  };
  // The paragraph size follows the topic's type and paragraph count, two words. The reference
  // count comes after that size, the wrap flag and 20 bytes of text: 4 + 2 + 1 + 20 = 27. Changing
  // the first topic's text moves it.
  const std::size_t first_para = std::size_t(f.first) + 4;   // size of the first paragraph
  const std::size_t first_refs = std::size_t(f.first) + 27;  // its cross-reference count
  const std::size_t second_count = std::size_t(f.second) + 2;
  const std::size_t index = std::size_t(f.index);
  // Counts and sizes are read as signed words, so 0xFFFF is -1 and 0x8000 is negative too. In the
  // position rows, 6 skips the head of the index and 20 its ten contexts; 24 is then the position
  // of the second topic. An index of 11 slots would need 72 bytes where 66 are left.
  const std::vector<Case> cases = {
      {"bad magic", 0, Bytes().Text("FBHG"), kCouldNotOpen},
      {"index position past the end", 8, Bytes().Long(100000), kCouldNotOpen},
      {"negative index position", 8, Bytes().Long(-12), kCouldNotOpen},
      {"index position inside the header", 8, Bytes().Long(4), kCouldNotOpen},
      {"index position at a topic", 8, Bytes().Long(f.first), kCouldNotOpen},
      {"index object type nil", index, Bytes().Word(0), kCouldNotOpen},
      {"index object type unknown", index, Bytes().Word(10002), kCouldNotOpen},
      {"index used above its size", index + 2, Bytes().Word(11), kCouldNotOpen},
      {"index size beyond the file", index + 4, Bytes().Word(11), kCouldNotOpen},
      {"topic type wrong", std::size_t(f.first), Bytes().Word(10001), kFirstIsNotice},
      {"topic type nil", std::size_t(f.second), Bytes().Word(0), kSecondIsNotice},
      {"paragraph size past the end", first_para, Bytes().Word(30000), kFirstIsNotice},
      {"negative paragraph size", first_para, Bytes().Word(0xFFFF), kFirstIsNotice},
      {"negative paragraph count", second_count, Bytes().Word(0x8000), kSecondIsNotice},
      {"paragraph count past the end", second_count, Bytes().Word(9000), kSecondIsNotice},
      {"negative reference count", first_refs, Bytes().Word(0xFFFE), kFirstIsNotice},
      {"reference count past the end", first_refs, Bytes().Word(5000), kFirstIsNotice},
      {"topic position zero", index + 6 + 20, Bytes().Long(0), kFirstIsNotice},
      {"topic position past the end", index + 6 + 24, Bytes().Long(99999), kSecondIsNotice},
      {"topic position negative", index + 6 + 24, Bytes().Long(-5), kSecondIsNotice},
  };
  for (const Case& c : cases) {
    std::string bytes = f.bytes;
    // The patch has to lie inside the file: replace would otherwise lengthen the string, and the
    // case would test a different kind of damage.
    ASSERT_LE(c.at + c.patch.size(), bytes.size()) << c.what;
    bytes.replace(c.at, c.patch.size(), c.patch.s);
    THelpFile file(bytes);
    if (c.expect == kCouldNotOpen) {
      EXPECT_FALSE(file.IsOpen()) << c.what;
      continue;
    }
    ASSERT_TRUE(file.IsOpen()) << c.what;
    // Both topics are read in every case, since damage to one must leave the other equal to the
    // original.
    EXPECT_EQ(file.GetTopic(5), c.expect == kFirstIsNotice ? NoHelpTopic() : FirstTopic())
        << c.what;
    EXPECT_EQ(file.GetTopic(10), c.expect == kSecondIsNotice ? NoHelpTopic() : SecondTopic())
        << c.what;
  }
}

// Whatever single byte is changed, the reader neither crashes nor invents text: what it
// returns is the notice or a topic made of bytes of the file.
TEST(HelpFile, AnyChangedByteIsSafe) {
  const std::string good = MakeHandMadeFile().bytes;
  const uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (uint8_t v : values) {
      std::string bytes = good;
      bytes[at] = char(v);
      THelpFile file(bytes);
      // These contexts cover both topics and the gaps below, between and above them, so the
      // insertion-point lookup runs on damaged indexes too.
      for (uint16_t context : {0, 5, 7, 10, 11}) {
        THelpTopic t = file.GetTopic(context);
        std::size_t text = TopicText(t).size();
        // The notice is left out because its text does not come from the file.
        if (t != NoHelpTopic()) {
          EXPECT_TRUE(file.IsOpen());
          // A stored reference takes 5 bytes (context, offset, length), so text and references
          // together cannot outgrow the file unless some bytes were read twice or made up.
          EXPECT_LE(text + 5 * t.CrossRefs.size(), bytes.size()) << at;
        }
        THelpLayout layout = LayoutHelpTopic(t, 46);
        std::size_t shown = 0;
        for (const std::string& line : layout.Lines) shown += line.size();
        EXPECT_LE(shown, text) << at;
        // A reference whose offset or length was damaged still keeps its entry in the layout, so
        // the two lists have the same number of elements.
        EXPECT_EQ(layout.Refs.size(), t.CrossRefs.size()) << at;
      }
    }
  }
}

TEST(HelpFile, RandomBytesBehindAGoodHeaderAreSafe) {
  // The fixed seed makes every run try the same files, so a failure can be repeated.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 2000; ++round) {
    std::size_t n = 12 + rng() % 200;
    Bytes b;
    // The index position lies between 12 and n inclusive; at n it points just behind the last
    // byte.
    b.Text("FBHF").Long(0).Long(int32_t(12 + rng() % (n - 11)));
    while (b.size() < n) b.Byte(uint8_t(rng()));
    // Give part of the rounds a plausible object type where the index is claimed to be.
    if (round % 2 == 0) {
      // Two bytes are enough here, as the position is at most 211.
      uint32_t at = uint8_t(b.s[8]) | (uint32_t(uint8_t(b.s[9])) << 8);
      if (at + 2 <= b.size()) {
        // 0x11 and 0x27 are 10001, the type of an index, low byte first. Without it nearly every
        // round would stop at the type check and never reach the counts and slots.
        b.s[at] = char(0x11);
        b.s[at + 1] = char(0x27);
      }
    }
    THelpFile file(b.s);
    for (uint16_t context : {0, 1, 3, 100, 1000, 0xFFFF}) {
      THelpTopic t = file.GetTopic(context);
      // The 40 leaves room for the notice, 36 characters long, which can be longer than the
      // smallest file of 12 bytes.
      EXPECT_LE(TopicText(t).size(), b.size() + 40);
      LayoutHelpTopic(t, 46);
    }
  }
}

TEST(HelpFile, OpenHelpFileFromDisk) {
  test::TempDir dir;
  const std::string bytes = MakeHandMadeFile().bytes;
  const std::string path = (dir.path() / "wexil21e.hlp").string();
  {
    // The inner block closes the stream, so the bytes are on disk before OpenHelpFile reads them.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  THelpFile file = OpenHelpFile(path);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.GetTopic(10), SecondTopic());

  EXPECT_FALSE(OpenHelpFile((dir.path() / "missing.hlp").string()).IsOpen());
  EXPECT_FALSE(OpenHelpFile(dir.path().string()).IsOpen());  // a directory
  { std::ofstream empty((dir.path() / "empty.hlp").string()); }
  EXPECT_FALSE(OpenHelpFile((dir.path() / "empty.hlp").string()).IsOpen());
  // A THelpFile made without any bytes acts like one that could not be opened.
  EXPECT_EQ(THelpFile().GetTopic(0), NoHelpTopic());
}

}  // namespace
}  // namespace wex
