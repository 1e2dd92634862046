#pragma once
// The two lines of the file dialog's info pane:
//   line 0: a blank, then the directory and the wildcard being listed;
//   line 1: a blank, the focused entry's name padded to 12, a blank, its size right-aligned
//           in 9 columns (the word "Directory" for a directory), two blanks, and its date
//           and time as "Mar  7, 2021  3:05pm" (local time, 12-hour clock).
// Texts longer than the pane lose what does not fit: the path its beginning (its end names
// where the list is), the name its end (so that size and date stay in sight).
#include <ctime>
#include <string>
#include <string_view>

#include "vision/file_dialog/file_entries.h"

namespace wex {

// "Mon dd, yyyy  h:mmam" from a broken-down time: the month's three letters, the day
// right-aligned in 2, a comma and a blank, the four-digit year, two blanks, the hour of the
// 12-hour clock (12 for noon and midnight), the minutes in 2, and am or pm.
std::string FileTimeText(const std::tm& time);

std::string InfoPathLine(std::string_view directory, std::string_view wildcard, int width);

// The line for an entry (nullptr: an empty list, a blank line).
std::string InfoEntryLine(const TFileEntry* entry, int width);

}  // namespace wex
