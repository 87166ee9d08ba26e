// The level feeling: from the rating a level gathered while it was built, and its texts.
#include <iterator>

#include "dungeon/generate.h"
#include "player/player.h"

namespace {
constexpr const char *feeling_texts[] = {
    "この階の雰囲気を感じとれなかった...",
    "この階には何か特別なものがあるような気がする。",
    "この階はこの上なく素晴らしい感じがする。",
    "素晴らしい感じがする...",
    "とても良い感じがする...",
    "良い感じがする...",
    "ちょっと幸運な感じがする...",
    "多少は運が向いてきたか...",
    "見た感じ悪くはない...",
    "全然駄目ということはないが...",
    "なんて退屈なところだ...",
};
static_assert(std::size(feeling_texts) == 11);
}  // namespace

const char *level_feeling_text() {
    if (player.depth == 0) return "典型的な町のようだ。";
    int f = level_feeling;
    if (f > 10) f = 10;
    if (f < 0) f = 0;
    return feeling_texts[f];
}
