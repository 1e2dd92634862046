// The texts of the file dialog's info pane.
#include "vision/file_dialog/file_info_text.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

// Builds a local time from ordinary numbers: tm counts years from 1900 and months from 0, so March
// 2021 is stored as 121 and 2. The -1 leaves it to mktime to work out whether summer time applies.
std::tm Time(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return t;
}

// Hour 0 shows as 12am and hour 12 as 12pm. The day is padded to two places but the hour is not,
// so the text's length varies.
TEST(FileInfoTextTest, DateAndTimeOnTheTwelveHourClock) {
  struct Case {
    std::tm time;
    const char* text;
  };
  const Case cases[] = {
      {Time(2021, 3, 7, 15, 5), "Mar  7, 2021  3:05pm"},
      {Time(1999, 12, 31, 23, 59), "Dec 31, 1999  11:59pm"},
      {Time(2024, 1, 15, 0, 0), "Jan 15, 2024  12:00am"},
      {Time(2024, 6, 1, 12, 30), "Jun  1, 2024  12:30pm"},
      {Time(2024, 10, 9, 11, 59), "Oct  9, 2024  11:59am"},
      {Time(2024, 2, 29, 1, 7), "Feb 29, 2024  1:07am"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileTimeText(c.time), c.text);
}

// After a leading blank come the name, padded to 12, a blank, and the size or "Directory"
// right-aligned in 9; a 12-digit size widens the line instead of being cut. A date adds 22
// characters, so in 47 cells a long name gets 47 - 1 - 1 - 9 - 22 = 14.
TEST(FileInfoTextTest, EntryLines) {
  std::tm when = Time(2021, 3, 7, 15, 5);
  const std::time_t t = std::mktime(&when);
  struct Case {
    TFileEntry entry;
    const char* line;
  };
  const Case cases[] = {
      {{"beta.txt", false, 1234, t, true}, " beta.txt          1234  Mar  7, 2021  3:05pm"},
      {{"sub", true, 4096, t, true}, " sub          Directory  Mar  7, 2021  3:05pm"},
      {{"..", true, 0, 0, false}, " ..           Directory"},
      {{"exactly12chr", false, 7, 0, false}, " exactly12chr         7"},
      {{"big", false, 123456789012, 0, false}, " big          123456789012"},
      // A long name gives way to the size and date, down to what the pane leaves.
      {{"a-rather-long-file-name.txt", false, 1, t, true},
       " a-rather-long-         1  Mar  7, 2021  3:05pm"},
  };
  for (const Case& c : cases) EXPECT_EQ(InfoEntryLine(&c.entry, 47), c.line) << c.entry.Name;
  EXPECT_EQ(InfoEntryLine(nullptr, 47), "");
}

TEST(FileInfoTextTest, PathLineKeepsItsEndWhenTooLong) {
  EXPECT_EQ(InfoPathLine("/tmp/x/", "*.txt", 47), " /tmp/x/*.txt");
  const std::string dir = "/" + std::string(50, 'd') + "/";
  EXPECT_EQ(InfoPathLine(dir, "*.txt", 20), " " + std::string(13, 'd') + "/*.txt");
}

}  // namespace
}  // namespace wex
