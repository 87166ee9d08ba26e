// Verb endings in their joining, te- and past forms, for descriptions composed from phrases.
#include "foundation/jp_text.h"

#include <cstring>
#include <iterator>
#include <string_view>

namespace {
struct verb_ending {
    std::string_view ending;
    std::string_view forms[3];
};

// Longer endings first: the first row that matches wins.
constexpr verb_ending verb_endings[] = {
    {"できる", {"でき", "できて", "できた"}},
    {"する", {"し", "して", "した"}},
    {"いる", {"いて", "いて", "いた"}},
    {"える", {"え", "えて", "えた"}},
    {"ける", {"け", "けて", "けた"}},
    {"げる", {"げ", "げて", "げた"}},
    {"せる", {"せ", "せて", "せた"}},
    {"ぜる", {"ぜ", "ぜて", "ぜた"}},
    {"てる", {"て", "てって", "てった"}},
    {"でる", {"で", "でて", "でた"}},
    {"ねる", {"ね", "ねて", "ねた"}},
    {"へる", {"へ", "へて", "へた"}},
    {"べる", {"べ", "べて", "べた"}},
    {"める", {"め", "めて", "めた"}},
    {"れる", {"れ", "れて", "れた"}},
    {"う", {"い", "って", "った"}},
    {"く", {"き", "いて", "いた"}},
    {"ぐ", {"ぎ", "いで", "いだ"}},
    {"す", {"し", "して", "した"}},
    {"ず", {"じ", "じて", "じた"}},
    {"つ", {"ち", "って", "った"}},
    {"づ", {"ぢ", "って", "った"}},
    {"ぬ", {"に", "ねて", "ねた"}},
    {"ふ", {"ひ", "へて", "へた"}},
    {"ぶ", {"び", "んで", "んだ"}},
    {"む", {"み", "んで", "んだ"}},
    {"る", {"り", "って", "った"}},
};
static_assert(std::size(verb_endings) == 27);

// Appended when the phrase ends in none of the endings above.
constexpr std::string_view no_ending_suffix[3] = {"そして", "ことにより", "ことや"};

// Whether the last n bytes of text (length bytes) begin on a character boundary.
bool tail_on_boundary(const char *text, size_t length, size_t n) {
    size_t at = 0;
    while (at < length - n) at += char_length(text + at);
    return at == length - n;
}
}  // namespace

void conjugate(const char *phrase, char *out, size_t size, int form) {
    if (form < 1 || form > 3) return;
    size_t length = std::strlen(phrase), keep = length, end = 0;
    std::string_view tail = no_ending_suffix[form - 1];
    std::string_view text(phrase, length);
    for (const verb_ending &row : verb_endings) {
        if (text.ends_with(row.ending) && tail_on_boundary(phrase, length, row.ending.size())) {
            keep = length - row.ending.size();
            tail = row.forms[form - 1];
            break;
        }
    }
    if (append_chars(out, size, &end, phrase, keep)) append_chars(out, size, &end, tail.data(), tail.size());
}
