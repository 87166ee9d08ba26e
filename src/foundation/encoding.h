// Conversions between the game's Shift_JIS and the UTF-8 of the platform around it.
#pragma once

#include <cstddef>
#include <string>

// Whether a byte can follow a lead byte.
bool is_trail_byte(unsigned char c);
// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool is_utf8(const char *bytes, size_t n);
// Shift_JIS to UTF-8. A lead byte without its trail byte becomes a blank, an unmapped pair "?".
std::string sjis_to_utf8(const char *bytes, size_t n);
// UTF-8 to Shift_JIS. Characters without a Shift_JIS form become "?".
std::string utf8_to_sjis(const std::string &text);
// One Shift_JIS character (one or two bytes) to a wide character; 0 when unmapped.
wchar_t sjis_to_wide(const char *bytes, size_t n);
// One wide character to Shift_JIS; empty when it has no form there.
std::string wide_to_sjis(wchar_t c);
