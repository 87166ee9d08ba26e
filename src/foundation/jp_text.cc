// Double-byte-aware searching, case folding and line breaking, and the Japanese form of name fragments.
#include "foundation/jp_text.h"

#include <cstring>
#include <iterator>

#include "foundation/strings.h"

namespace {
// Two-byte characters that may not begin a line.
constexpr const char *line_start_forbidden[] = {
    "、", "。", "，", "．", "・", "？", "！", "ヽ", "ヾ", "ゝ", "ゞ", "々", "ー", "～", "）", "］", "｝", "」", "』",
    "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ",
};
static_assert(std::size(line_start_forbidden) == 37);
}  // namespace

bool append_chars(char *buffer, size_t size, size_t *end, const char *text, size_t length) {
    if (size == 0) return length == 0;
    // An *end outside the buffer is pulled back to the last byte, which leaves room for the
    // terminator alone.
    size_t at = *end < size ? *end : size - 1;
    size_t used = 0;
    bool whole = true;
    while (used < length && text[used]) {
        size_t n = char_length(text + used);
        // Refuses a character that length would split or that leaves no room for the terminator.
        // With size 4, one letter and one double-byte character fit; a further letter makes the
        // result false.
        if (used + n > length || at + n >= size) {
            whole = false;
            break;
        }
        std::memmove(buffer + at, text + used, n);  // text may be the buffer itself
        at += n;
        used += n;
    }
    buffer[at] = '\0';
    *end = at;
    return whole;
}

const char *find_text(const char *text, const char *part) {
    size_t n = std::strlen(part);
    // Whole-character steps keep part from matching at a trail byte. The match is tried before the
    // end test, so an empty part is found even in empty text.
    for (const char *p = text;; p += char_length(p)) {
        if (std::strncmp(p, part, n) == 0) return p;
        if (!*p) return nullptr;
    }
}

char *find_text(char *text, const char *part) {
    return const_cast<char *>(find_text(static_cast<const char *>(text), part));
}

void fold_lower(char *text) {
    // Trail bytes can have the values of A to Z; stepping by character leaves them alone.
    for (char *p = text; *p; p += char_length(p)) *p = ascii_lower(*p);
}

bool cannot_begin_line(const char *p) {
    for (const char *c : line_start_forbidden) {
        if (p[0] == c[0] && p[1] == c[1]) return true;
    }
    return false;
}

// With smart on, "ab cd ef" at width 7 gives 5, the last break before a space; with it off, 7.
size_t line_break_at(const char *text, size_t width, bool smart) {
    size_t walked = 0, best = 0;
    while (text[walked]) {
        size_t n = char_length(text + walked);
        if (walked + n > width) break;
        walked += n;
        if (!smart) continue;
        const char *next = text + walked;
        bool next_forbidden = char_length(next) == 2 && cannot_begin_line(next);
        if (!*next || *next == ' ' || *next == '\n' || *next == '(' || (char_length(next) == 2 && !next_forbidden) ||
            (n == 2 && !next_forbidden))
            best = walked;
        if (*next == '\n') break;
    }
    // Without a break point the line is cut at the width. The result is 0 for empty text or a
    // first character wider than the line.
    return best ? best : walked;
}

// "of Slaying" becomes "Slayingの", a name in single quotes gets 『』 instead, and other names are
// copied.
const char *japanese_name_fragment(const char *name) {
    static char buffer[256];
    size_t length = std::strlen(name), end = 0;
    buffer[0] = '\0';
    if (text_begins_with(name, "of ")) {
        append_chars(buffer, sizeof(buffer) - 2, &end, name + 3, length - 3);  // room for the ending
        append_chars(buffer, sizeof(buffer), &end, "の", 2);
    } else if (length >= 2 && name[0] == '\'' && name[length - 1] == '\'') {
        append_chars(buffer, sizeof(buffer), &end, "『", 2);
        append_chars(buffer, sizeof(buffer) - 2, &end, name + 1, length - 2);
        append_chars(buffer, sizeof(buffer), &end, "』", 2);
    } else {
        append_chars(buffer, sizeof(buffer), &end, name, length);
    }
    return buffer;
}
