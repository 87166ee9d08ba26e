// The screen file tests read: a terminal's text in UTF-8, one line a row with its trailing blanks
// removed, written to a new file and renamed over the old one so that a reader never sees half.
#pragma once

#include <string>
#include <vector>

// The text of rows of cell bytes (Shift_JIS; a 0 byte reads as a blank).
std::string screen_file_text(const std::vector<std::string> &rows);
bool write_screen_file(const std::string &path, const std::string &text);
