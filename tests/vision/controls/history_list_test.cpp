#include "vision/controls/history_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wex {
namespace {

std::vector<std::string> Entries(const THistoryList& h, uint8_t id) {
  std::vector<std::string> out;
  for (int i = 0; i < h.Count(id); ++i) out.push_back(h.Str(id, i));
  return out;
}

using Strings = std::vector<std::string>;

struct AddCase {
  const char* name;
  Strings added;     // added in this order to list 1
  Strings expected;  // list 1, newest first
};

TEST(HistoryList, AddKeepsNewestFirstAndRemovesDuplicates) {
  const AddCase cases[] = {
      {"one entry", {"a"}, {"a"}},
      {"newest first", {"a", "b", "c"}, {"c", "b", "a"}},
      {"duplicate moves to the front", {"a", "b", "c", "a"}, {"a", "c", "b"}},
      {"the front entry added again stays alone", {"a", "b", "b"}, {"b", "a"}},
      {"empty text ignored", {"a", "", "b", ""}, {"b", "a"}},
      {"comparison is case-sensitive", {"name", "NAME"}, {"NAME", "name"}},
      {"leading blanks make a different text", {"x", " x"}, {" x", "x"}},
  };
  for (const AddCase& c : cases) {
    THistoryList h;
    for (const std::string& s : c.added) h.Add(1, s);
    EXPECT_EQ(Entries(h, 1), c.expected) << c.name;
  }
}

TEST(HistoryList, ListsAreSeparateByIdButShareOneBlock) {
  THistoryList h;
  h.Add(1, "one");
  h.Add(2, "two");
  h.Add(1, "uno");
  h.Add(2, "one");  // same text, other list: not a duplicate
  EXPECT_EQ(Entries(h, 1), (Strings{"uno", "one"}));
  EXPECT_EQ(Entries(h, 2), (Strings{"one", "two"}));
  EXPECT_EQ(h.Count(3), 0);
  EXPECT_EQ(h.Str(3, 0), "");
  EXPECT_EQ(h.Str(1, 2), "");
  EXPECT_EQ(h.Str(1, -1), "");
  // 1 leading byte, then 3 bytes of marker, id and length per entry plus the text.
  EXPECT_EQ(h.Used(), 1u + (3 + 3) + (3 + 3) + (3 + 3) + (3 + 3));
}

TEST(HistoryList, FullBlockDropsTheOldestEntriesOfAllLists) {
  // Room for the leading byte and three entries of 5 characters (8 bytes each).
  THistoryList h(1 + 3 * 8);
  h.Add(1, "aaaaa");
  h.Add(2, "bbbbb");
  h.Add(1, "ccccc");
  EXPECT_EQ(h.Used(), h.Capacity());
  h.Add(2, "ddddd");  // drops "aaaaa", the oldest, although it belongs to list 1
  EXPECT_EQ(Entries(h, 1), (Strings{"ccccc"}));
  EXPECT_EQ(Entries(h, 2), (Strings{"ddddd", "bbbbb"}));
  h.Add(1, "a much longer text");  // 21 bytes: needs the room of all three entries
  EXPECT_EQ(Entries(h, 1), (Strings{"a much longer text"}));
  EXPECT_EQ(h.Count(2), 0);
  EXPECT_LE(h.Used(), h.Capacity());
}

TEST(HistoryList, DuplicateRemovalMakesRoomBeforeDropping) {
  THistoryList h(1 + 2 * 8);
  h.Add(1, "aaaaa");
  h.Add(1, "bbbbb");
  h.Add(1, "aaaaa");  // re-adding an entry of a full block loses nothing else
  EXPECT_EQ(Entries(h, 1), (Strings{"aaaaa", "bbbbb"}));
}

TEST(HistoryList, LongTextIsCutTo255Characters) {
  THistoryList h;
  h.Add(7, std::string(300, 'x'));
  EXPECT_EQ(h.Str(7, 0), std::string(255, 'x'));
  h.Add(7, std::string(255, 'x'));  // the same text once cut
  EXPECT_EQ(h.Count(7), 1);
}

TEST(HistoryList, DefaultBlockHolds1024Bytes) {
  THistoryList h;
  EXPECT_EQ(h.Capacity(), 1024u);
  // 1023 bytes after the leading byte: 93 entries of 8 characters (11 bytes) fit in 1023.
  for (int i = 0; i < 100; ++i) h.Add(1, "entry" + std::to_string(100 + i));
  EXPECT_EQ(h.Count(1), 93);
  EXPECT_EQ(h.Str(1, 0), "entry199");
  EXPECT_EQ(h.Str(1, 92), "entry107");
}

TEST(HistoryList, ApplicationStoreAndClear) {
  ClearHistory();
  HistoryAdd(1, "first");
  HistoryAdd(1, "second");
  EXPECT_EQ(HistoryCount(1), 2);
  EXPECT_EQ(HistoryStr(1, 0), "second");
  ClearHistory();
  EXPECT_EQ(HistoryCount(1), 0);
  EXPECT_EQ(History().Used(), 1u);
}

}  // namespace
}  // namespace wex
