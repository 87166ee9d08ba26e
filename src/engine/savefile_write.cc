// Writing the body of a save file, block by block in the order the reader expects.

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "engine/savefile.h"
#include "engine/savefile_blocks.h"
#include "foundation/clock.h"
#include "foundation/random.h"
#include "foundation/text_store.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "object/object.h"
#include "object/store.h"
#include "player/player.h"
#include "term/message.h"
#include "ui/option_table.h"
#include "ui/options.h"

namespace {

// Turns the game's global state into the bytes of a save file. write_save_file sets up the chained
// encoding, calls one writer per block and closes with the two sums, and all the bytes pass
// through the one save_writer, which keeps chain and sums up to date. The blocks carry no names or
// lengths, so their order and every width, padding included, must match the readers in
// savefile_read.cc. Two blocks are conditional: random artifacts only with their option on, and
// the level only for a living character.
void write_header(save_writer &w) {
    w.u32(save_extra);
    w.u32(save_time);
    w.u16(save_lives);
    w.u16(save_count);
    w.u32(0);
    w.u32(0);
}

void write_random(save_writer &w) {
    w.u16(0);
    // The position goes before the words, so the reader can refuse a bad one before it touches the
    // generator.
    w.u16(state_index);
    for (uint32_t word : state_table) w.u32(word);
}

// Sets a bit for each window flag that has a name, so the reader can leave out the bits without
// one.
uint32_t named_window_bits() {
    uint32_t mask = 0;
    for (int bit = 0; bit < 32; ++bit) {
        if (window_flag_names[bit]) mask |= 1u << bit;
    }
    return mask;
}

void write_options(save_writer &w) {
    w.zeros(16);
    w.u8(op_ptr->delay_factor);
    w.u8(op_ptr->hitpoint_warn);
    w.u16(0);
    uint32_t values[OPTION_MAX / 32] = {}, masks[OPTION_MAX / 32] = {};
    for (int i = 0; i < OPTION_MAX; ++i) {
        uint32_t bit = 1u << (i % 32);
        // Values and masks are kept apart so that an option that is off can be told from one
        // without a name. Option 37 uses bit 5 of word 1 in both.
        if (op_ptr->opt[i]) values[i / 32] |= bit;
        if (option_info[i].name) masks[i / 32] |= bit;
    }
    for (uint32_t v : values) w.u32(v);
    for (uint32_t m : masks) w.u32(m);
    for (uint32_t flags : op_ptr->window_flag) w.u32(flags);
    uint32_t window_mask = named_window_bits();
    // All windows share one set of flag names, so the same mask is written eight times, one for
    // each window the reader expects.
    for (int i = 0; i < 8; ++i) w.u32(window_mask);
}

void write_messages(save_writer &w) {
    int n = messages_count();
    // With the option on, only the newest 40 messages are kept: out of 100, ages 39 down to 0 are
    // written.
    if (op_ptr->opt[OPT_compress_savefile] && n > SAVE_MESSAGES_COMPRESSED) n = SAVE_MESSAGES_COMPRESSED;
    w.u16(static_cast<uint16_t>(n));
    // The highest age is the oldest message. Going down to 0 lets the reader log them in their
    // original order.
    for (int age = n - 1; age >= 0; --age) {
        w.text(message_text(age));
        w.u16(static_cast<uint16_t>(message_kind(age)));
    }
}

void write_lore(save_writer &w) {
    int races = limits->max_monster_races;
    w.u16(static_cast<uint16_t>(races));
    for (int i = 0; i < races; ++i) {
        const monster_lore &l = lore_list[i];
        w.s16(l.sights);
        w.s16(l.deaths);
        w.s16(l.pkills);
        w.s16(l.tkills);
        w.u8(l.wake);
        w.u8(l.ignore);
        w.u8(l.spare_1);
        w.u8(l.spare_2);
        w.u8(l.drop_gold);
        w.u8(l.drop_item);
        w.u8(l.cast_innate);
        w.u8(l.cast_spell);
        for (uint8_t b : l.blows) w.u8(b);
        w.u32(l.flags1);
        w.u32(l.flags2);
        w.u32(l.flags3);
        w.u32(l.flags4);
        w.u32(l.flags5);
        w.u32(l.flags6);
        // Not part of the lore record but of the race, and it travels in the same block. The
        // reader puts it back into mr_info.
        w.u8(mr_info[i].max_num);
        w.zeros(3);
    }
}

void write_object_memory(save_writer &w) {
    w.u16(limits->max_kinds);
    for (int k = 0; k < limits->max_kinds; ++k) {
        // Packs both marks into one byte, 1 for aware and 2 for tried, so a kind with both is
        // stored as 3.
        w.u8(static_cast<uint8_t>((k_info[k].aware ? 1 : 0) | (k_info[k].tried ? 2 : 0)));
    }
}

void write_quests(save_writer &w) {
    w.u16(QUEST_COUNT);
    for (const quest_entry &q : quest_list) {
        w.u8(static_cast<uint8_t>(q.level));
        w.zeros(3);
    }
}

void write_artifacts(save_writer &w) {
    w.u16(limits->max_artifacts);
    for (int i = 0; i < limits->max_artifacts; ++i) {
        // Only the count is written here. The records of random artifacts have their own block
        // after the player.
        w.u8(a_info[i].cur_num);
        w.zeros(3);
    }
}

// The fields follow each other without any marks, so a field added, removed or widened here needs
// the same change in read_player, under a version check if older files are still to load.
void write_player(save_writer &w) {
    const player_type &p = player;
    w.text(op_ptr->full_name);
    w.text(p.died_from);
    w.text(p.history_text);
    w.u8(p.prace);
    w.u8(p.pclass);
    w.u8(p.psex);
    w.u8(0);
    w.u8(p.hitdie);
    w.u8(p.expfact);
    w.s16(p.age);
    w.s16(p.ht);
    w.s16(p.wt);
    for (int16_t s : p.stat_max) w.s16(s);
    for (int16_t s : p.stat_cur) w.s16(s);
    w.zeros(12 * 2);
    w.s32(p.au);
    w.s32(p.max_exp);
    w.s32(p.exp);
    w.u16(p.exp_frac);
    w.s16(p.lev);
    w.s16(p.mhp);
    w.s16(p.chp);
    w.u16(p.chp_frac);
    w.s16(p.msp);
    w.s16(p.csp);
    w.u16(p.csp_frac);
    w.s16(p.max_lev);
    w.s16(p.max_depth);
    w.zeros(4 * 2);
    w.s16(p.sc);
    w.zeros(2 * 2);
    w.s16(p.blind);
    w.s16(p.paralyzed);
    w.s16(p.confused);
    w.s16(p.food);
    w.zeros(2 * 2);
    // The same 23 names in the same order as in read_player, as the values can only be told apart
    // by position.
    for (int16_t v : {p.energy, p.fast, p.slow, p.afraid, p.cut, p.stun, p.poisoned, p.image, p.protevil,
                      p.invuln, p.hero, p.shero, p.shield, p.blessed, p.tim_invis, p.word_recall, p.see_infra,
                      p.tim_infra, p.oppose_fire, p.oppose_cold, p.oppose_acid, p.oppose_elec, p.oppose_pois})
        w.s16(v);
    w.u8(p.confusing);
    w.zeros(3);
    w.u8(p.searching);
    w.zeros(3);
    w.zeros(10 * 4);
    w.u32(RANDART_FORMAT);
    w.u32(artifact_seed);
    w.zeros(3 * 4);
    w.u32(flavour_seed);
    w.u32(town_seed);
    w.u16(p.panic_save);
    w.u16(p.total_winner);
    w.u16(p.noscore);
    w.u8(p.is_dead ? 1 : 0);
    w.u8(static_cast<uint8_t>(level_feeling));
    w.u32(static_cast<uint32_t>(last_level_turn));
    w.u32(static_cast<uint32_t>(game_turn));

    // The counts are constants while the loops run over the whole arrays, so player_hp must hold
    // exactly 50 entries and both spell arrays 64. Otherwise all that follows is read out of
    // place.
    w.u16(SAVE_HP_ROLLS);
    for (int16_t hp : p.player_hp) w.s16(hp);
    w.u16(SAVE_SPELLS);
    for (uint8_t f : p.spell_flags) w.u8(f);
    for (uint8_t o : p.spell_order) w.u8(o);
}

void write_random_artifacts(save_writer &w) {
    w.u16(limits->max_artifacts);
    for (int i = 0; i < limits->max_artifacts; ++i) {
        const artifact_type &a = a_info[i];
        w.u8(a.tval);
        w.u8(a.sval);
        w.s16(a.pval);
        w.s16(a.to_h);
        w.s16(a.to_d);
        w.s16(a.to_a);
        w.s16(a.ac);
        w.u8(a.dd);
        w.u8(a.ds);
        w.s16(a.weight);
        w.s32(a.cost);
        w.u32(a.flags1);
        w.u32(a.flags2);
        w.u32(a.flags3);
        w.u8(a.level);
        w.u8(a.rarity);
        w.u8(a.activation);
        w.u16(a.time);
        w.u16(a.randtime);
    }
}

// Takes 44 bytes and then the note with its NUL, so an item without a note is 45 bytes long. The
// length varies with the note, so a reader can reach the next item only by reading this one
// through.
void write_item(save_writer &w, const object_type &o) {
    w.s16(o.k_idx);
    w.u8(o.iy);
    w.u8(o.ix);
    w.u8(o.tval);
    w.u8(o.sval);
    w.s16(o.pval);
    w.u8(o.discount);
    w.u8(o.number);
    w.s16(o.weight);
    w.u8(o.name1);
    w.u8(o.name2);
    w.s16(o.timeout);
    w.s16(o.to_h);
    w.s16(o.to_d);
    w.s16(o.to_a);
    w.s16(o.ac);
    w.u8(o.dd);
    w.u8(o.ds);
    w.u8(o.ident);
    w.u8(o.marked);
    w.zeros(3 * 4);
    w.s16(o.held_m_idx);
    w.u8(o.xtra1);
    w.u8(o.xtra2);
    // The text itself is written, not its number in the text store, because the reader adds it to
    // the store anew.
    const char *note = text_store_get(o.note);
    w.text(note ? note : "");
}

void write_pack(save_writer &w) {
    for (int slot = 0; slot < PACK_SLOTS; ++slot) {
        // Empty slots are left out, which is why each item is preceded by its slot number and the
        // list needs an end mark.
        if (!pack_items[slot].k_idx) continue;
        w.u16(static_cast<uint16_t>(slot));
        write_item(w, pack_items[slot]);
    }
    w.u16(SAVE_PACK_END);
}

void write_stores(save_writer &w) {
    w.u16(STORE_COUNT);
    for (const store_record &st : store_list) {
        // A store without a stock array is written as empty, so its items are never touched.
        int count = st.stock ? st.stock_count : 0;
        w.u32(0);
        w.s16(0);
        w.u8(st.owner_index);
        w.u8(static_cast<uint8_t>(count));
        w.s16(0);
        w.s16(0);
        for (int i = 0; i < count; ++i) write_item(w, st.stock[i]);
    }
}

// Runs of (count, value) over the grids in row order; the first run may have count 0.
template <typename Value>
void write_runs(save_writer &w, Value value_of) {
    // The first run starts as value 0 with no grids. If the first grid holds something else, the
    // pair (0, 0) is written, and the reader takes it as nothing.
    uint8_t count = 0, current = 0;
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        for (int x = 0; x < DUNGEON_COLS; ++x) {
            uint8_t v = value_of(y, x);
            // A run also ends at 255, the most its one-byte count can hold: 300 equal grids become
            // runs of 255 and 45.
            if (v != current || count == 255) {
                w.u8(count);
                w.u8(current);
                current = v;
                count = 1;
            } else {
                ++count;
            }
        }
    }
    // A run is written only when the next one begins, so the last is still waiting here.
    if (count) {
        w.u8(count);
        w.u8(current);
    }
}

// Must equal the mask of the same name in savefile_read.cc.
constexpr uint8_t SAVED_GRID_FLAGS = GRID_MEMO | GRID_GLOW | GRID_VAULT | GRID_ROOM;

void write_level(save_writer &w) {
    w.u16(static_cast<uint16_t>(player.depth));
    w.u16(0);
    w.u16(static_cast<uint16_t>(player.py));
    w.u16(static_cast<uint16_t>(player.px));
    w.u16(DUNGEON_ROWS);
    w.u16(DUNGEON_COLS);
    w.u16(0);
    w.u16(0);
    write_runs(w, [](int y, int x) { return static_cast<uint8_t>(grid_flags[y][x] & SAVED_GRID_FLAGS); });
    write_runs(w, [](int y, int x) { return grid_terrain[y][x]; });

    w.u16(static_cast<uint16_t>(o_max));
    // Unused slots are written too, so that each object comes back under its own number.
    for (int i = 1; i < o_max; ++i) write_item(w, o_list[i]);
    w.u16(static_cast<uint16_t>(mon_max));
    // read_level refuses a monster whose r_idx is not above 0, so the list must have no gaps when
    // the game is saved.
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        w.s16(m.r_idx);
        w.u8(m.fy);
        w.u8(m.fx);
        w.s16(m.hp);
        w.s16(m.maxhp);
        w.s16(m.csleep);
        w.u8(m.mspeed);
        w.u8(m.energy);
        w.u8(m.stunned);
        w.u8(m.confused);
        w.u8(m.monfear);
        w.u8(0);
    }

    w.text(SAVE_GHOST_NAME);
    w.zeros(SAVE_GHOST_BYTES);
}

}  // namespace

void write_save_file(save_writer &w) {
    save_extra = 0;
    save_time = static_cast<uint32_t>(clock_now());
    // Raised before the header is written, so the file holds the new count.
    ++save_count;

    w.bytes.clear();
    for (uint8_t v : {SAVE_MAJOR, SAVE_MINOR, SAVE_PATCH, SAVE_EXTRA}) {
        // Clearing the chain for each version byte stores it unchanged, here 3, 0, 5, 0, so a
        // reader can see the version before decoding anything.
        w.chain = 0;
        w.u8(v);
    }
    // Equals the last stored byte, from which the reader starts its own chain.
    w.chain = SAVE_EXTRA;
    w.plain_sum = w.stored_sum = 0;

    write_header(w);
    write_random(w);
    write_options(w);
    write_messages(w);
    write_lore(w);
    write_object_memory(w);
    write_quests(w);
    write_artifacts(w);
    write_player(w);
    if (op_ptr->opt[OPT_adult_rand_artifacts]) write_random_artifacts(w);
    write_pack(w);
    write_stores(w);
    if (!player.is_dead) write_level(w);

    // Copied before writing, since u32 adds the bytes it writes to both sums. The stored sum is
    // taken afterwards and so includes the four bytes of the plain one, just as the reader checks
    // them.
    uint32_t plain = w.plain_sum;
    w.u32(plain);
    uint32_t stored = w.stored_sum;
    w.u32(stored);
}
