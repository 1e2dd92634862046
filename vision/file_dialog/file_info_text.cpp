/*
 * Formats the info pane's two lines as plain strings, without drawing anything. InfoEntryLine
 * builds the size and date first and then gives the name the columns that are left.
 */
#include "vision/file_dialog/file_info_text.h"

#include <algorithm>
#include <cstdio>

namespace wex {

namespace {

constexpr int kNameWidth = 12;
constexpr int kSizeWidth = 9;

std::string PadRight(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string PadLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace

std::string FileTimeText(const std::tm& time) {
  static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Keeps the index inside kMonths if tm_mon is out of range.
  const int month = std::clamp(time.tm_mon, 0, 11);
  // Hours 0 and 12 both give 12, and 15 gives 3.
  const int hour12 = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
  char text[40];
  std::snprintf(text, sizeof text, "%s %2d, %04d  %d:%02d%s", kMonths[month], time.tm_mday,
                time.tm_year + 1900, hour12, time.tm_min, time.tm_hour < 12 ? "am" : "pm");
  return text;
}

std::string InfoPathLine(std::string_view directory, std::string_view wildcard, int width) {
  std::string path = std::string(directory) + std::string(wildcard);
  const std::size_t room = std::size_t(std::max(width - 1, 0));
  // One column is taken by the leading blank. At width 10 only the last 9 characters of the path
  // stay.
  if (path.size() > room) path.erase(0, path.size() - room);
  return " " + path;
}

std::string InfoEntryLine(const TFileEntry* entry, int width) {
  if (entry == nullptr) return {};
  std::string rest =
      " " + PadLeft(entry->Directory ? "Directory" : std::to_string(entry->Size), kSizeWidth);
  if (entry->Dated) {
    const std::time_t t = entry->Time;
    // localtime returns null for a time it cannot convert; the line then goes without a date.
    if (const std::tm* local = std::localtime(&t)) rest += "  " + FileTimeText(*local);
  }
  // The name takes what the pane leaves, but at least its 12 columns.
  const int room = std::max(kNameWidth, width - 1 - int(rest.size()));
  // In a pane 47 wide, a size column and a 20-character date make `rest` 32 long, so the name may
  // take 47 - 1 - 32 = 14 columns.
  std::string name = entry->Name;
  if (int(name.size()) > room) name.resize(std::size_t(room));
  std::string line = " " + PadRight(name, kNameWidth) + rest;
  // Because of the 12-column minimum, a narrow pane can still get too long a line; this cuts it at
  // the end.
  if (int(line.size()) > width) line.resize(std::size_t(std::max(width, 0)));
  return line;
}

}  // namespace wex
