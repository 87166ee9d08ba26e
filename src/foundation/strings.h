// Small string helpers used instead of the C library's: bounded copies, case-blind comparison, searches.
#pragma once

#include <cstddef>

size_t copy_bounded(char *destination, const char *source, size_t size);
size_t append_bounded(char *destination, const char *source, size_t size);
int compare_nocase(const char *a, const char *b);
int compare_nocase_n(const char *a, const char *b, size_t n);
const char *find_char_dbcs(const char *text, char c);
char *find_char_dbcs(char *text, char c);
bool text_equal(const char *a, const char *b);
bool text_begins_with(const char *text, const char *prefix);
bool text_ends_with(const char *text, const char *suffix);
bool is_vowel(char c);
// The upper-case digit of n's low four bits; the value of a hexadecimal digit, -1 for any other
// character.
char hex_digit(int n);
int hex_value(char c);
