// What the player knows an object does: the sentences about its powers and the full information screen.
#include "object/object_info.h"

#include <cstdlib>

#include "data/records.h"
#include "data/script_hooks.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/object_name.h"
#include "object/random_artifacts.h"
#include "player/player.h"
#include "player/spell_commands.h"
#include "term/inkey.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "term/text_out.h"

// Turns an object's powers into sentences and prints them through text_out, to the screen or a
// file. object_info_out takes the flags the player may know and passes them to one helper per
// group of powers; the helpers report whether they wrote anything, so callers can recognise an
// object with nothing to tell. This flag is shared state: once set, the next info_out call spends
// it on a paragraph break. The text_out target is global as well, so functions that redirect it
// put the old one back before they return.
bool object_info_new_paragraph;

namespace {

struct power_word {
    uint32_t flag;
    const char *text;
};

constexpr power_word stat_words[] = {
    {TR1_STR, "腕力"}, {TR1_INT, "知能"}, {TR1_WIS, "賢さ"}, {TR1_DEX, "器用さ"}, {TR1_CON, "耐久力"}, {TR1_CHR, "魅力"},
};
// out_stats takes a count of 6 to mean every stat, so the table must hold exactly the six.
static_assert(std::size(stat_words) == 6);

constexpr power_word sustain_words[] = {
    {TR2_SUST_STR, "腕力"}, {TR2_SUST_INT, "知能"}, {TR2_SUST_WIS, "賢さ"},
    {TR2_SUST_DEX, "器用さ"}, {TR2_SUST_CON, "耐久力"}, {TR2_SUST_CHR, "魅力"},
};
static_assert(std::size(sustain_words) == 6);

constexpr power_word ability_words[] = {
    {TR1_STEALTH, "隠密能力"}, {TR1_SEARCH, "探索能力"}, {TR1_INFRA, "赤外線視力"}, {TR1_TUNNEL, "採掘能力"},
    {TR1_SPEED, "速度"}, {TR1_BLOWS, "打撃速度"}, {TR1_SHOTS, "射撃速度"}, {TR1_MIGHT, "射撃の威力"},
};
static_assert(std::size(ability_words) == 8);

constexpr power_word brand_words[] = {
    {TR1_BRAND_ACID, "酸"}, {TR1_BRAND_ELEC, "電撃"}, {TR1_BRAND_FIRE, "火炎"},
    {TR1_BRAND_COLD, "冷気"}, {TR1_BRAND_POIS, "毒"},
};
static_assert(std::size(brand_words) == 5);

constexpr power_word immunity_words[] = {
    {TR2_IM_ACID, "酸"}, {TR2_IM_ELEC, "電撃"}, {TR2_IM_FIRE, "火炎"}, {TR2_IM_COLD, "冷気"},
};
// out_resists uses one index for this table and resist_words, so entries 0 to 3 must name the same
// elements in both.
static_assert(std::size(immunity_words) == 4);

// The four elemental resistances share their order with the immunities above.
constexpr power_word resist_words[] = {
    {TR2_RES_ACID, "酸"}, {TR2_RES_ELEC, "電撃"}, {TR2_RES_FIRE, "火炎"}, {TR2_RES_COLD, "冷気"},
    {TR2_RES_POIS, "毒"}, {TR2_RES_FEAR, "恐怖"}, {TR2_RES_LITE, "閃光"}, {TR2_RES_DARK, "暗黒"},
    {TR2_RES_BLIND, "盲目"}, {TR2_RES_CONFU, "混乱"}, {TR2_RES_SOUND, "轟音"}, {TR2_RES_SHARD, "破片"},
    {TR2_RES_NEXUS, "因果混乱"}, {TR2_RES_NETHR, "地獄"}, {TR2_RES_CHAOS, "カオス"}, {TR2_RES_DISEN, "劣化"},
};
static_assert(std::size(resist_words) == 16);

constexpr power_word ignore_words[] = {
    {TR3_IGNORE_ACID, "酸"}, {TR3_IGNORE_ELEC, "電撃"}, {TR3_IGNORE_FIRE, "火炎"}, {TR3_IGNORE_COLD, "冷気"},
};
static_assert(std::size(ignore_words) == 4);

constexpr power_word gift_words[] = {
    {TR3_FREE_ACT, "麻痺に対する免疫"}, {TR3_TELEPATHY, "テレパシーの能力"}, {TR3_SEE_INVIS, "透明なものを見る能力"},
};
static_assert(std::size(gift_words) == 3);

constexpr int MAX_LIST = 20;

// Keeps pointers and not copies, so the phrases must outlive the list. Only the first count
// entries of item are set.
struct word_list {
    const char *item[MAX_LIST];
    int count = 0;
    void add(const char *text) {
        // A full list drops further phrases instead of writing past the array. The longest one
        // built here is in out_resists: 16 resistances and hold life make 17.
        if (count < MAX_LIST) item[count++] = text;
    }
    // Phrases come out in table order, not bit order, so the table decides how the sentence reads.
    void add_flags(uint32_t flags, const power_word *words, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (flags & words[i].flag) add(words[i].text);
    }
};

// The pending break is spent by the first piece of text only. When nothing is written the flag
// stays set, which is why object_info_show clears it afterwards.
void info_out(const char *text) {
    if (object_info_new_paragraph) {
        text_out("\n\n　");
        object_info_new_paragraph = false;
    }
    text_out(text);
}

void out_plain(const word_list &list) {
    for (int i = 0; i < list.count; ++i) {
        if (i) info_out("、");
        info_out(list.item[i]);
    }
}

// Every phrase but the last takes the joining form of its verb.
void out_conjugated(const word_list &list) {
    for (int i = 0; i < list.count; ++i) {
        if (i + 1 < list.count) {
            char joined[160];
            // The buffer starts as the plain phrase, so it holds valid text before conjugate is
            // given it.
            format_into(joined, sizeof(joined), "%s", list.item[i]);
            conjugate(list.item[i], joined, sizeof(joined), 1);
            info_out(joined);
            info_out("、");
        } else {
            info_out(list.item[i]);
        }
    }
}

// The verb carries the sign and the number is absolute: a pval of -3 prints 3 with the verb for
// decreasing. Zero would also read as a decrease, so both callers return early on it.
void out_change(int pval) {
    info_out(format_shared("を %d ", std::abs(pval)));
    info_out(pval > 0 ? "増加させる。" : "減少させる。");
}

bool out_stats(const object_type *o, uint32_t f1) {
    if (o->pval == 0) return false;
    word_list list;
    list.add_flags(f1, stat_words, std::size(stat_words));
    if (!list.count) return false;
    if (list.count == 6) {
        info_out("それはすべてのステータス");
    } else {
        info_out("それは");
        out_plain(list);
    }
    out_change(o->pval);
    return true;
}

bool out_abilities(const object_type *o, uint32_t f1) {
    if (o->pval == 0) return false;
    word_list list;
    list.add_flags(f1, ability_words, std::size(ability_words));
    if (!list.count) return false;
    info_out("それは");
    out_plain(list);
    out_change(o->pval);
    return true;
}

// A kill power outranks the slay for the same race: with SLAY_DRAGON and KILL_DRAGON both set,
// dragons appear only in the strong list.
bool out_slays(uint32_t f1) {
    word_list normal, strong;
    if (f1 & TR1_SLAY_ANIMAL) normal.add("動物");
    if (f1 & TR1_SLAY_ORC) normal.add("オーク");
    if (f1 & TR1_SLAY_TROLL) normal.add("トロル");
    if (f1 & TR1_SLAY_GIANT) normal.add("ジャイアント");
    if ((f1 & TR1_SLAY_DRAGON) && !(f1 & TR1_KILL_DRAGON)) normal.add("ドラゴン");
    if ((f1 & TR1_SLAY_DEMON) && !(f1 & TR1_KILL_DEMON)) normal.add("デーモン");
    if ((f1 & TR1_SLAY_UNDEAD) && !(f1 & TR1_KILL_UNDEAD)) normal.add("アンデッド");
    if (f1 & TR1_SLAY_EVIL) normal.add("すべての邪悪な生物");
    if (f1 & TR1_KILL_DRAGON) strong.add("ドラゴン");
    if (f1 & TR1_KILL_DEMON) strong.add("デーモン");
    if (f1 & TR1_KILL_UNDEAD) strong.add("アンデッド");
    if (normal.count) {
        info_out("それは");
        out_plain(normal);
        info_out("に大きなダメージを与え");
        // The normal clause is left open so that the strong one can continue it; this ending
        // closes it when no strong clause follows.
        if (!strong.count) info_out("る。");
    }
    if (strong.count) {
        // The subject is already written when a normal clause came first.
        if (!normal.count) info_out("それは");
        out_plain(strong);
        info_out("に対して特に恐るべき力を発揮する。");
    }
    return normal.count || strong.count;
}

bool out_sentence(const word_list &list, const char *ending) {
    if (!list.count) return false;
    info_out("それは");
    out_plain(list);
    info_out(ending);
    return true;
}

bool out_resists(uint32_t f2, uint32_t f3) {
    word_list list;
    for (size_t i = 0; i < std::size(resist_words); ++i) {
        if (!(f2 & resist_words[i].flag)) continue;
        // Immunity makes the resistance redundant: with IM_FIRE and RES_FIRE, only the immunity
        // sentence names fire. The size test must come first, as immunity_words has 4 entries and
        // this loop runs to 16.
        if (i < std::size(immunity_words) && (f2 & immunity_words[i].flag)) continue;
        list.add(resist_words[i].text);
    }
    // Hold life is a flag of the third word, but it reads as one more resistance.
    if (f3 & TR3_HOLD_LIFE) list.add("生命力吸収");
    return out_sentence(list, "への耐性を授ける。");
}

bool out_sustains(uint32_t f2) {
    word_list list;
    list.add_flags(f2, sustain_words, std::size(sustain_words));
    if (list.count == 6) {
        info_out("それはすべてのステータスを維持する。");
        return true;
    }
    return out_sentence(list, "を維持する。");
}

bool out_misc(const object_type *o, uint32_t f3) {
    bool wrote = false;
    word_list misc;
    if (f3 & TR3_BLESSED) misc.add("神に祝福されている");
    if (f3 & TR3_IMPACT) misc.add("衝撃で地震を引き起こす");
    if (f3 & TR3_SLOW_DIGEST) misc.add("新陳代謝を遅くする");
    if (f3 & TR3_FEATHER) misc.add("あなたを羽のように落下させる");
    // An artifact light source gets this phrase even without the LITE flag.
    if ((f3 & TR3_LITE) || (o->tval == TV_LITE && artifact_p(o))) misc.add("周囲のダンジョンを照らす");
    if (f3 & TR3_REGEN) misc.add("再生速度を速める");
    if (misc.count) {
        info_out("それは");
        out_conjugated(misc);
        info_out("。");
        wrote = true;
    }

    word_list gifts, banes;
    gifts.add_flags(f3, gift_words, std::size(gift_words));
    if (f3 & TR3_AGGRAVATE) banes.add("周囲のモンスターを怒らせる");
    if (f3 & TR3_DRAIN_EXP) banes.add("経験値を吸収する");
    if (f3 & TR3_TELEPORT) banes.add("ランダムなテレポートを引き起こす");
    // The strongest curse is tested first and only one is named. An ordinary curse is mentioned
    // only on a known object, so the text does not give it away early.
    if (cursed_p(o)) {
        if (f3 & TR3_PERMA_CURSE)
            banes.add("永遠の呪いがかけられている");
        else if (f3 & TR3_HEAVY_CURSE)
            banes.add("強力な呪いがかけられている");
        else if (object_known_p(o))
            banes.add("呪われている");
    }
    if (gifts.count) {
        info_out("それは");
        out_plain(gifts);
        info_out("を授ける");
        // With banes to follow, the sentence stays open and the next block joins on with "が、".
        if (!banes.count) info_out("。");
        wrote = true;
    }
    if (banes.count) {
        info_out(gifts.count ? "が、" : "それは");
        out_conjugated(banes);
        info_out("。");
        wrote = true;
    }
    return wrote;
}

bool out_activation(const object_type *o, uint32_t f3) {
    if (!(f3 & TR3_ACTIVATE)) return false;
    info_out("それは発動可能だ: ");
    const char *text = describe_item_activation(o);
    // The activation may have no description; the sentence is still finished with its full stop.
    if (text && *text) info_out(text);
    info_out("。");
    return true;
}

bool out_ignores(uint32_t f3) {
    word_list list;
    list.add_flags(f3, ignore_words, std::size(ignore_words));
    if (list.count == 4) {
        info_out("それは四元素の攻撃では傷つかない。");
        return true;
    }
    return out_sentence(list, "では傷つかない。");
}

// Offset 0 stands for no text. That case and an unloaded heap both give an empty string, so
// callers need only look at the first character.
const char *heap_text(const char *heap, uint32_t offset) { return heap && offset ? heap + offset : ""; }

}  // namespace

bool object_info_out(const object_type *o) {
    uint32_t f1, f2, f3;
    object_flags_seen(o, &f1, &f2, &f3);
    bool wrote = false;
    // The |= form runs every helper; a short-circuiting || would stop at the first one that wrote
    // something.
    wrote |= out_stats(o, f1);
    wrote |= out_abilities(o, f1);
    wrote |= out_slays(f1);
    word_list brands, immunities;
    brands.add_flags(f1, brand_words, std::size(brand_words));
    wrote |= out_sentence(brands, "の属性が付与されている。");
    immunities.add_flags(f2, immunity_words, std::size(immunity_words));
    wrote |= out_sentence(immunities, "に対する完全な免疫を授ける。");
    wrote |= out_resists(f2, f3);
    wrote |= out_sustains(f2);
    wrote |= out_misc(o, f3);
    wrote |= out_activation(o, f3);
    wrote |= out_ignores(f3);

    // object_flags_seen holds back part of an artifact's flags and the extra power until
    // IDENT_MENTAL is set, so these objects get a hint. An ego item without xtra1 gets none, since
    // its ego flags are already shown.
    if (object_known_p(o) && !(o->ident & IDENT_MENTAL) && (artifact_p(o) || o->xtra1)) {
        // On the screen the hint starts its own paragraph; in a file it runs on from the text
        // before it.
        if (text_out_target == text_out_screen) object_info_new_paragraph = true;
        info_out("それは隠された力を持っているかもしれない。");
        wrote = true;
    }
    return wrote;
}

// Writes the same sentences to a file with a margin of 3. All three text_out globals are saved
// first and restored at the end, so output in progress elsewhere carries on unchanged. The closing
// newline is written only if there was a sentence to end.
void identify_random_gen(FILE *stream, const object_type *o) {
    text_out_fn old_target = text_out_target;
    FILE *old_stream = text_out_stream;
    int old_margin = text_out_margin;
    object_info_new_paragraph = false;
    text_out_to_file(stream);
    text_out_margin = 3;
    if (object_info_out(o)) text_out("\n");
    text_out_margin = old_margin;
    text_out_stream = old_stream;
    text_out_target = old_target;
}

// The spells of a book are not listed after its text yet.
void object_info_show(const object_type *o) {
    text_out_fn old_target = text_out_target;
    text_out_target = text_out_screen;
    Term_clear();
    Term_move_to(0, 0);

    char name[160], line[170];
    object_desc(name, sizeof(name), o, true, 3);
    format_into(line, sizeof(line), "%^s", name);
    text_out_colour(TERM_YELLOW, line);

    bool described = false;
    bool known = object_known_p(o);
    const char *text = "";
    bool artifact_text = false;
    // True when the random artifacts option is on and this artifact is not one of those kept.
    // op_ptr is tested before its options are read.
    bool remade = artifact_p(o) && op_ptr && op_ptr->opt[OPT_adult_rand_artifacts] && !random_artifact_kept(o->name1);
    if (!remade && known && artifact_p(o)) {  // a remade artifact's story is not its own
        text = heap_text(a_text, a_info[o->name1].text);
        artifact_text = *text != 0;
    }
    // An artifact's story replaces the kind's text. An artifact without one falls through to the
    // kind's text below.
    if (artifact_text) {
        text_out("\n\n   ");
        text_out(text);
        described = true;
    } else if (object_aware_p(o) || known) {
        text = heap_text(k_text, k_info[o->k_idx].text);
        if (*text) {
            text_out("\n\n   ");
            text_out(text);
            described = true;
        }
        // The ego text follows the kind's text and does not replace it. It needs a known object,
        // whereas the kind's text needs only an aware kind.
        if (known && ego_item_p(o)) {
            const char *ego = heap_text(e_text, e_info[o->name2].text);
            if (*ego) {
                text_out("\n\n   ");
                text_out(ego);
                described = true;
            }
        }
    }

    // Sets the powers off from the description. The flag is cleared after the call because an
    // object without powers leaves it unspent, and it would break the next text written.
    object_info_new_paragraph = true;
    bool powers = object_info_out(o);
    object_info_new_paragraph = false;
    if (!known)
        text_out("\n\n   このアイテムはまだ鑑定されていない。");
    else if (!described && !powers)
        text_out("\n\n   このアイテムは特殊な能力を持っていないようだ。");
    text_out_target = old_target;
}

// The information clears the whole screen, so the old contents are saved first and loaded back
// after the key press.
void object_info_screen(const object_type *o) {
    screen_save();
    object_info_show(o);
    // object_info_show has already put the caller's target back, so the prompt needs the screen
    // target set again.
    text_out_fn old_target = text_out_target;
    text_out_target = text_out_screen;
    text_out_colour(TERM_L_BLUE, "\n\n[何かキーを押して下さい]\n");
    text_out_target = old_target;
    inkey();
    screen_load();
    // Comes after screen_load so that the spells are drawn over the restored screen. A spell_book
    // of 0 matches nothing, not even an object whose tval is 0.
    if (cp_ptr->spell_book && o->tval == cp_ptr->spell_book) show_spells_over_screen(o, "[何かキーを押して下さい]");
}
