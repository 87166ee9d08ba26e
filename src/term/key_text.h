// The text form of key sequences, as pref files and the macro editor store them.
#pragma once

#include <cstddef>

// Decodes escapes, control carets and trigger names; the output is cut to size - 1 bytes.
void text_to_keys(char *output, size_t size, const char *text);
// Encodes keys so that text_to_keys gives them back.
void keys_to_text(char *output, size_t size, const char *keys);
