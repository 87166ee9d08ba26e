// Shift_JIS text routines: the lead-byte test and double-byte-aware helpers, line breaking,
// romanised words to katakana, verb conjugation, name fragments and EUC-JP conversion.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr bool is_lead_byte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool is_lead_byte(char b) { return is_lead_byte(static_cast<unsigned char>(b)); }

// Bytes in the character starting at p: 2 for a lead byte with its trail, else 1 (0 at the end).
constexpr size_t char_length(const char *p) {
    if (!*p) return 0;
    return is_lead_byte(*p) && p[1] ? 2 : 1;
}

// Case changes of single-byte letters only: no locale can make them touch other bytes.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Appends at most length bytes of text at buffer + *end, whole characters only, keeping the
// buffer terminated within size; false when something did not fit.
bool append_chars(char *buffer, size_t size, size_t *end, const char *text, size_t length);

// The first occurrence of part that starts on a character boundary of text, or nullptr.
const char *find_text(const char *text, const char *part);
char *find_text(char *text, const char *part);
void fold_lower(char *text);

bool cannot_begin_line(const char *p);
// Bytes of text that fit a line of width bytes; with smart on, cut at the last good break point.
size_t line_break_at(const char *text, size_t width, bool smart);

// The result lives in a static buffer until the next call.
const char *romaji_to_katakana(const char *word);
// Writes phrase into out (size bytes) with its verb ending in form 1 (joining), 2 (te-form)
// or 3 (past); any other form leaves out untouched.
void conjugate(const char *phrase, char *out, size_t size, int form);
// The result lives in a static buffer until the next call.
const char *japanese_name_fragment(const char *name);

enum text_encoding : int { ENCODING_PLAIN = 0, ENCODING_SJIS = 1, ENCODING_EUC = 2 };
int detect_encoding(const char *text);
void euc_to_sjis(char *text);
void convert_read_string(char *text);
