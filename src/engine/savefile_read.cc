// Reading the body of a save file: every block in order, with the checks and repairs that keep a
// damaged or older file from putting impossible values into the game.
#include <algorithm>
#include <cstring>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "engine/savefile.h"
#include "engine/savefile_blocks.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/random.h"
#include "foundation/strings.h"
#include "foundation/text_store.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/random_artifacts.h"
#include "object/store.h"
#include "player/player.h"
#include "player/sex.h"
#include "term/message.h"
#include "ui/option_table.h"
#include "ui/options.h"

// Turns the stored bytes of a save file back into the game's global state. read_save_body drives
// it: it calls one reader per block in the order the blocks lie in the file, and the first false
// ends the load. Most readers write straight into the globals, so a failed load leaves them partly
// filled. The version values must be set before it starts, because older_than picks between
// layouts by them. Later blocks lean on earlier ones: the options decide whether a random artifact
// block follows, and items are repaired from the artifact records already read.
uint8_t sf_major, sf_minor, sf_patch, sf_extra;

// Compares from the major number down and stops at the first that differs: a 2.9.8 file is older
// than 3.0.1 because 2 < 3. Equal versions are not older, and sf_extra plays no part.
bool older_than(int a, int b, int c) {
    if (sf_major != a) return sf_major < a;
    if (sf_minor != b) return sf_minor < b;
    return sf_patch < c;
}

namespace {

constexpr int TEXT_BUFFER = 128;
constexpr uint32_t EGO_PVAL_FLAGS = 0x0000FFFF;  // the low flags1 bits whose power is the pval
constexpr uint8_t DIGIT_SETTING_MAX = 9;          // the delay and the warning are set with one digit

// Returns false so that a reader can show its message and give up in one return statement.
template <typename... Args>
bool fail_note(const char *format, Args... args) {
    char text[160];
    format_into(text, sizeof(text), format, args...);
    load_note(text);
    return false;
}

void verbose_note(const char *text) {
    if (arg_fiddle) load_note(text);
}

// Half-width katakana look like EUC-JP, so only files from before this version are converted.
void read_text(save_reader &r, char *buffer, size_t size) {
    // The text is unchained and cut to the buffer first, then converted in place. A file of the
    // current version skips the conversion, since older_than is false for equal numbers.
    r.text(buffer, size);
    if (older_than(SAVE_MAJOR, SAVE_MINOR, SAVE_PATCH)) convert_read_string(buffer);
}

// Takes 20 bytes: 4 + 4 + 2 + 2 and 8 of padding. write_save_file later raises the save_count
// restored here.
bool read_header(save_reader &r) {
    save_extra = r.u32();
    save_time = r.u32();
    save_lives = r.u16();
    save_count = r.u16();
    r.skip(8);
    return !r.failed;
}

bool read_random(save_reader &r) {
    r.skip(2);
    uint16_t position = r.u16();
    uint32_t words[STATE_WORDS];
    // The words go to a local array first, so a short file or a bad position leaves the running
    // generator as it was.
    for (uint32_t &word : words) word = r.u32();
    if (r.failed) return false;
    // The position indexes state_table, so it must lie below STATE_WORDS.
    if (position >= STATE_WORDS) return fail_note("乱数の状態が壊れています(%u)！", static_cast<uint32_t>(position));
    state_index = position;
    std::memcpy(state_table, words, sizeof(words));
    Rand_quick = false;
    verbose_note("乱数情報をロードしました");
    return true;
}

bool read_options(save_reader &r) {
    r.skip(16);
    uint8_t delay = r.u8();
    uint8_t warn = r.u8();
    r.skip(2);
    uint32_t values[8], masks[8], windows[8], window_masks[8];
    // Four groups of eight words, each group complete before the next. An option's place is its
    // number split by 32: option 37 is bit 5 of word 1.
    for (uint32_t &v : values) v = r.u32();
    for (uint32_t &m : masks) m = r.u32();
    for (uint32_t &v : windows) v = r.u32();
    for (uint32_t &m : window_masks) m = r.u32();
    if (r.failed) return false;
    // Larger values are cut to 9 and the load goes on.
    op_ptr->delay_factor = std::min(delay, DIGIT_SETTING_MAX);
    op_ptr->hitpoint_warn = std::min(warn, DIGIT_SETTING_MAX);
    for (int i = 0; i < OPTION_MAX; ++i) {
        uint32_t bit = 1u << (i % 32);
        // An option is taken only if it had a name when the file was written, which its mask bit
        // tells, and has one now. Any other keeps the value it had before the load.
        if (option_info[i].name && (masks[i / 32] & bit)) op_ptr->opt[i] = (values[i / 32] & bit) != 0;
    }
    options_mark_cheats();  // a cheat saved on without its mark still marks the character
    for (int w = 0; w < 8; ++w) {
        for (int b = 0; b < 32; ++b) {
            uint32_t bit = 1u << b;
            // Bits are only added here, so a window flag that was set before the load stays set.
            if (window_flag_names[b] && (windows[w] & window_masks[w] & bit)) op_ptr->window_flag[w] |= bit;
        }
    }
    verbose_note("オプションをロードしました");
    return true;
}

bool read_messages(save_reader &r) {
    // The count is signed, and a negative one reads no messages. The file holds the oldest message
    // first, so logging them in turn restores their order.
    int16_t count = r.s16();
    for (int i = 0; i < count && !r.failed; ++i) {
        char text[TEXT_BUFFER];
        read_text(r, text, sizeof(text));
        // Files before 2.9.1 carry no type after the text, so nothing may be read for it. A type
        // outside the known range becomes 0 and the message is kept.
        int type = older_than(2, 9, 1) ? 0 : r.u16();
        if (!r.failed) log_message(text, type < MESSAGE_TYPES ? type : 0);
    }
    if (r.failed) return false;
    verbose_note("メッセージをロードしました");
    return true;
}

bool read_lore(save_reader &r) {
    uint16_t count = r.u16();
    if (r.failed) return false;
    // The count may be smaller than the number of races, and the races after it then keep what
    // they had. A larger one would run past lore_list and mr_info.
    if (count > limits->max_monster_races)
        return fail_note("モンスターの種族が多すぎる(%u)！", static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        monster_lore l{};
        l.sights = r.s16();
        l.deaths = r.s16();
        l.pkills = r.s16();
        l.tkills = r.s16();
        l.wake = r.u8();
        l.ignore = r.u8();
        l.spare_1 = r.u8();
        l.spare_2 = r.u8();
        l.drop_gold = r.u8();
        l.drop_item = r.u8();
        l.cast_innate = r.u8();
        l.cast_spell = r.u8();
        for (uint8_t &b : l.blows) b = r.u8();
        const monster_race &race = mr_info[i];
        // Masking with the race's own flags keeps the memory from claiming what the race lacks:
        // stored 0110 against race flags 0011 leaves 0010.
        l.flags1 = r.u32() & race.flags1;
        l.flags2 = r.u32() & race.flags2;
        l.flags3 = r.u32() & race.flags3;
        l.flags4 = r.u32() & race.flags4;
        l.flags5 = r.u32() & race.flags5;
        l.flags6 = r.u32() & race.flags6;
        uint8_t max_num = r.u8();
        r.skip(3);
        if (r.failed) return false;
        // The record is stored only once all its bytes have been read, so a short file never
        // leaves half a memory behind.
        lore_list[i] = l;
        mr_info[i].max_num = max_num;
    }
    verbose_note("モンスターの思い出をロードしました");
    return true;
}

bool read_object_memory(save_reader &r) {
    uint16_t count = r.u16();
    if (r.failed) return false;
    if (count > limits->max_kinds) return fail_note("アイテムの種類が多すぎる(%u)！", static_cast<uint32_t>(count));
    for (int k = 0; k < count; ++k) {
        uint8_t bits = r.u8();
        // Bit 0 is aware and bit 1 is tried, so a stored 3 sets both. Past the end of the file the
        // reader yields 0, which clears both before the check below ends the load.
        k_info[k].aware = (bits & 1) != 0;
        k_info[k].tried = (bits & 2) != 0;
    }
    if (r.failed) return false;
    verbose_note("アイテムの記録をロードしました");
    return true;
}

bool read_quests(save_reader &r) {
    uint16_t count = r.u16();
    if (r.failed) return false;
    if (count > QUEST_COUNT) return fail_note("クエストが多すぎる(%u)！", static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each entry takes four bytes, the level and three of padding.
        quest_list[i].level = r.u8();
        r.skip(3);
    }
    if (r.failed) return false;
    verbose_note("クエスト情報をロードしました");
    return true;
}

bool read_artifacts(save_reader &r) {
    uint16_t count = r.u16();
    if (r.failed) return false;
    if (count > limits->max_artifacts)
        return fail_note("伝説のアイテムが多すぎる(%u)！", static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        // These counts are restored well before the items and the level, so nothing read later may
        // reset them.
        a_info[i].cur_num = r.u8();
        r.skip(3);
    }
    if (r.failed) return false;
    verbose_note("伝説のアイテムをロードしました");
    return true;
}

// Set by read_player and needed afterwards by read_random_artifacts, when the file is too old to
// hold the artifact records themselves.
uint32_t stored_randart_format;

bool read_spells(save_reader &r) {
    player_type &p = player;
    if (older_than(2, 9, 8)) {
        // The old spell data of these classes is passed over, 24 bytes of bit sets and 64 of
        // order, and the character starts with no spell learned. The order is filled with 99,
        // which lies above the last spell number, 63. The class must already be checked, as it
        // indexes pc_info.
        if (older_than(2, 9, 7) && pc_info[p.pclass].spell_book == TV_MAGIC_BOOK) {
            r.skip(24 + 64);
            std::memset(p.spell_flags, 0, sizeof(p.spell_flags));
            std::memset(p.spell_order, 99, sizeof(p.spell_order));
            return !r.failed;
        }
        // Two words each for learned, worked and forgotten. Spell 40 is bit 8 of the second word
        // of its pair, so it is looked up in sets[1], sets[3] and sets[5].
        uint32_t sets[6];
        for (uint32_t &s : sets) s = r.u32();
        for (int i = 0; i < SAVE_SPELLS; ++i) {
            int word = i / 32;
            uint32_t bit = 1u << (i % 32);
            uint8_t f = 0;
            if (sets[word] & bit) f |= PY_SPELL_LEARNED;
            if (sets[2 + word] & bit) f |= PY_SPELL_WORKED;
            if (sets[4 + word] & bit) f |= PY_SPELL_FORGOTTEN;
            p.spell_flags[i] = f;
        }
        for (uint8_t &o : p.spell_order) o = r.u8();
        return !r.failed;
    }
    uint16_t count = r.u16();
    if (r.failed) return false;
    // Both arrays are filled up to this count, so it may not pass 64. With a smaller count the
    // entries behind it keep their old values.
    if (count > SAVE_SPELLS) return fail_note("プレイヤーの呪文が多すぎる(%d)。", static_cast<int32_t>(count));
    for (int i = 0; i < count; ++i) p.spell_flags[i] = r.u8();
    for (int i = 0; i < count; ++i) p.spell_order[i] = r.u8();
    return !r.failed;
}

// Fills the player in the exact order of write_player, padding included. A number that serves as
// an index or has a fixed range is checked soon after it is read, before other code can use it.
bool read_player(save_reader &r) {
    player_type &p = player;
    read_text(r, op_ptr->full_name, sizeof(op_ptr->full_name));
    read_text(r, p.died_from, sizeof(p.died_from));
    // Older files hold the history as four separate lines. They are joined with a space after
    // each, and what does not fit in history_text is cut.
    if (older_than(3, 0, 1)) {
        p.history_text[0] = '\0';
        for (int i = 0; i < 4; ++i) {
            char line[60];
            read_text(r, line, sizeof(line));
            append_bounded(p.history_text, line, sizeof(p.history_text));
            append_bounded(p.history_text, " ", sizeof(p.history_text));
        }
    } else {
        read_text(r, p.history_text, sizeof(p.history_text));
    }
    p.prace = r.u8();
    p.pclass = r.u8();
    p.psex = r.u8();
    r.skip(1);
    if (r.failed) return false;
    // Race and class index pr_info and pc_info, here and in read_save_body, so a value out of
    // range must end the load.
    if (p.prace >= limits->max_player_races) return fail_note("無効なプレイヤーの種族(%d)です。", int32_t{p.prace});
    if (p.pclass >= limits->max_classes) return fail_note("無効なプレイヤーの職業(%d)です。", int32_t{p.pclass});
    p.hitdie = r.u8();
    p.expfact = r.u8();
    p.age = r.s16();
    p.ht = r.s16();
    p.wt = r.s16();
    for (int16_t &s : p.stat_max) s = r.s16();
    for (int16_t &s : p.stat_cur) s = r.s16();
    r.skip(12 * 2);
    p.au = r.s32();
    p.max_exp = r.s32();
    p.exp = r.s32();
    p.exp_frac = r.u16();
    p.lev = r.s16();
    if (r.failed) return false;
    if (p.lev < 1 || p.lev > PY_MAX_LEVEL) return fail_note("無効なプレイヤーのレベル(%d)です。", int32_t{p.lev});
    p.mhp = r.s16();
    p.chp = r.s16();
    p.chp_frac = r.u16();
    p.msp = r.s16();
    p.csp = r.s16();
    p.csp_frac = r.u16();
    p.max_lev = r.s16();
    p.max_depth = r.s16();
    // The highest level reached can never be below the present one: a stored 20 with level 25
    // becomes 25.
    if (p.max_lev < p.lev) p.max_lev = p.lev;
    // A negative depth becomes 1, while 0 is kept.
    if (p.max_depth < 0) p.max_depth = 1;
    r.skip(4 * 2);
    p.sc = r.s16();
    r.skip(2 * 2);
    p.blind = r.s16();
    p.paralyzed = r.s16();
    p.confused = r.s16();
    p.food = r.s16();
    r.skip(2 * 2);
    // The order of this list is the file format: 23 values of two bytes, the same sequence as in
    // write_player. Moving a name in one list alone swaps timers without any check noticing.
    for (int16_t *v : {&p.energy, &p.fast, &p.slow, &p.afraid, &p.cut, &p.stun, &p.poisoned, &p.image,
                       &p.protevil, &p.invuln, &p.hero, &p.shero, &p.shield, &p.blessed, &p.tim_invis,
                       &p.word_recall, &p.see_infra, &p.tim_infra, &p.oppose_fire, &p.oppose_cold,
                       &p.oppose_acid, &p.oppose_elec, &p.oppose_pois})
        *v = r.s16();
    p.confusing = r.u8();
    r.skip(3);
    p.searching = r.u8();
    r.skip(3);
    r.skip(10 * 4);
    stored_randart_format = r.u32();
    artifact_seed = r.u32();
    r.skip(3 * 4);
    flavour_seed = r.u32();
    town_seed = r.u32();
    p.panic_save = r.u16();
    p.total_winner = r.u16();
    p.noscore = r.u16();
    // Decides what follows: read_save_body expects a level only for a living character, and
    // read_random_artifacts drops a dead one's records unless arg_wizard is set.
    p.is_dead = r.u8() != 0;
    level_feeling = r.u8();
    last_level_turn = static_cast<int32_t>(r.u32());
    game_turn = static_cast<int32_t>(r.u32());
    if (r.failed) return false;

    uint16_t rolls = r.u16();
    if (r.failed) return false;
    // A larger count would run past player_hp. With fewer rolls the later levels keep the values
    // they had.
    if (rolls > SAVE_HP_ROLLS) return fail_note("ヒットポイント配列が大きすぎる(%u)！", static_cast<uint32_t>(rolls));
    for (int i = 0; i < rolls; ++i) p.player_hp[i] = r.s16();
    if (r.failed) return false;
    // Read last because the old layouts depend on the class checked above.
    if (!read_spells(r)) return false;
    verbose_note("特別情報をロードしました");
    return true;
}

bool read_random_artifacts(save_reader &r) {
    if (older_than(2, 9, 3)) {  // files this old hold no records: all is made again from the seed
        // The artifacts exist only as a seed here, and the seed gives the same ones back only
        // under the same format number.
        if (stored_randart_format != RANDART_FORMAT)
            return fail_note("互換性のないランダムな伝説のアイテムのバージョンです！");
        make_random_artifacts(artifact_seed);
        return true;
    }
    uint16_t count = r.u16();
    if (r.failed) return false;
    // When the records are not kept they are still read to the end, because the pack follows right
    // behind them. The count then needs no limit, as nothing is stored.
    bool keep = !player.is_dead || arg_wizard;
    if (keep && count > limits->max_artifacts)
        return fail_note("ランダムな伝説のアイテムが多すぎる(%u)！", static_cast<uint32_t>(count));
    if (keep) {
        random_artifacts_hold_standard();  // the names pass reads the content file's records
        // All records are emptied, not just those in the file, so an artifact beyond the file's
        // count does not keep the content file's identity.
        for (int i = 0; i < limits->max_artifacts; ++i) {
            artifact_type &a = a_info[i];
            a.name = a.jp_name = a.tval = a.sval = 0;
        }
    }
    for (int i = 0; i < count; ++i) {
        // Starting from the present record preserves the fields this block lacks, above all the
        // cur_num that read_artifacts has just restored.
        artifact_type a = keep ? a_info[i] : artifact_type{};
        a.tval = r.u8();
        a.sval = r.u8();
        a.pval = r.s16();
        a.to_h = r.s16();
        a.to_d = r.s16();
        a.to_a = r.s16();
        a.ac = r.s16();
        a.dd = r.u8();
        a.ds = r.u8();
        a.weight = r.s16();
        a.cost = r.s32();
        a.flags1 = r.u32();
        a.flags2 = r.u32();
        a.flags3 = r.u32();
        a.level = r.u8();
        a.rarity = r.u8();
        a.activation = r.u8();
        a.time = r.u16();
        a.randtime = r.u16();
        if (r.failed) return false;
        if (keep) a_info[i] = a;
    }
    if (keep) name_random_artifacts(artifact_seed);  // a dead character's records were dropped
    verbose_note("ランダムな伝説のアイテムをロードしました");
    return true;
}

// One item record, repaired from the kind, artifact and ego records; false when it cannot be used.
bool read_item(save_reader &r, object_type *o) {
    // Every field is consumed before the first check, so a caller that drops the item still stands
    // at the start of the next record.
    object_wipe(o);
    o->k_idx = r.s16();
    o->iy = r.u8();
    o->ix = r.u8();
    o->tval = r.u8();
    o->sval = r.u8();
    o->pval = r.s16();
    o->discount = r.u8();
    o->number = r.u8();
    o->weight = r.s16();
    o->name1 = r.u8();
    o->name2 = r.u8();
    o->timeout = r.s16();
    o->to_h = r.s16();
    o->to_d = r.s16();
    o->to_a = r.s16();
    o->ac = r.s16();
    // The stored dice are only held aside: the dice come from the kind or the artifact, and just
    // an ego item can bring the stored number back.
    uint8_t stored_dd = r.u8();
    uint8_t stored_ds = r.u8();
    o->ident = r.u8();
    o->marked = r.u8();
    r.skip(3 * 4);
    o->held_m_idx = r.s16();
    o->xtra1 = r.u8();
    o->xtra2 = r.u8();
    char note[TEXT_BUFFER];
    read_text(r, note, sizeof(note));
    // Kind 0 passes, since write_level writes each slot below o_max whether it is used or not.
    // read_pack refuses it by itself.
    if (r.failed || o->k_idx < 0 || o->k_idx >= limits->max_kinds) return false;
    if (o->number >= MAX_STACK_SIZE) o->number = MAX_STACK_SIZE - 1;  // an empty stack is left to the caller
    // An empty stack gets no note, so the text store takes in nothing for a record the caller
    // throws away.
    if (note[0] && o->number) o->note = text_store_add(note);

    const object_kind &k = k_info[o->k_idx];
    o->tval = k.tval;
    o->sval = k.sval;
    if (k.cost <= 0) o->ident |= IDENT_BROKEN;
    // A rod stack must carry the kind's pval times its number. Any other pval is taken as the
    // remaining timeout: three rods of kind pval 10 stored with 7 get timeout 7 and pval 30.
    if (o->tval == TV_ROD && o->pval != k.pval * o->number) {
        o->timeout = o->pval;
        o->pval = static_cast<int16_t>(k.pval * o->number);
    }
    // Files before 3.0.4 count the charges per item, later ones for the stack: three wands stored
    // with 5 become 15. The number has been capped by now, so the product uses the final stack.
    if (older_than(3, 0, 4) && (o->tval == TV_WAND || o->tval == TV_STAFF))
        o->pval = static_cast<int16_t>(o->pval * o->number);

    // Things that cannot be worn have no values of their own, so all of them come from the kind,
    // and any artifact or ego mark is dropped.
    if (!tval_is_wearable(o->tval)) {
        o->to_h = k.to_h;
        o->to_d = k.to_d;
        o->to_a = k.to_a;
        o->ac = k.ac;
        o->dd = k.dd;
        o->ds = k.ds;
        o->weight = k.weight;
        o->name1 = o->name2 = 0;
        return true;
    }

    // A number outside the tables rejects the item, while one that points to a nameless record
    // only loses its mark and leaves an ordinary item. The artifact names must therefore be final
    // before any item is read.
    if (o->name1 >= limits->max_artifacts || o->name2 >= limits->max_egos) return false;
    if (o->name1 && !a_info[o->name1].name) o->name1 = 0;
    if (o->name2 && !e_info[o->name2].name) o->name2 = 0;
    o->ac = k.ac;
    o->dd = k.dd;
    o->ds = k.ds;
    o->weight = k.weight;
    // Looks at the stored pval, before an artifact replaces it below.
    if (o->pval < 0) o->ident |= IDENT_BROKEN;
    if (o->name1) {
        const artifact_type &a = a_info[o->name1];
        // The artifact overrides the kind's values set above, but to_h, to_d and to_a stay as the
        // file has them.
        o->pval = a.pval;
        o->ac = a.ac;
        o->dd = a.dd;
        o->ds = a.ds;
        o->weight = a.weight;
        if (!a.cost) o->ident |= IDENT_BROKEN;
    }
    if (o->name2) {
        const ego_item_type &e = e_info[o->name2];
        // More dice than the kind's are kept when the sides agree. With a 2d5 kind, a stored 4d5
        // stays 4d5, but 4d6 or 1d5 goes back to 2d5.
        if (k.dd < stored_dd && k.ds == stored_ds) o->dd = stored_dd;
        if (!e.cost) o->ident |= IDENT_BROKEN;
        if ((e.flags1 & EGO_PVAL_FLAGS) && o->pval == 0) o->pval = 1;
        // Comes last so that it also cancels the dice restored just above.
        if (o->name2 == EGO_SHATTERED || o->name2 == EGO_BLASTED) o->ac = o->dd = o->ds = 0;
    }
    return true;
}

bool read_pack(save_reader &r) {
    for (object_type &o : pack_items) object_wipe(&o);
    player.inven_cnt = player.equip_cnt = 0;
    player.total_weight = 0;
    int next_pack = 0;
    for (;;) {
        uint16_t slot = r.u16();
        if (r.failed) return false;
        // The end mark is the only way to succeed: a file that stops before it fails at the read
        // above.
        if (slot == SAVE_PACK_END) return true;
        object_type o;
        if (!read_item(r, &o)) return fail_note("アイテム情報読み込みエラー");
        if (!o.k_idx || slot >= PACK_SLOTS) return false;
        if (!o.number) continue;  // a stack of nothing
        if (slot < SLOT_WEAPON) {
            if (next_pack >= PACK_SIZE) return fail_note("持ち物の中のアイテムが多すぎる！");
            // Carried items are closed up in file order, so slots 0, 1 and 3 become 0, 1 and 2.
            // Equipment keeps its slot, because the slot says where it is worn.
            pack_items[next_pack++] = o;
            ++player.inven_cnt;
        } else {
            pack_items[slot] = o;
            ++player.equip_cnt;
        }
        // Weight is per item, so five at 20 add 100. Worn items count as well.
        player.total_weight += o.number * o.weight;
    }
}

bool read_stores(save_reader &r) {
    uint16_t count = r.u16();
    if (r.failed) return false;
    // Only eight stores exist: a file claiming more is damaged.
    if (count > STORE_COUNT) return fail_note("店舗の数が多すぎる(%u)！", static_cast<uint32_t>(count));
    for (int n = 0; n < count; ++n) {
        r.skip(6);
        uint8_t owner = r.u8();
        uint8_t stock = r.u8();
        r.skip(4);
        if (r.failed) return false;
        if (owner >= limits->owners_per_store) return fail_note("店主情報が異常です！");
        store_record &st = store_list[n];
        int capacity = n == STORE_HOME ? HOME_STOCK_MAX : STORE_STOCK;
        // A store without a stock array takes nothing, yet its items are still read below to keep
        // the place in the file. Items above the capacity are dropped the same way.
        if (!st.stock) capacity = 0;
        if (capacity > st.stock_capacity) capacity = st.stock_capacity;
        st.owner_index = owner;
        st.stock_count = 0;
        for (int i = 0; i < stock; ++i) {
            object_type o;
            if (!read_item(r, &o)) return fail_note("アイテム情報読み込みエラー");
            if (older_than(3, 0, 2) && n != STORE_HOME) o.ident |= IDENT_STORE;
            if (o.number && st.stock_count < capacity) st.stock[st.stock_count++] = o;
        }
    }
    return true;
}

// Fills one per-grid array from its runs, row by row; a run that overflows the level is cut.
template <typename Store>
bool read_runs(save_reader &r, Store store) {
    // Each pair is a count and a value, and runs cross row ends: five grids starting two before
    // the end of a row fill those two and three of the next. A count of 0 stores nothing, which
    // the writer's first run relies on. A refusal from store ends the load.
    int y = 0, x = 0;
    while (y < DUNGEON_ROWS) {
        uint8_t count = r.u8();
        uint8_t value = r.u8();
        if (r.failed) return false;
        for (int i = 0; i < count && y < DUNGEON_ROWS; ++i) {
            if (!store(y, x, value)) return false;
            if (++x == DUNGEON_COLS) {
                x = 0;
                ++y;
            }
        }
    }
    return true;
}

// Empties the level without touching what the rest of the file restored (artifact counts).
void clear_level() {
    wipe_mon_list();
    for (int i = 1; i < o_max; ++i) object_wipe(&o_list[i]);
    // Slot 0 is never given out, because index 0 means no object, so an empty list has o_max 1.
    o_max = 1;
    o_cnt = 0;
    wipe_grid_arrays();
}

// The same mask stands in savefile_write.cc, and the two must agree. Flags outside it are dropped
// even if a file holds them.
constexpr uint8_t SAVED_GRID_FLAGS = GRID_MEMO | GRID_GLOW | GRID_VAULT | GRID_ROOM;

bool read_level(save_reader &r) {
    int depth = r.u16();
    r.skip(2);
    int py = r.u16();
    int px = r.u16();
    int rows = r.u16();
    int cols = r.u16();
    r.skip(4);
    if (r.failed) return false;
    // The level data that follows cannot be measured without a valid size, so the load stops here.
    if (depth > 127) return fail_note("不正なダンジョンの深さ(%d)を無視します", int32_t{depth});
    if (rows != DUNGEON_ROWS || cols != DUNGEON_COLS)
        return fail_note("不正なダンジョンのサイズ(%d,%d)を無視します", int32_t{cols}, int32_t{rows});
    if (px >= DUNGEON_COLS || py >= DUNGEON_ROWS) return fail_note("不正なプレイヤーの場所(%d)を無視します", int32_t{px});

    // Stays false until the last step, so a load that breaks off midway does not leave a
    // half-built level marked as existing.
    level_exists = false;
    clear_level();
    if (!read_runs(r, [](int y, int x, uint8_t v) {
            grid_flags[y][x] = v & SAVED_GRID_FLAGS;
            return true;
        }))
        return false;
    if (!read_runs(r, [](int y, int x, uint8_t v) {
            if (v >= limits->max_terrain) return false;
            set_terrain(y, x, v);
            return true;
        }))
        return false;
    player.depth = static_cast<int16_t>(depth);
    if (!player_place(py, px)) return fail_note("プレイヤーを配置できない(%d,%d) !", int32_t{py}, int32_t{px});

    uint16_t objects = r.u16();
    if (r.failed) return false;
    if (objects > limits->max_objects) return fail_note("アイテムの配列が大きすぎる(%d)！", int32_t{objects});
    // The count is the writer's o_max, one above the last slot: a count of 4 is followed by
    // records 1 to 3.
    for (int i = 1; i < objects; ++i) {
        object_type o;
        if (!read_item(r, &o)) return fail_note("アイテム情報読み込みエラー");
        bool on_floor = !o.held_m_idx;
        if (on_floor && !in_bounds(o.iy, o.ix)) return fail_note("アイテムを配置できない(%d)！", int32_t{o_max});
        // The new slot must get the number it had in the file, otherwise the records after it
        // would shift.
        int16_t o_idx = o_pop();
        if (o_idx != i) return fail_note("アイテムを配置できない(%d)！", int32_t{o_max});
        if (!o.number) {  // a stack of nothing: its slot stays empty so the others keep their numbers
            --o_cnt;
            continue;
        }
        o_list[o_idx] = o;
        if (on_floor) {
            // Links are not in the file, so each pile is rebuilt by putting the object at its
            // head: objects 4 and then 7 on one grid give 7 followed by 4.
            o_list[o_idx].next_o_idx = grid_object[o.iy][o.ix];
            grid_object[o.iy][o.ix] = o_idx;
        }
    }

    uint16_t monsters = r.u16();
    if (r.failed) return false;
    if (monsters > limits->max_monsters) return fail_note("モンスターの配列が大きすぎる(%d)！", int32_t{monsters});
    for (int i = 1; i < monsters; ++i) {
        monster_type m{};
        m.r_idx = r.s16();
        m.fy = r.u8();
        m.fx = r.u8();
        m.hp = r.s16();
        m.maxhp = r.s16();
        m.csleep = r.s16();
        m.mspeed = r.u8();
        m.energy = r.u8();
        m.stunned = r.u8();
        m.confused = r.u8();
        m.monfear = r.u8();
        r.skip(1);
        if (r.failed) return false;
        bool usable = m.r_idx > 0 && m.r_idx < limits->max_monster_races && in_bounds(m.fy, m.fx);
        // The monster must land on its old number, because held objects name their holder by it.
        if (!usable || monster_place(m.fy, m.fx, &m) != i) return fail_note("モンスターを配置できない(%d)！", int32_t{i});
    }

    // Held objects can be linked only now that their holders exist. Each goes to the head of its
    // holder's list, as with the floor piles.
    for (int i = 1; i < o_max; ++i) {
        object_type &o = o_list[i];
        if (!o.held_m_idx) continue;
        int holder = o.held_m_idx;
        if (holder < 0 || holder >= limits->max_monsters || holder >= mon_max || !mon_list[holder].r_idx)
            return fail_note("無効なモンスターのインデックスです！");
        o.next_o_idx = mon_list[holder].hold_o_idx;
        mon_list[holder].hold_o_idx = static_cast<int16_t>(i);
    }

    // A town from before 2.9.4 is read in full, so that the data behind it stays in place, but is
    // not marked as existing.
    level_exists = !(older_than(2, 9, 4) && depth == 0);
    return true;
}

}  // namespace

bool read_save_body(save_reader &r) {
    char text[80];
    format_into(text, sizeof(text), "バージョン %d.%d.%d のセーブ・ファイルをロード中...", int32_t{sf_major},
                int32_t{sf_minor}, int32_t{sf_patch});
    load_note(text);
    r.skip(4);
    if (r.failed) return false;
    // The chain starts from the fourth version byte, as in write_save_file, and the sums start at
    // zero, so the version bytes count in neither.
    r.chain = r.data[3];
    r.plain_sum = r.stored_sum = 0;

    if (!read_header(r) || !read_random(r) || !read_options(r) || !read_messages(r) || !read_lore(r) ||
        !read_object_memory(r) || !read_quests(r) || !read_artifacts(r) || !read_player(r))
        return false;
    // The options block has restored this setting, and the writer tests the same one, so it tells
    // whether the artifact block is in the file at all.
    if (!op_ptr->opt[OPT_adult_rand_artifacts])
        random_artifacts_forget();  // artifacts of an earlier character's seed give way to the content file's
    else if (!read_random_artifacts(r))
        return false;

    // Race and class were checked in read_player and can index these tables. The sex was not, so
    // one out of range falls back to SEX_FEMALE.
    rp_ptr = &pr_info[player.prace];
    cp_ptr = &pc_info[player.pclass];
    mp_ptr = &cp_ptr->spells;
    sp_ptr = &sex_info[player.psex < MAX_SEXES ? player.psex : int{SEX_FEMALE}];

    // Needs the final a_info, since read_item takes artifact values and names from it.
    if (!read_pack(r)) return fail_note("持ち物情報を読み込むことができません");
    if (!read_stores(r)) return false;

    if (!player.is_dead) {
        load_note("ダンジョン復元中...");
        if (!read_level(r)) return fail_note("ダンジョンデータ読み込み失敗");
        char ghost[64];
        // The ghost's name and its 60 bytes are read only to get past them, and nothing is kept.
        r.text(ghost, sizeof(ghost));
        r.skip(SAVE_GHOST_BYTES);
        if (r.failed) return false;
    }

    // The sum is copied first, because reading the stored one adds its own bytes to it. The second
    // sum is taken after that read, so it also covers the four bytes of the first.
    uint32_t plain = r.plain_sum;
    uint32_t stored_plain = r.u32();
    if (r.failed) return false;
    if (stored_plain != plain) return fail_note("チェックサムがおかしい");
    uint32_t stored = r.stored_sum;
    uint32_t stored_stored = r.u32();
    if (r.failed) return false;
    if (stored_stored != stored) return fail_note("エンコードされたチェックサムがおかしい");

    // The last race always ends up with max_num 0, whatever the file said.
    if (limits->max_monster_races) mr_info[limits->max_monster_races - 1].max_num = 0;
    return true;
}
