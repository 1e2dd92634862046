/*
 * Supplies the fallback topic, which has no cross references, and the joined text that reference
 * offsets index into.
 */
#include "vision/help/help_topic.h"

namespace wex {

THelpTopic NoHelpTopic() {
  THelpTopic topic;
  topic.Paragraphs.push_back({"\r No help available in this context.", false});
  return topic;
}

std::string TopicText(const THelpTopic& topic) {
  std::string text;
  for (const TParagraph& p : topic.Paragraphs) text += p.Text;
  return text;
}

}  // namespace wex
