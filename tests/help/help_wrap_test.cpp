// The help viewer's wrapping: cut at the width back to a blank (which stays on the line),
// hard breaks, CR line ends, non-wrapping lines, and where cross references land.
#include "vision/help/help_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wex {
namespace {

// Feeds hand-made text to WrapText, which returns one line and moves the offset past it, and whole
// topics to LayoutHelpTopic, which returns the lines and a place for each cross reference. WrapAll
// repeats the single call until the offset reaches the end of the text, so each call must advance
// it or the loop would not end.
std::vector<std::string> WrapAll(const std::string& text, bool wrap, int width) {
  std::vector<std::string> lines;
  std::size_t offset = 0;
  while (offset < text.size()) lines.push_back(WrapText(text, wrap, width, offset));
  return lines;
}

TEST(HelpWrap, LinesOfOneParagraph) {
  struct Case {
    const char* what;
    std::string text;
    bool wrap;
    int width;
    std::vector<std::string> lines;
  };
  const std::string long_line(300, 'x');
  // In the first case the cut at 8 falls right behind a blank, so "one two " fills its line. In "
  // abcdefgh" the only blank stands at the start, and the line is cut hard after 4 bytes. The 300
  // bytes without a break come out as 256 and 44.
  const std::vector<Case> cases = {
      {"cut back to a blank", "one two three ", true, 8, {"one two ", "three "}},
      {"blank just past the width stays", "abcd efgh", true, 4, {"abcd ", "efgh"}},
      {"rest fits exactly", "ab cd", true, 5, {"ab cd"}},
      {"hard break without a blank", "abcdefghij", true, 4, {"abcd", "efgh", "ij"}},
      {"blank at the start only", " abcdefgh", true, 4, {" abc", "defg", "h"}},
      {"CR ends a line", "ab\rcd ef gh ", true, 20, {"ab", "cd ef gh "}},
      {"CR just inside the width", "abc\rdef", true, 4, {"abc", "def"}},
      {"CR at the width", "abcd\rx", true, 4, {"abcd", "x"}},
      {"leading CRs are blank lines", "\r\rtext ", true, 10, {"", "", "text "}},
      {"0xFF does not break",
       "see a\xFF"
       "b c",
       true,
       6,
       {"see ",
        "a\xFF"
        "b c"}},
      {"non-wrapping lines are not cut", "abcdefghij\rxy\r", false, 4, {"abcdefghij", "xy"}},
      {"non-wrapping blank line", "\r", false, 46, {""}},
      {"only 256 bytes are scanned",
       long_line,
       false,
       46,
       {std::string(256, 'x'), std::string(44, 'x')}},
      {"width below 1 counts as 1", "ab", true, 0, {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapAll(c.text, c.wrap, c.width), c.lines) << c.what;
}

TEST(HelpWrap, OnlyOneTrailingCrIsDropped) {
  std::string text = "a\r\rb";
  std::size_t offset = 0;
  EXPECT_EQ(WrapText(text, false, 10, offset), "a");
  // The offset has passed "a" and one CR. The second CR is left for the next call, which makes an
  // empty line of it.
  EXPECT_EQ(offset, 2u);
  EXPECT_EQ(WrapText(text, false, 10, offset), "");
  EXPECT_EQ(offset, 3u);
  EXPECT_EQ(WrapText(text, false, 10, offset), "b");
  EXPECT_EQ(offset, 4u);
}

TEST(HelpWrap, TopicLinesAndCrossReferencePlaces) {
  THelpTopic topic;
  //   paragraph 1: global offsets 0..7; paragraph 2 starts at 8.
  topic.Paragraphs = {{"\r Title\r", false}, {"Go to the Next\xFFtopic now. ", true}};
  // Each entry holds the context, the offset counted from 1 through all paragraphs, and the
  // length. Offset 19 is byte 18 of the topic, and less the 8 bytes of paragraph 1 that is byte 10
  // of paragraph 2.
  topic.CrossRefs = {
      {3, 3, 5},     // "Title"
      {4, 19, 10},   // "Next\xFFtopic": paragraph 2, byte 10
      {5, 30, 3},    // "now": paragraph 2, byte 21
      {6, 0, 1},     // before the text
      {7, 1000, 2},  // after the text
      {8, 34, 1},    // the last byte of the text
  };
  THelpLayout layout = LayoutHelpTopic(topic, 12);
  EXPECT_EQ(layout.Lines,
            (std::vector<std::string>{"", " Title", "Go to the ", "Next\xFFtopic ", "now. "}));
  const std::vector<TCrossRefPlace> places = {
      {2, 1, 5}, {4, 0, 10}, {5, 0, 3}, {0, 0, 1}, {0, 0, 2}, {5, 4, 1},
  };
  EXPECT_EQ(layout.Refs, places);
}

TEST(HelpWrap, ReferencesMoveWithTheWidth) {
  THelpTopic topic;
  topic.Paragraphs = {{"alpha beta gamma delta ", true}};
  topic.CrossRefs = {{1, 18, 5}};  // "delta"
  struct Case {
    int width;
    int lines;
    TCrossRefPlace place;
  };
  const Case cases[] = {{46, 1, {1, 17, 5}}, {11, 2, {2, 6, 5}}, {6, 4, {4, 0, 5}}};
  for (const Case& c : cases) {
    THelpLayout layout = LayoutHelpTopic(topic, c.width);
    EXPECT_EQ(int(layout.Lines.size()), c.lines) << c.width;
    ASSERT_EQ(layout.Refs.size(), 1u);
    EXPECT_EQ(layout.Refs[0], c.place) << c.width;
  }
}

TEST(HelpWrap, EmptyParagraphsGiveNoLines) {
  THelpTopic topic;
  topic.Paragraphs = {{"", true}, {"x ", true}, {"", false}};
  topic.CrossRefs = {{1, 1, 1}};
  THelpLayout layout = LayoutHelpTopic(topic, 46);
  EXPECT_EQ(layout.Lines, (std::vector<std::string>{"x "}));
  EXPECT_EQ(layout.Refs[0], (TCrossRefPlace{1, 0, 1}));
  EXPECT_TRUE(LayoutHelpTopic(THelpTopic{}, 46).Lines.empty());
}

}  // namespace
}  // namespace wex
