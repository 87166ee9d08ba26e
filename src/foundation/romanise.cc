// Romanised words to katakana, for the titles of unread scrolls: ordered replacement pairs.
#include "foundation/jp_text.h"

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

// Rewrites in into out, replacing the pair's "from" wherever it starts on a character boundary.
void replace_pair(const char *in, char *out, const romaji_pair &pair) {
    size_t end = 0;
    out[0] = '\0';
    for (const char *p = in; *p;) {
        bool match = std::strncmp(p, pair.from.data(), pair.from.size()) == 0;
        std::string_view piece = match ? pair.to : std::string_view(p, char_length(p));
        if (!append_chars(out, ROMAJI_BUFFER, &end, piece.data(), piece.size())) return;
        p += match ? pair.from.size() : piece.size();
    }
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
    for (const romaji_pair &pair : romaji_pairs) {
        replace_pair(in, out, pair);
        std::swap(in, out);
    }
    return in;
}
