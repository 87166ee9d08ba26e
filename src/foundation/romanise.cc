// Romanised words to katakana, for the titles of unread scrolls: ordered replacement pairs.
#include "foundation/jp_text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace {
struct romaji_pair {
    std::string_view from, to;
};

// "^" and "$" mark the ends of the word. The first pairs normalise the spelling, the middle ones
// turn syllables into katakana, the last ones single letters; the anchors go last of all.
constexpr romaji_pair romaji_pairs[] = {
    {"-", "="}, {"dd", "ッd"}, {"kk", "ッk"}, {"ss", "ッs"}, {"tt", "ッt"}, {"mb", "nb"}, {"mp", "np"},
    {"mv", "nv"}, {"mm", "nm"}, {"x", "ks"}, {"f$", "v$"}, {"ph", "f"}, {"^ia", "ya"}, {"^ii", "yi"},
    {"^iu", "yu"}, {"^ie", "ye"}, {"^io", "yo"}, {"ar$", "a-ru$"}, {"ir$", "ia$"}, {"or$", "o-ru$"},
    {"rha", "ra"}, {"rhi", "ri"}, {"rhu", "ru"}, {"rhe", "re"}, {"rho", "ro"},

    {"ra", "ラ"}, {"ri", "リ"}, {"ru", "ル"}, {"re", "レ"}, {"ro", "ロ"}, {"ir", "ia"}, {"ur", "ua"},
    {"er", "ea"}, {"i'r", "i-a"}, {"u'r", "u-a"}, {"e'r", "e-a"}, {"ach$", "aハ$"}, {"uch$", "uフ$"},
    {"och$", "oホ$"}, {"ar", "aル"}, {"'", "-"}, {"qu", "kw"},

    {"tya", "チャ"}, {"tyi", "チィ"}, {"tyu", "チュ"}, {"tye", "チェ"}, {"tyo", "チョ"},
    {"sha", "シャ"}, {"shi", "シ"}, {"shu", "シュ"}, {"she", "シェ"}, {"sho", "ショ"},
    {"tha", "サ"}, {"thi", "シ"}, {"thu", "ス"}, {"the", "セ"}, {"tho", "ソ"}, {"th", "ス"},
    {"cha", "ハ"}, {"chi", "ヒ"}, {"chu", "フ"}, {"che", "ヘ"}, {"cho", "ホ"}, {"ch", "ヒ"},
    {"kha", "ハ"}, {"khi", "ヒ"}, {"khu", "フ"}, {"khe", "ヘ"}, {"kho", "ホ"}, {"kh", "ヒ"},
    {"dha", "ザ"}, {"dhi", "ジ"}, {"dhu", "ズ"}, {"dhe", "ゼ"}, {"dho", "ゾ"}, {"dh", "ズ"},
    {"lha", "ラ"}, {"lhi", "リ"}, {"lhu", "ル"}, {"lhe", "レ"}, {"lho", "ロ"},
    {"hwa", "ホワ"}, {"hwi", "フイ"}, {"hwu", "フウ"}, {"hwe", "フエ"}, {"hwo", "フオ"},
    {"hya", "ヒャ"}, {"hyi", "ヒィ"}, {"hyu", "ヒュ"}, {"hye", "ヒェ"}, {"hyo", "ヒョ"},

    {"ya", "ヤ"}, {"yu", "ユ"}, {"yo", "ヨ"}, {"my", "ミュ"},
    {"ba", "バ"}, {"bi", "ビ"}, {"bu", "ブ"}, {"be", "ベ"}, {"bo", "ボ"},
    {"ca", "カ"}, {"ci", "キ"}, {"cu", "ク"}, {"ce", "ケ"}, {"co", "コ"},
    {"da", "ダ"}, {"di", "ディ"}, {"du", "ドゥ"}, {"de", "デ"}, {"do", "ド"},
    {"fa", "ファ"}, {"fi", "フィ"}, {"fu", "フ"}, {"fe", "フェ"}, {"fo", "フォ"},
    {"ga", "ガ"}, {"gi", "ギ"}, {"gu", "グ"}, {"ge", "ゲ"}, {"go", "ゴ"},
    {"ha", "ハ"}, {"hi", "ヒ"}, {"hu", "フ"}, {"he", "ヘ"}, {"ho", "ホ"},
    {"ja", "ジャ"}, {"ji", "ジ"}, {"ju", "ジュ"}, {"je", "ジェ"}, {"jo", "ジョ"},
    {"ka", "カ"}, {"ki", "キ"}, {"ku", "ク"}, {"ke", "ケ"}, {"ko", "コ"},
    {"la", "ラ"}, {"li", "リ"}, {"lu", "ル"}, {"le", "レ"}, {"lo", "ロ"},
    {"ma", "マ"}, {"mi", "ミ"}, {"mu", "ム"}, {"me", "メ"}, {"mo", "モ"},
    {"na", "ナ"}, {"ni", "ニ"}, {"nu", "ヌ"}, {"ne", "ネ"}, {"no", "ノ"},
    {"pa", "パ"}, {"pi", "ピ"}, {"pu", "プ"}, {"pe", "ペ"}, {"po", "ポ"},
    {"qu", "ク"},
    {"sa", "サ"}, {"si", "シ"}, {"su", "ス"}, {"se", "セ"}, {"so", "ソ"},
    {"ta", "タ"}, {"ti", "ティ"}, {"tu", "トゥ"}, {"te", "テ"}, {"to", "ト"},
    {"va", "ヴァ"}, {"vi", "ヴィ"}, {"vu", "ヴ"}, {"ve", "ヴェ"}, {"vo", "ヴォ"},
    {"wa", "ワ"}, {"wi", "ウィ"}, {"wu", "ウ"}, {"we", "ウェ"}, {"wo", "ウォ"},
    {"za", "ザ"}, {"zi", "ジ"}, {"zu", "ズ"}, {"ze", "ゼ"}, {"zo", "ゾ"},

    {"b", "ブ"}, {"c", "ク"}, {"d", "ド"}, {"f", "フ"}, {"g", "グ"}, {"h", "フ"}, {"j", "ジュ"},
    {"k", "ク"}, {"l", "ル"}, {"m", "ム"}, {"n", "ン"}, {"p", "プ"}, {"q", "ク"}, {"r", "ル"},
    {"s", "ス"}, {"t", "ト"}, {"v", "ヴ"}, {"w", "ウ"}, {"y", "イ"}, {"z", "ズ"},
    {"a", "ア"}, {"i", "イ"}, {"u", "ウ"}, {"e", "エ"}, {"o", "オ"},
    {"-", "ー"}, {"^", ""}, {"$", ""},
};
static_assert(std::size(romaji_pairs) == 209);

constexpr size_t ROMAJI_BUFFER = 512;
constexpr size_t ROMAJI_WORD_MAX = 120;  // a letter gives at most four bytes, so longer words are cut

// The letters and marks a text holds, one bit each: a pair whose "from" needs a letter the word
// lacks cannot match, so its pass is skipped without reading the word.
constexpr uint32_t letter_bit(unsigned char c) {
    if (c >= 'a' && c <= 'z') return 1u << (c - 'a');
    switch (c) {
    case '-': return 1u << 26;
    case '\'': return 1u << 27;
    case '^': return 1u << 28;
    case '$': return 1u << 29;
    default: return 0;
    }
}

constexpr uint32_t letters_of(std::string_view text) {
    uint32_t bits = 0;
    for (char c : text) bits |= letter_bit(static_cast<unsigned char>(c));
    return bits;
}

// Trail bytes of double-byte characters count too: the set may be larger than the word's letters.
uint32_t letters_in(const char *text) {
    uint32_t bits = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) bits |= letter_bit(*p);
    return bits;
}

constexpr auto romaji_needs = [] {
    std::array<uint32_t, std::size(romaji_pairs)> needs{};
    for (size_t i = 0; i < needs.size(); ++i) needs[i] = letters_of(romaji_pairs[i].from);
    return needs;
}();

// Rewrites in into out, replacing the pair's "from" wherever it starts on a character boundary;
// false when there was nothing to replace, and out was left alone. The text between matches is
// copied a stretch at a time.
bool replace_pair(const char *in, char *out, const romaji_pair &pair) {
    size_t end = 0;
    bool replaced = false;
    out[0] = '\0';
    const char *copied = in;  // start of the stretch not yet copied
    for (const char *p = in; *p;) {
        if (*p != pair.from[0] || std::strncmp(p, pair.from.data(), pair.from.size()) != 0) {
            p += char_length(p);
            continue;
        }
        replaced = true;
        if (!append_chars(out, ROMAJI_BUFFER, &end, copied, static_cast<size_t>(p - copied)) ||
            !append_chars(out, ROMAJI_BUFFER, &end, pair.to.data(), pair.to.size()))
            return true;
        p += pair.from.size();
        copied = p;
    }
    if (replaced) append_chars(out, ROMAJI_BUFFER, &end, copied, std::strlen(copied));
    return replaced;
}
}  // namespace

const char *romaji_to_katakana(const char *word) {
    static char buffers[2][ROMAJI_BUFFER];
    char *in = buffers[0], *out = buffers[1];
    size_t end = 0, length = std::strlen(word);
    in[0] = '\0';
    append_chars(in, ROMAJI_BUFFER, &end, "^", 1);
    append_chars(in, ROMAJI_BUFFER, &end, word, length < ROMAJI_WORD_MAX ? length : ROMAJI_WORD_MAX);
    append_chars(in, ROMAJI_BUFFER, &end, "$", 1);
    fold_lower(in);
    uint32_t letters = letters_in(in);
    for (size_t i = 0; i < std::size(romaji_pairs); ++i) {
        if ((romaji_needs[i] & letters) != romaji_needs[i]) continue;
        if (!replace_pair(in, out, romaji_pairs[i])) continue;
        std::swap(in, out);
        letters = letters_in(in);
    }
    return in;
}
