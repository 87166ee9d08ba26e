// The key text of the headless front end: escapes for the keys a test types.
#pragma once

#include <string>

// Decodes key text into key codes: \e Escape, \r Return, \n newline, \t tab, ^X control
// keys, \\ and \^ themselves, \xHH one byte; other text is taken as typed (UTF-8 is
// converted to Shift_JIS). Line breaks in the text are ignored. False with a reason
// for a malformed escape.
bool decode_key_text(const std::string &text, std::string &keys, std::string &error);
