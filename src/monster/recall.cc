// Monster recall: what the player knows of a race, as a paragraph.
#include "monster/recall.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/records.h"
#include "dungeon/map_display.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "monster/lore.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/term.h"
#include "term/text_out.h"

namespace {

// Writes what is known of a monster race as a paragraph of Japanese sentences. describe_race_lore
// first builds a merged copy of the lore with known_lore, then hands it to the describing
// functions in the order the sentences are read. They take the numbers from the race record and
// use the lore to decide whether each may be told. The text goes through the shared text_out
// writer, which the two screen entry points switch to the screen for the duration, drawing the
// heading row last.
struct flag_word {
    int word;  // 4, 5 or 6
    uint32_t bit;
    const char *text;
};

// Innate attacks are verb phrases that need conjugating when joined, while breaths are nouns
// listed before one shared verb, so describe_magic sorts the bits by this kind.
enum rf4_kind : uint8_t { RF4_INNATE, RF4_BREATH };

// Each innate attack bit of the fourth word, in bit order, with what it tells.
constexpr std::array<std::pair<rf4_kind, const char *>, FLAG_BITS> rf4_text = {{
    {RF4_INNATE, "悲鳴で助けを求める"}, {RF4_INNATE, "何かをする"}, {RF4_INNATE, "何かをする"},
    {RF4_INNATE, "何かをする"}, {RF4_INNATE, "矢を撃つ"}, {RF4_INNATE, "数回矢を撃つ"},
    {RF4_INNATE, "射撃をする"}, {RF4_INNATE, "数回射撃をする"},
    {RF4_BREATH, "酸"}, {RF4_BREATH, "稲妻"}, {RF4_BREATH, "火炎"}, {RF4_BREATH, "冷気"},
    {RF4_BREATH, "毒"}, {RF4_BREATH, "地獄"}, {RF4_BREATH, "閃光"}, {RF4_BREATH, "暗黒"},
    {RF4_BREATH, "混乱"}, {RF4_BREATH, "轟音"}, {RF4_BREATH, "カオス"}, {RF4_BREATH, "劣化"},
    {RF4_BREATH, "因果混乱"}, {RF4_BREATH, "時間逆転"}, {RF4_BREATH, "遅鈍"}, {RF4_BREATH, "重力"},
    {RF4_BREATH, "破片"}, {RF4_BREATH, "プラズマ"}, {RF4_BREATH, "フォース"}, {RF4_BREATH, "魔力"},
    {RF4_BREATH, "何か"}, {RF4_BREATH, "何か"}, {RF4_BREATH, "何か"}, {RF4_INNATE, "石を投げる"},
}};
// describe_magic uses the bit number as the index into the table, so text and flag order must
// agree. These checks at the edges of the groups stop the build if the flag words move.
static_assert(RF4_ARROW_4 == 1u << 7 && RF4_BR_ACID == 1u << 8 && RF4_BR_MANA == 1u << 27 && RF4_BOULDER == 1u << 31);

// The fifth word in bit order.
constexpr std::array<const char *, FLAG_BITS> rf5_text = {
    "アシッド・ボール", "サンダー・ボール", "ファイア・ボール", "アイス・ボール", "悪臭雲", "地獄球",
    "ウォーター・ボール", "魔力の嵐", "暗黒の嵐", "魔力吸収", "精神攻撃", "脳攻撃", "軽傷", "重傷",
    "致命傷", "瀕死傷", "アシッド・ボルト", "サンダー・ボルト", "ファイア・ボルト", "アイス・ボルト",
    "ポイズン・ボルト", "地獄の矢", "ウォーター・ボルト", "魔力の矢", "プラズマ・ボルト", "極寒の矢",
    "マジックミサイル", "恐怖", "目くらまし", "混乱", "減速", "麻痺",
};
// The fifth word is also indexed by bit number; checking the first and last bits catches a shift
// of the list.
static_assert(RF5_BA_ACID == 1u && RF5_HOLD == 1u << 31);

// The sixth word in the order the spells are told, which puts the greater demons with the great summons.
constexpr std::array<std::pair<uint32_t, const char *>, FLAG_BITS> rf6_text = {{
    {RF6_HASTE, "加速"},
    {flag_bit(rf6_names, "XXX1X6"), "何か"},
    {RF6_HEAL, "治癒"},
    {flag_bit(rf6_names, "XXX2X6"), "何か"},
    {RF6_BLINK, "ショート・テレポート"},
    {RF6_TPORT, "テレポート"},
    {flag_bit(rf6_names, "XXX3X6"), "何か"},
    {flag_bit(rf6_names, "XXX4X6"), "何か"},
    {RF6_TELE_TO, "テレポート・バック"},
    {RF6_TELE_AWAY, "テレポート・アウェイ"},
    {RF6_TELE_LEVEL, "レベル・テレポート"},
    {flag_bit(rf6_names, "XXX5"), "何か"},
    {RF6_DARKNESS, "暗闇"},
    {RF6_TRAPS, "トラップ創造"},
    {RF6_FORGET, "記憶消去"},
    {flag_bit(rf6_names, "XXX6X6"), "何かをする"},
    {RF6_S_KIN, "救援召喚"},
    {RF6_S_MONSTER, "モンスター一体召喚"},
    {RF6_S_MONSTERS, "モンスター複数召喚"},
    {RF6_S_ANIMAL, "動物召喚"},
    {RF6_S_SPIDER, "クモ召喚"},
    {RF6_S_HOUND, "ハウンド召喚"},
    {RF6_S_HYDRA, "ヒドラ召喚"},
    {RF6_S_ANGEL, "天使一体召喚"},
    {RF6_S_DEMON, "デーモン一体召喚"},
    {RF6_S_UNDEAD, "アンデッド一体召喚"},
    {RF6_S_DRAGON, "ドラゴン一体召喚"},
    {RF6_S_HI_UNDEAD, "強力なアンデッド召喚"},
    {RF6_S_HI_DRAGON, "古代ドラゴン召喚"},
    {RF6_S_HI_DEMON, "強力なデーモン召喚"},
    {RF6_S_WRAITH, "死霊王召喚"},
    {RF6_S_UNIQUE, "ユニーク・モンスター召喚"},
}};

// Indexed by the method number of a blow. Entry 0 has no text, and describe_blows skips blows with
// method 0 before it looks here.
constexpr std::array<const char *, BLOW_METHOD_COUNT> blow_method_text = {
    nullptr, "殴る", "触る", "パンチする", "蹴る", "ひっかく", "噛む", "刺す", "何か奇妙なことをする",
    "角で突く", "体当たりする", "飲み込む", "何か奇妙なことをする", "体の上を這い回る", "よだれをたらす",
    "つばを吐く", "何か奇妙なことをする", "にらむ", "泣き叫ぶ", "胞子を飛ばす", "何か奇妙なことをする",
    "金をせがむ", "侮辱する", "うめく", "何か奇妙なことをする",
};

// Indexed by the effect number. The null at 0 makes a blow without an effect tell its method
// alone.
constexpr std::array<const char *, BLOW_EFFECT_COUNT> blow_effect_text = {
    nullptr, "攻撃する", "毒をくらわす", "劣化させる", "魔力を吸い取る", "金を盗む", "アイテムを盗む",
    "あなたの食料を食べる", "明かりを吸収する", "酸を飛ばす", "電撃をくらわす", "燃やす", "凍らせる",
    "盲目にする", "混乱させる", "恐怖させる", "麻痺させる", "腕力を減少させる", "知能を減少させる",
    "賢さを減少させる", "器用さを減少させる", "耐久力を減少させる", "魅力を減少させる",
    "全ステータスを減少させる", "粉砕する", "経験値を減少させる", "経験値を減少させる", "経験値を減少させる",
    "経験値を減少させる", "幻覚を引き起こす",
};

// Pairs a flag with its wording. The grammar of the text differs by table, as nouns, verb phrases
// or whole predicates, so a new entry must match its neighbours.
struct flag_text {
    uint32_t bit;
    const char *text;
};

// Dictionary-form verb phrases: describe_abilities conjugates all but the last and closes them
// with one shared ending.
constexpr flag_text ability_text[] = {
    {RF2_OPEN_DOOR, "ドアを開ける"},          {RF2_BASH_DOOR, "ドアを打ち破る"},
    {RF2_PASS_WALL, "壁をすり抜ける"},        {RF2_KILL_WALL, "壁を掘り進む"},
    {RF2_MOVE_BODY, "弱いモンスターを押しのける"}, {RF2_KILL_BODY, "弱いモンスターを倒す"},
    {RF2_TAKE_ITEM, "アイテムを拾う"},        {RF2_KILL_ITEM, "アイテムを壊す"},
};

// Each text is a complete predicate with its own full stop, told as a separate sentence after the
// pronoun.
constexpr flag_text trait_text[] = {
    {RF2_INVISIBLE, "は透明で目に見えない。"},         {RF2_COLD_BLOOD, "は冷血動物である。"},
    {RF2_EMPTY_MIND, "はテレパシーでは感知できない。"}, {RF2_WEIRD_MIND, "はまれにテレパシーで感知できる。"},
    {RF2_MULTIPLY, "は爆発的に増殖する。"},             {RF2_REGENERATE, "は素早く体力を回復する。"},
};

constexpr flag_text hurt_text[] = {
    {RF3_HURT_ROCK, "岩を除去するもの"}, {RF3_HURT_LITE, "明るい光"},
    {RF3_HURT_FIRE, "火"},               {RF3_HURT_COLD, "冷気"},
};

constexpr flag_text immune_text[] = {
    {RF3_IM_ACID, "酸"}, {RF3_IM_ELEC, "電撃"}, {RF3_IM_FIRE, "火"},
    {RF3_IM_COLD, "冷気"}, {RF3_IM_POIS, "毒"}, {RF3_IM_WATER, "水"},
};

constexpr flag_text resist_text[] = {
    {RF3_RES_NETH, "地獄"}, {RF3_RES_PLAS, "プラズマ"}, {RF3_RES_NEXUS, "因果混乱"}, {RF3_RES_DISE, "劣化"},
};

// Negative phrases, which can be chained with "し、" as they stand and so need no conjugation.
constexpr flag_text unaffected_text[] = {
    {RF3_NO_STUN, "朦朧としない"}, {RF3_NO_FEAR, "恐怖を感じない"},
    {RF3_NO_CONF, "混乱しない"},   {RF3_NO_SLEEP, "眠らされない"},
};

// Alertness by the race's sleep value: the least value each phrase covers.
constexpr std::pair<int, const char *> alertness_text[] = {
    {201, "を無視しがちであるが"},
    {96, "に対してほとんど注意を払わないが"},
    {76, "に対してあまり注意を払わないが"},
    {46, "を見過ごしがちであるが"},
    {26, "をほんの少しは見ており"},
    {11, "をしばらくは見ており"},
    {6, "を幾分注意深く見ており"},
    {4, "を注意深く見ており"},
    {2, "をかなり注意深く見ており"},
    {1, "を警戒しており"},
    {0, "をかなり警戒しており"},
};

// These flags are added to the lore even before the first kill, so sex, company and unique status
// can be told of a race never fought.
constexpr uint32_t always_known1 = RF1_UNIQUE | RF1_QUESTOR | RF1_MALE | RF1_FEMALE | RF1_FRIEND |
                                   RF1_FRIENDS | RF1_ESCORT | RF1_ESCORTS;
// The low eight bits of flags3, which a single kill reveals.
constexpr uint32_t kind_flags3 = 0xFF;
// Comes to 22 and serves as the drop count for both gold and items when everything is to be told.
constexpr int MAX_DROPS = 8 + 6 + 4 + 2 + 1 + 1;

void out(uint8_t colour, const char *text) { text_out_colour(colour, text); }
void out(const char *text) { text_out_colour(TERM_WHITE, text); }

// Form 1 links a phrase to a following one, and form 2 links a blow's method to its effect.
void out_verb(uint8_t colour, const char *phrase, int form) {
    char buf[128];
    conjugate(phrase, buf, sizeof(buf), form);
    out(colour, buf);
}

// The known entries of a list, joined with sep and each in colour; false when none is known.
bool out_list(const char *lead, const flag_text *list, size_t n, uint32_t known, uint8_t colour, const char *sep,
              const char *tail) {
    // The lead is written only once a known entry turns up and the tail only if one did, so an
    // empty list leaves no fragment. With fire and cold known in hurt_text, the output is lead, 火,
    // や, 冷気, tail.
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (!(known & list[i].bit)) continue;
        out(any ? sep : lead);
        out(colour, list[i].text);
        any = true;
    }
    if (any) out(tail);
    return any;
}

// Kills on both sides: this life's, those of ancestors, and how many ancestors the race killed.
void describe_kills(const monster_race &r, const monster_lore &l, const char *pronoun) {
    // Stays true unless a living unique has killed no ancestor; then no sentence is written, and
    // the line break is left out too.
    bool wrote = true;
    if (r.flags1 & RF1_UNIQUE) {
        if (l.deaths) {
            out(format_shared("%sはあなたの先祖を %d 人葬っている", pronoun, static_cast<int>(l.deaths)));
            // A max_num of 0 on a unique means it is already dead, so this chooses between revenge
            // still owed and revenge taken.
            out(r.max_num ? "のに、まだ仇討ちを果たしていない。" : "が、すでに仇討ちは果たしている！");
        } else if (!r.max_num) {
            out("あなたはこの仇敵をすでに葬り去っている。");
        } else {
            wrote = false;
        }
    } else if (l.deaths) {
        out(format_shared("このモンスターはあなたの先祖を %d 人葬っている", static_cast<int>(l.deaths)));
        // Kills of this life are preferred; the ancestors' total is told only when the present
        // character has none.
        if (l.pkills)
            out(format_shared("が、あなたはこのモンスターを少なくとも %d 体は倒している。", static_cast<int>(l.pkills)));
        else if (l.tkills)
            out(format_shared("が、%sはこのモンスターを少なくとも %d 体は倒している。", "あなたの先祖",
                              static_cast<int>(l.tkills)));
        else
            out(TERM_RED, format_shared("が、まだ%sを倒したことはない。", pronoun));
    } else if (l.pkills) {
        out(format_shared("あなたはこのモンスターを少なくとも %d 体は殺している。", static_cast<int>(l.pkills)));
    } else if (l.tkills) {
        out(format_shared("あなたの先祖はこのモンスターを少なくとも %d 体は殺している。", static_cast<int>(l.tkills)));
    } else {
        out("このモンスターを倒したことはない。");
    }
    if (wrote) out("\n");
}

void describe_movement(const monster_race &r, const monster_lore &l) {
    out("この");
    if (l.flags3 & RF3_ANIMAL) out(TERM_L_BLUE, "自然界の");
    if (l.flags3 & RF3_EVIL) out(TERM_L_BLUE, "邪悪なる");
    if (l.flags3 & RF3_UNDEAD) out(TERM_L_BLUE, "アンデッドの");
    // The adjectives above can pile up, but only one noun is used, the first that matches. A race
    // known as both dragon and demon is called a dragon.
    if (l.flags3 & RF3_DRAGON) out(TERM_L_BLUE, "ドラゴン");
    else if (l.flags3 & RF3_DEMON) out(TERM_L_BLUE, "デーモン");
    else if (l.flags3 & RF3_GIANT) out(TERM_L_BLUE, "ジャイアント");
    else if (l.flags3 & RF3_TROLL) out(TERM_L_BLUE, "トロル");
    else if (l.flags3 & RF3_ORC) out(TERM_L_BLUE, "オーク");
    else out("モンスター");
    out("は");

    // A town race is told at once, while a dungeon depth needs at least one kill in the lore.
    if (r.level == 0) {
        out(TERM_SLATE, "町に住み");
        out("、");
    } else if (l.tkills) {
        // "通常" (normally) is dropped for FORCE_DEPTH races, since place_one_monster refuses to put
        // them above their own level.
        out(TERM_SLATE, (l.flags1 & RF1_FORCE_DEPTH) ? "地下" : "通常地下");
        if (op_ptr->opt[OPT_depth_in_feet])
            out(TERM_SLATE, format_shared(" %d フィート", r.level * 50));
        else
            out(TERM_SLATE, format_shared(" %d 階", static_cast<int>(r.level)));
        out(TERM_SLATE, "で出現し");
        out("、");
    }

    bool r50 = l.flags1 & RF1_RAND_50, r25 = l.flags1 & RF1_RAND_25;
    if (r50 || r25) {
        // Both flags together give the strongest word, RAND_50 alone the middle one and RAND_25
        // alone the weakest.
        out(r50 && r25 ? "かなり" : r50 ? "幾分" : "少々");
        out("不規則に");
        // At speed 110 the linking "かつ" (and) is left out.
        if (r.speed != 110) out("、かつ");
    }

    // Speed 110 is normal. Above it the steps are 111 to 120, 121 to 130 and beyond; below it 100
    // to 109, 90 to 99 and less.
    if (r.speed > 130) out(TERM_GREEN, "信じ難いほど素早く");
    else if (r.speed > 120) out(TERM_GREEN, "非常に素早く");
    else if (r.speed > 110) out(TERM_GREEN, "素早く");
    else if (r.speed == 110) out(TERM_GREEN, "普通の速さで");
    else if (r.speed >= 100) out(TERM_GREEN, "ゆっくりと");
    else if (r.speed >= 90) out(TERM_GREEN, "非常にゆっくりと");
    else out(TERM_GREEN, "信じ難いほどゆっくりと");
    out("動いている");
    if (l.flags1 & RF1_NEVER_MOVE) out("、しかし侵入者を追跡しない");
    out("。");
}

void describe_experience(const monster_race &r) {
    // At least 1, because the level is a divisor below.
    int32_t plev = std::max<int32_t>(player.lev, 1);
    int32_t worth = static_cast<int32_t>(r.level) * r.mexp;
    int32_t whole = worth / plev;
    // Works out the fraction to three places and rounds to two. Level 10 with mexp 35 for a level
    // 12 character is 350 / 12: whole 29, remainder 2, 2000 / 12 = 166, and (166 + 5) / 10 = 17,
    // giving 29.17.
    int32_t hundredths = ((worth % plev) * 1000 / plev + 5) / 10;
    out("このモンスター");
    out("を倒すことは");
    out(format_shared(" %lu レベルのキャラクタにとって", static_cast<uint32_t>(plev)));
    out(format_shared(" %ld.%02ld ポイントの経験となる。", whole, hundredths));
}

// Innate attacks, breaths and spells; true when a breath or spell sentence was begun.
bool describe_magic(const monster_race &r, const monster_lore &l, const char *pronoun) {
    const char *innate[FLAG_BITS];
    const char *breath[FLAG_BITS];
    int n_innate = 0, n_breath = 0;
    for (int i = 0; i < FLAG_BITS; ++i) {
        if (!(l.flags4 & (1u << i))) continue;
        if (rf4_text[i].first == RF4_INNATE) innate[n_innate++] = rf4_text[i].second;
        else breath[n_breath++] = rf4_text[i].second;
    }
    if (n_innate) {
        out(pronoun);
        out("は");
        for (int i = 0; i < n_innate; ++i) {
            // Every phrase but the last is conjugated and followed by "たり、"; the last stays in
            // dictionary form because "ことがある" follows it.
            if (i + 1 < n_innate) {
                out_verb(TERM_L_RED, innate[i], 1);
                out("たり、");
            } else {
                out(TERM_L_RED, innate[i]);
            }
        }
        out("ことがある。");
    }

    if (n_breath) {
        out(pronoun);
        out("は");
        for (int i = 0; i < n_breath; ++i) {
            if (i) out("や");
            out(TERM_L_RED, breath[i]);
        }
        // Left without a full stop so that a spell clause can join on; the stop comes after the
        // odds at the end.
        out("のブレスを吐くことがある");
    }

    // Twice FLAG_BITS, since every bit of both the fifth and sixth words may be known at once.
    const char *spell[2 * FLAG_BITS];
    int n_spell = 0;
    for (int i = 0; i < FLAG_BITS; ++i)
        if (l.flags5 & (1u << i)) spell[n_spell++] = rf5_text[i];
    for (const auto &[bit, text] : rf6_text)
        if (l.flags6 & bit) spell[n_spell++] = text;
    if (n_spell) {
        // After a breath clause the spells continue the same sentence; otherwise the pronoun opens
        // a new one.
        if (n_breath) {
            out("、なおかつ");
        } else {
            out(pronoun);
            out("は");
        }
        if (l.flags2 & RF2_SMART) out(TERM_ORANGE, "的確に");
        out("魔法を使うことができ、");
        for (int i = 0; i < n_spell; ++i) {
            if (i) out("、");
            out(TERM_L_RED, spell[i]);
        }
        out("の呪文を唱えることがある");
    }

    // Innate attacks have already closed their own sentence, so without breath or spell there is
    // nothing to finish.
    if (!n_breath && !n_spell) return false;
    int seen = l.cast_innate + l.cast_spell;
    // The mean of the two frequencies, in percent. After more than 100 observed casts the odds are
    // told as they are: 25 gives 1/4. With fewer, the mean is rounded up to a multiple of ten: 25
    // becomes 30, told as about 1/3. Testing m > 0 also avoids dividing by zero.
    int m = (r.freq_innate + r.freq_spell) / 2;
    if (m > 0 && seen > 100) {
        out(format_shared("(確率:1/%d)", 100 / m));
    } else if (m > 0 && seen > 0) {
        out(format_shared("(確率:約1/%d)", 100 / (((m + 9) / 10) * 10)));
    }
    out("。");
    return true;
}

void describe_abilities(const monster_lore &l, const char *pronoun) {
    const char *known[std::size(ability_text)];
    int n = 0;
    for (const flag_text &a : ability_text)
        if (l.flags2 & a.bit) known[n++] = a.text;
    if (n) {
        out(pronoun);
        out("は");
        // All but the last ability are conjugated, as the closing "ことができる" needs a dictionary form
        // before it.
        for (int i = 0; i < n; ++i) {
            if (i + 1 < n) {
                out_verb(TERM_WHITE, known[i], 1);
                out("、");
            } else {
                out(known[i]);
            }
        }
        out("ことができる。");
    }
    for (const flag_text &t : trait_text) {
        if (!(l.flags2 & t.bit)) continue;
        out(pronoun);
        out(t.text);
    }
}

void describe_alertness(const monster_race &r, const monster_lore &l, const char *pronoun) {
    // The square of the wake count must exceed the sleep value: for sleep 30, five wakings (25)
    // are too few and six (36) suffice. An ignore count of 255, or ten kills of a race that never
    // sleeps, also reveals it.
    bool known = r.sleep < l.wake * l.wake || l.ignore == 255 || (r.sleep == 0 && l.tkills >= 10);
    if (!known) return;
    const char *phrase = alertness_text[std::size(alertness_text) - 1].second;
    // The thresholds descend, so the first one not above the sleep value is the right phrase: 30
    // passes over 46 and stops at 26. The order of the table must be kept.
    for (const auto &[least, text] : alertness_text) {
        if (r.sleep >= least) {
            phrase = text;
            break;
        }
    }
    out(format_shared("%sは侵入者%s、 %d フィート先から侵入者に気付くことがある。", pronoun, phrase, r.aaf * 10));
}

void describe_drops(const monster_lore &l, const char *pronoun) {
    if (!l.drop_gold && !l.drop_item) return;
    out(pronoun);
    out("は");
    // The larger of the two counts is told as one upper limit, not their sum.
    int n = std::max(l.drop_gold, l.drop_item);
    if (n == 1) out("一つの");
    else if (n == 2) out("一つか二つの");
    else out(format_shared(" %d 個までの", n));
    // Holds whatever must precede the next noun. It starts as the quality word and becomes "や"
    // once items are written, so a DROP_GREAT race with both reads 特別なアイテムや財宝, while one with only
    // gold gets the quality word before 財宝.
    const char *joiner = (l.flags1 & RF1_DROP_GREAT) ? "特別な" : (l.flags1 & RF1_DROP_GOOD) ? "上質な" : nullptr;
    if (l.drop_item) {
        if (joiner) out(joiner);
        out("アイテム");
        joiner = "や";
    }
    if (l.drop_gold) {
        if (joiner) out(joiner);
        out("財宝");
    }
    out("を持っていることがある。");
}

bool blow_damage_known(const monster_race &r, const monster_lore &l, int i) {
    // Bigger damage dice need more observed blows and deeper races fewer; blows of a unique count
    // double. A 2d6 blow of a level 20 race needs 24 * seen > 960, so 41 blows, or 21 from a
    // unique.
    int32_t level = 4 + r.level;
    int32_t seen = l.blows[i] * ((r.flags1 & RF1_UNIQUE) ? 2 : 1);
    return level * seen > 80 * r.blow[i].d_dice * r.blow[i].d_side;
}

void describe_blows(const monster_race &r, const monster_lore &l, const char *pronoun, const char *possessive) {
    int known[MONSTER_BLOWS];
    int n = 0;
    for (int i = 0; i < MONSTER_BLOWS; ++i) {
        const monster_blow &b = r.blow[i];
        // Keeps only blows that have been seen and whose method has a text, so indexing
        // blow_method_text below stays in range.
        if (b.method && b.method < BLOW_METHOD_COUNT && l.blows[i]) known[n++] = i;
    }
    if (!n) {
        // With no blow seen, a known NEVER_BLOW flag allows a definite statement; otherwise the
        // ignorance is admitted.
        if (l.flags1 & RF1_NEVER_BLOW) {
            out(pronoun);
            out("は物理的な攻撃方法を持たない。");
        } else {
            out(format_shared("%s攻撃については何も知らない。", possessive));
        }
        return;
    }
    for (int k = 0; k < n; ++k) {
        int i = known[k];
        const monster_blow &b = r.blow[i];
        bool last = k + 1 == n;
        if (k == 0) {
            out(pronoun);
            out("は");
        } else {
            out("、");
        }
        // A blow without damage dice has no damage to tell.
        if (b.d_dice && b.d_side && blow_damage_known(r, l, i)) {
            out(format_shared(" %dd%d ", static_cast<int>(b.d_dice), static_cast<int>(b.d_side)));
            out("のダメージで");
        }
        const char *method = blow_method_text[b.method];
        const char *effect = b.effect < BLOW_EFFECT_COUNT ? blow_effect_text[b.effect] : nullptr;
        // A method is tied to its effect with form 2, and a blow to the next blow with form 1. The
        // last blow ends in plain form because only the full stop follows.
        if (effect) {
            out_verb(TERM_WHITE, method, 2);
            if (last) out(TERM_L_RED, effect);
            else out_verb(TERM_L_RED, effect, 1);
        } else if (last) {
            out(method);
        } else {
            out_verb(TERM_WHITE, method, 1);
        }
    }
    out("。");
}

// The lore as this paragraph may use it: what is always known, what a kill teaches, or everything.
monster_lore known_lore(const monster_race &r, const monster_lore &seen, bool everything) {
    // Works on a copy, so revealing everything for display leaves the stored lore as it was.
    monster_lore l = seen;
    l.flags1 |= r.flags1 & always_known1;
    if (l.tkills > 0) {
        l.flags3 |= r.flags3 & kind_flags3;
        l.flags1 |= r.flags1 & (RF1_FORCE_DEPTH | RF1_FORCE_MAXHP);
    }
    if (!everything) return l;
    // The counters are raised as well as the flags, because the describing functions test kills,
    // wakings, blows and casts against thresholds before telling a number.
    l.tkills = 32767;
    l.wake = l.ignore = 255;
    for (int i = 0; i < MONSTER_BLOWS; ++i)
        if (r.blow[i].method) l.blows[i] = 255;
    l.drop_gold = l.drop_item = MAX_DROPS;
    // Overrides the full counts just set, so a race limited to one sort of drop is not credited
    // with the other.
    if (r.flags1 & RF1_ONLY_ITEM) l.drop_gold = 0;
    if (r.flags1 & RF1_ONLY_GOLD) l.drop_item = 0;
    l.cast_innate = l.cast_spell = 255;
    l.flags1 = r.flags1;
    l.flags2 = r.flags2;
    l.flags3 = r.flags3;
    l.flags4 = r.flags4;
    l.flags5 = r.flags5;
    l.flags6 = r.flags6;
    return l;
}

}  // namespace

void describe_race_lore(int r_idx, bool spoilers) {
    const monster_race &r = mr_info[r_idx];
    // The cheat option reveals as much as spoilers does, but only spoilers suppresses the kill
    // history, experience and armour sentences below.
    const monster_lore l = known_lore(r, lore_list[r_idx], spoilers || op_ptr->opt[OPT_cheat_know]);
    const bool details = op_ptr->opt[OPT_show_details];

    const char *pronoun = "それ", *possessive = "それの";
    // Reads the merged lore, where the sex flags are known without a kill; a race with neither
    // flag stays "それ".
    if (l.flags1 & RF1_FEMALE) pronoun = "彼女", possessive = "彼女の";
    else if (l.flags1 & RF1_MALE) pronoun = "彼", possessive = "彼の";

    if (!spoilers && details) describe_kills(r, l, pronoun);
    if (details || spoilers) {
        out(mr_text + r.text);
        out("\n");
    }
    describe_movement(r, l);
    if (!spoilers && l.tkills) describe_experience(r);
    describe_magic(r, l, pronoun);

    int32_t level = r.level;
    // Integer division sets the kills needed, fewer for deeper races. At level 20 an ordinary race
    // needs more than 304 / 24 = 12, so 13 kills; a unique needs more than 304 / 63 = 4, so 5.
    bool armour_known = (r.flags1 & RF1_UNIQUE) ? l.tkills > 304 / (38 + 5 * level / 4) : l.tkills > 304 / (4 + level);
    if (!spoilers && armour_known) {
        out(format_shared("%sは AC%d の防御力と", pronoun, static_cast<int>(r.ac)));
        // FORCE_MAXHP races are created with the highest roll, so the product of the dice is their
        // exact health and not just a range.
        if (l.flags1 & RF1_FORCE_MAXHP)
            out(format_shared(" %d の体力がある。", r.hdice * r.hside));
        else
            out(format_shared(" %dd%d の体力がある。", static_cast<int>(r.hdice), static_cast<int>(r.hside)));
    }

    describe_abilities(l, pronoun);
    char lead[32];
    format_into(lead, sizeof(lead), "%sには", pronoun);
    out_list(lead, hurt_text, std::size(hurt_text), l.flags3, TERM_YELLOW, "や", "でダメージを与えられる。");
    // The lead is rebuilt with another particle; the three lists after it share this one.
    format_into(lead, sizeof(lead), "%sは", pronoun);
    out_list(lead, immune_text, std::size(immune_text), l.flags3, TERM_ORANGE, "と", "の耐性を持っている。");
    out_list(lead, resist_text, std::size(resist_text), l.flags3, TERM_ORANGE, "と", "の耐性を持っている。");
    out_list(lead, unaffected_text, std::size(unaffected_text), l.flags3, TERM_YELLOW, "し、", "。");

    describe_alertness(r, l, pronoun);
    // Escorts take precedence, so a race that comes with both escorts and friends gets just the
    // escort sentence.
    if (l.flags1 & (RF1_ESCORT | RF1_ESCORTS)) {
        out(pronoun);
        out("は通常護衛を伴って現れる。");
    } else if (l.flags1 & (RF1_FRIEND | RF1_FRIENDS)) {
        out(pronoun);
        out("は通常集団で現れる。");
    }
    describe_drops(l, pronoun);
    describe_blows(r, l, pronoun, possessive);
    if (l.flags1 & RF1_QUESTOR) out("あなたはこのモンスターを殺したいという強い欲望を感じている...");
    out("\n");
}

void roff_top(int r_idx) {
    const monster_race &r = mr_info[r_idx];
    bool english = op_ptr->opt[OPT_english_monster];
    Term_erase_span(0, 0, 255);
    Term_move_to(0, 0);
    // English names take an article unless the race is unique.
    if (english && !(r.flags1 & RF1_UNIQUE)) Term_add_text(-1, TERM_WHITE, "The ");
    Term_add_text(-1, TERM_WHITE, mr_name + (english ? r.name : r.jp_name));
    Term_add_text(-1, TERM_WHITE, " ('");
    Term_add_char(r.d_attr, r.d_char);
    Term_add_text(-1, TERM_WHITE, "')/('");
    Term_add_char(r.x_attr, r.x_char);
    // A picture in big-tile mode takes two columns, so a filler follows it to keep the closing
    // text from covering its second half.
    if (use_bigtile && (r.x_attr & ATTR_PICTURE)) Term_add_char(WIDE_FILLER, static_cast<char>(WIDE_FILLER));
    Term_add_text(-1, TERM_WHITE, "'):");
}

namespace {

// The paragraph goes to the screen whatever writer was set, and the writer is put back after.
void roff_on_screen(int r_idx) {
    text_out_fn saved = text_out_target;
    text_out_target = text_out_screen;
    // Starts on row 1 and leaves row 0 to roff_top, which runs last and moves the cursor there;
    // calling it first would need the cursor set again for the paragraph.
    Term_move_to(0, 1);
    describe_race_lore(r_idx, false);
    text_out_target = saved;
    roff_top(r_idx);
}

}  // namespace

void screen_roff(int r_idx) {
    // Pending messages are dealt with first, before the heading takes over the top row.
    message_flush();
    Term_erase_span(0, 1, 255);
    roff_on_screen(r_idx);
}

void display_roff(int r_idx) {
    // Clears the whole terminal, where screen_roff erases just the row the paragraph starts on.
    Term_clear();
    roff_on_screen(r_idx);
}
