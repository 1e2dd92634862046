#pragma once
// A help topic as the help window shows it: paragraphs of code page 437 text and the cross
// references that lead from words of that text to other topics.
#include <cstdint>
#include <string>
#include <vector>

namespace wex {

// One paragraph. In a non-wrapping paragraph each line ends with a CR (13); a wrapping
// paragraph holds its source lines joined by blanks. Blank lines in front of a paragraph are
// stored as one CR each at the start of its text. Blanks inside a cross reference's text are
// stored as byte 0xFF, so that the wrapping never splits a reference.
struct TParagraph {
  std::string Text;  // code page 437
  bool Wrap = false;
  friend bool operator==(const TParagraph&, const TParagraph&) = default;
};

// A cross reference. Offset is the 1-based position of the reference's first character in
// the topic's text (all paragraphs one after the other, separators included); Length is the
// number of characters of the visible reference text.
struct TCrossRef {
  uint16_t Ref = 0;  // help context of the target topic; 0xFFFF when it was never resolved
  int16_t Offset = 0;
  uint8_t Length = 0;
  friend bool operator==(const TCrossRef&, const TCrossRef&) = default;
};

struct THelpTopic {
  std::vector<TParagraph> Paragraphs;
  std::vector<TCrossRef> CrossRefs;
  friend bool operator==(const THelpTopic&, const THelpTopic&) = default;
};

// The help context that marks a cross reference whose target was never defined.
inline constexpr uint16_t kUnresolvedRef = 0xFFFF;

// The topic shown for a context that has no topic, or whose topic cannot be read: one
// non-wrapping paragraph, a CR and then " No help available in this context.", which shows
// as an empty line followed by the sentence with one leading blank.
THelpTopic NoHelpTopic();

// All paragraph texts one after the other: the text that TCrossRef::Offset counts over.
std::string TopicText(const THelpTopic& topic);

}  // namespace wex
