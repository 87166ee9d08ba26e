// Small string helpers used instead of the C library's: bounded copies, case-blind comparison, searches.
#include "foundation/strings.h"

#include <cctype>
#include <cstring>

#include "foundation/jp_text.h"

namespace {
// Handles NUL-terminated byte strings, folding case one byte at a time through toupper. The
// bounded calls return the length the whole result needs, so a value of at least the given size
// means the text was cut. The cast to unsigned char keeps bytes from 0x80 up from reaching toupper
// as negative numbers.
int upper(char c) { return std::toupper(static_cast<unsigned char>(c)); }
}  // namespace

size_t copy_bounded(char *destination, const char *source, size_t size) {
    size_t length = std::strlen(source);
    // With size 0 there is no room even for the terminator, and size - 1 would wrap to a huge
    // count.
    if (size == 0) return length;
    size_t n = length < size - 1 ? length : size - 1;
    std::memcpy(destination, source, n);
    destination[n] = '\0';
    return length;
}

size_t append_bounded(char *destination, const char *source, size_t size) {
    size_t length = std::strlen(destination);
    // With size 8 and "abcde" in place, 3 bytes remain: appending "xyz" gives "abcdexy" and
    // returns 8.
    if (size > 0 && length < size - 1) return length + copy_bounded(destination + length, source, size - length);
    return length + std::strlen(source);
}

int compare_nocase(const char *a, const char *b) {
    for (;; ++a, ++b) {
        int d = upper(*a) - upper(*b);
        if (d != 0 || !*a) return d;
    }
}

int compare_nocase_n(const char *a, const char *b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        int x = upper(a[i]), y = upper(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (!x) break;
    }
    return 0;
}

const char *find_char_dbcs(const char *text, char c) {
    for (const char *p = text; *p; ++p) {
        // A lead byte right before the terminator is treated as a single character, so the loop
        // cannot step over the NUL.
        if (is_lead_byte(*p) && p[1]) {
            ++p;  // a trail byte is never a character of its own
            continue;
        }
        if (*p == c) return p;
    }
    return nullptr;
}

char *find_char_dbcs(char *text, char c) {
    return const_cast<char *>(find_char_dbcs(static_cast<const char *>(text), c));
}

bool text_equal(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

bool text_begins_with(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool text_ends_with(const char *text, const char *suffix) {
    size_t t = std::strlen(text), s = std::strlen(suffix);
    // The length test must come first, or text + t - s could point before the text.
    return s <= t && std::memcmp(text + t - s, suffix, s) == 0;
}

bool is_vowel(char c) {
    switch (upper(c)) {
        case 'A': case 'E': case 'I': case 'O': case 'U': return true;
        default: return false;
    }
}

char hex_digit(int n) { return "0123456789ABCDEF"[n & 0xF]; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
