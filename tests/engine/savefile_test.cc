// Save files: a character with pack, level, monsters and messages through a file and back; damaged,
// foreign and truncated files refused without harm; the old file kept when writing fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "engine/game.h"
#include "engine/move_fixture.h"
#include "engine/savefile.h"
#include "foundation/random.h"
#include "foundation/text_store.h"
#include "monster/lore.h"
#include "monster/monster_list.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/store.h"
#include "player/sex.h"
#include "term/options.h"

namespace fs = std::filesystem;

namespace {

using bytes_t = std::vector<uint8_t>;

// Fixture with its own small tables for artifacts, egos, races, classes and lore, and a save path
// in a directory of its own for each test. A typical test calls make_character, saves, calls
// scramble and loads; a damage test reads the file with file_bytes, changes it through decode and
// encode, and writes it back with put_file.
struct savefile_test : move_test {
    static constexpr int ARTIFACTS = 3, EGOS = 2;
    artifact_type artifacts[ARTIFACTS]{};
    ego_item_type egos[EGOS]{};
    player_race prace[2]{};
    player_class pclass[2]{};
    monster_lore lore[RACES]{};
    fs::path dir;
    player_race *saved_race = rp_ptr;  // loading points these into the fixture's records
    player_class *saved_class = cp_ptr;
    player_magic *saved_magic = mp_ptr;
    const player_sex *saved_sex = sp_ptr;

    void SetUp() override {
        move_test::SetUp();
        test_limits.max_artifacts = ARTIFACTS;
        test_limits.max_egos = EGOS;
        test_limits.max_player_races = 2;
        test_limits.max_classes = 2;
        test_limits.owners_per_store = 2;
        store_init_arrays();
        a_info = artifacts;
        e_info = egos;
        pr_info = prace;
        pc_info = pclass;
        lore_list = lore;
        // Kind 1 a sword, 2 a potion, 3 a rod, 4 a ring; 5 is worth nothing.
        struct kind_row { uint8_t tval, dd, ds; int16_t weight; int32_t cost; };
        // The row number is the kind number, so row 0 stays empty and the static_assert keeps the
        // table as long as the loop below reads.
        const kind_row rows[] = {{0, 0, 0, 0, 0}, {TV_SWORD, 2, 5, 50, 100}, {TV_POTION, 0, 0, 4, 20},
                                 {TV_ROD, 0, 0, 15, 300}, {TV_RING, 0, 0, 1, 500}, {TV_JUNK, 0, 0, 9, 0}};
        static_assert(std::size(rows) == KINDS);
        for (int k = 0; k < KINDS; ++k) {
            kinds[k].tval = rows[k].tval;
            // The kind number doubles as sval, so no two kinds share a tval and sval pair.
            kinds[k].sval = static_cast<uint8_t>(k);
            kinds[k].dd = rows[k].dd;
            kinds[k].ds = rows[k].ds;
            kinds[k].weight = rows[k].weight;
            kinds[k].cost = rows[k].cost;
        }
        // Artifact 1 agrees with the ring that make_character wears as name1 1: pval 2 and weight
        // 1. The field comparison after a load therefore holds whether these values come from the
        // file or from this table.
        artifacts[1] = artifact_type{};
        artifacts[1].name = 1;
        artifacts[1].pval = 2;
        artifacts[1].cost = 1000;
        artifacts[1].weight = 1;
        // The seed and the test name keep two tests from sharing a directory. It is emptied first,
        // since a ".new" or ".old" left there would change what a load finds.
        dir = fs::temp_directory_path() / ("velmire_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string path = (dir / "Hero").string();
        // strncpy fills the rest with zeros up to the last byte but one, so no tail of a longer
        // earlier path remains.
        std::strncpy(savefile_path, path.c_str(), sizeof(savefile_path) - 1);
        message_state_reset();
        for (object_type &o : pack_items) o = object_type{};
        // These are globals that outlive a test, so each test starts them from a known value.
        game_loaded = false;
        save_lives = save_count = 0;
        arg_wizard = arg_fiddle = false;
    }

    void TearDown() override {
        fs::remove_all(dir);
        savefile_path[0] = '\0';
        for (store_record &st : store_list) st.owner_index = st.stock_count = 0;
        for (object_type &o : pack_items) o = object_type{};
        // The tables are members of the fixture and die with it, so the global pointers must not
        // go on pointing at them.
        a_info = nullptr;
        e_info = nullptr;
        pr_info = nullptr;
        pc_info = nullptr;
        lore_list = nullptr;
        // The pointers come back as they were when the fixture was constructed, since a load may
        // have left them inside prace and pclass.
        rp_ptr = saved_race;
        cp_ptr = saved_class;
        mp_ptr = saved_magic;
        sp_ptr = saved_sex;
        level_exists = game_loaded = false;
        game_turn = 0;
        message_state_reset();
        move_test::TearDown();
    }

    // Builds a stack from the kind's table row, with all other fields zero: no place, no links, no
    // note. Assigning it over an object from add_object therefore wipes iy, ix and next_o_idx, and
    // the caller must set them again.
    static object_type item(int k_idx, int number) {
        object_type o{};
        o.k_idx = static_cast<int16_t>(k_idx);
        o.tval = k_info[k_idx].tval;
        o.sval = k_info[k_idx].sval;
        o.number = static_cast<uint8_t>(number);
        o.weight = k_info[k_idx].weight;
        o.dd = k_info[k_idx].dd;
        o.ds = k_info[k_idx].ds;
        return o;
    }

    // A living character in a small room with a pack, equipment, a floor pile and a monster with a hoard.
    void make_character() {
        room(10, 10, 14, 20, true);
        place_player(12, 12);
        grid_flags[0][0] |= GRID_MEMO;  // the flag runs then open with a run of count 0
        // These two flags describe the present view; the round trip expects them to be gone after
        // a load, while GRID_MEMO stays.
        grid_flags[12][13] |= GRID_VIEW | GRID_SEEN;
        std::strcpy(op_ptr->full_name, "Hero");
        std::strcpy(player.history_text, "A wanderer.");
        player.prace = 1;
        player.pclass = 1;
        player.psex = 1;
        player.lev = player.max_lev = 7;
        player.mhp = 60;
        player.chp = 45;
        player.au = 1234;
        player.exp = 900;
        player.stat_cur[A_CON] = 17;
        player.food = 5000;
        player.fast = 12;
        player.oppose_pois = 3;
        player.player_hp[6] = 55;
        player.spell_flags[2] = PY_SPELL_LEARNED;
        player.spell_order[0] = 2;
        player.depth = 3;
        player.max_depth = 4;
        game_turn = 123456;
        last_level_turn = 120000;
        level_feeling = 4;
        flavour_seed = 11;
        town_seed = 22;
        artifact_seed = 33;
        quest_list[0].level = 99;
        op_ptr->opt[OPT_always_pickup] = true;
        op_ptr->window_flag[2] = PW_MESSAGE;
        op_ptr->hitpoint_warn = 3;
        // Puts the generator in a known, non-quick state. scramble does the opposite, so the load
        // has to bring back both the table and the mode.
        Rand_start_normal(42);
        kinds[2].aware = true;
        kinds[3].tried = true;
        lore[1].sights = 5;
        // The lore claims one bit more than the race has: 0x7 against 0x5. The load must cut it to
        // 0x7 & 0x5 = 0x5.
        lore[1].flags1 = 0x7;
        races[1].flags1 = 0x5;

        pack_items[0] = item(2, 5);
        pack_items[0].note = text_store_add("@q1");
        pack_items[SLOT_WEAPON] = item(1, 1);
        pack_items[SLOT_WEAPON].to_h = 3;
        pack_items[SLOT_WEAPON].to_d = 4;
        pack_items[SLOT_LEFT_RING] = item(4, 1);
        pack_items[SLOT_LEFT_RING].name1 = 1;
        pack_items[SLOT_LEFT_RING].pval = 2;

        int rod = add_object(11, 15, 3);
        // item() clears the position that add_object gave, so it is set again here and for the
        // potion below.
        objects[rod] = item(3, 1);
        objects[rod].iy = 11;
        objects[rod].ix = 15;
        objects[rod].pval = 7;  // an older file kept the timeout here
        int potion = add_object(11, 15, 2);
        objects[potion] = item(2, 2);
        objects[potion].iy = 11;
        objects[potion].ix = 15;
        // The pile is linked by hand: the grid points to the potion and the potion to the rod,
        // which ends the list. The round trip checks that this order survives.
        objects[potion].next_o_idx = static_cast<int16_t>(rod);
        grid_object[11][15] = static_cast<int16_t>(potion);

        int m = add_monster(13, 18, 2, true);
        monsters[m].hp = 9;
        monsters[m].maxhp = 14;
        monsters[m].csleep = 30;
        monsters[m].mspeed = 120;
        // Takes the next object slot directly, as this sword lies on no grid. The object and the
        // monster must name each other: held_m_idx one way, hold_o_idx the other.
        int held = o_max++;
        objects[held] = item(1, 1);
        objects[held].held_m_idx = static_cast<int16_t>(m);
        monsters[m].hold_o_idx = static_cast<int16_t>(held);

        store_list[2].owner_index = 1;
        store_list[STORE_HOME].stock[0] = item(2, 3);
        store_list[STORE_HOME].stock_count = 1;

        log_message("Oldest word", 0);
        log_message("Newest word", 3);
    }

    // Forgets everything the file should bring back.
    void scramble() {
        // Clears the character, level, stores, lore, seeds and messages in memory, so that these
        // values must come from the file after a load. The save path and the definitions in the
        // kind and artifact tables stay.
        wipe_mon_list();
        for (int i = 1; i < o_max; ++i) objects[i] = object_type{};
        o_max = 1;
        wipe_grid_arrays();
        for (object_type &o : pack_items) o = object_type{};
        player = player_type{};
        op_ptr->full_name[0] = '\0';
        std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
        std::memset(op_ptr->window_flag, 0, sizeof(op_ptr->window_flag));
        for (object_kind &k : kinds) k.aware = k.tried = false;
        for (monster_lore &l : lore) l = monster_lore{};
        quest_list[0].level = 0;
        for (store_record &st : store_list) st.owner_index = st.stock_count = 0;
        flavour_seed = town_seed = artifact_seed = 0;
        // Another seed and quick mode, both unlike the state make_character saved, so a load that
        // skipped the generator would show.
        Rand_state_init(1);
        Rand_quick = true;
        message_state_reset();
        game_loaded = level_exists = false;
    }

    // The whole file as bytes; a file that cannot be opened gives an empty vector.
    bytes_t file_bytes(const fs::path &p) const {
        std::ifstream in(p, std::ios::binary);
        return bytes_t(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the save itself and leaves any ".new" or ".old" beside it alone. The stream closes
    // on return, so a load straight after sees all the bytes.
    void put_file(const bytes_t &b) const {
        std::ofstream out(savefile_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    // The body's values with the chain encoding undone, and the way back with fresh check sums.
    static bytes_t decode(const bytes_t &s) {
        // The first four bytes are stored plain. From then on a stored byte is its value XOR the
        // stored byte before it, so the undoing reads s, not v. After a stored 0x10, the values 5,
        // 5 are stored as 0x15, 0x10, and 0x15 ^ 0x10 and 0x10 ^ 0x15 both give 5 again.
        bytes_t v(s);
        for (size_t i = 4; i < s.size(); ++i) v[i] = static_cast<uint8_t>(s[i] ^ s[i - 1]);
        return v;
    }
    // Takes decoded values and chains them again from v[3]. The last eight bytes are overwritten
    // with two sums, low byte first: the plain values, then the stored bytes. The input needs the
    // four plain bytes and room for both sums. With v[3] = 0 and a body of the single value 5, the
    // first sum is 5, stored as 0, 0, 0, 0; the second is 5 + 0 = 5, stored as 5, 5, 5, 5.
    static bytes_t encode(bytes_t v) {
        size_t body_end = v.size() - 8;
        uint32_t plain = 0, stored = 0;
        uint8_t chain = v[3];
        bytes_t s(v);
        auto put = [&](size_t i, uint8_t value) {
            v[i] = value;
            s[i] = chain = static_cast<uint8_t>(chain ^ value);
            plain += value;
            stored += s[i];
        };
        for (size_t i = 4; i < body_end; ++i) put(i, v[i]);
        // put adds to plain with each byte it writes, so the sum is copied before its own bytes go
        // through.
        uint32_t p = plain;
        for (int b = 0; b < 4; ++b) put(body_end + b, static_cast<uint8_t>(p >> (8 * b)));
        // Taken after the first sum is written, because the stored sum covers those four bytes as
        // well.
        uint32_t st = stored;
        for (int b = 0; b < 4; ++b) put(body_end + 4 + b, static_cast<uint8_t>(st >> (8 * b)));
        return s;
    }
    // Low byte first, in decoded values; the result must go through encode before it is written,
    // or the sums no longer match.
    static void set_u16(bytes_t &v, size_t at, uint16_t value) {
        v[at] = static_cast<uint8_t>(value);
        v[at + 1] = static_cast<uint8_t>(value >> 8);
    }

    // Offsets in a file written with no messages kept.
    static constexpr size_t RANDOM_POSITION = 4 + 20 + 2;
    // Where the two-byte count of lore records begins, at 430 in the decoded file. Messages vary
    // in length, so a test using these offsets calls message_state_reset before it saves.
    static constexpr size_t LORE_COUNT = 4 + 20 + 256 + 148 + 2;
    // Where the character's name begins; the cause of death and the history follow it as
    // zero-ended texts. The offset moves with RACES, KINDS and ARTIFACTS.
    static constexpr size_t PLAYER_BLOCK = LORE_COUNT + 2 + RACES * 48 + 2 + KINDS + 2 + 16 + 2 + ARTIFACTS * 4;
};

// The object fields compared before and after a load. The note is left out and compared by its
// text instead, and next_o_idx is left out because a pile is checked by walking it.
auto fields(const object_type &o) {
    return std::tuple(o.k_idx, o.tval, o.sval, o.pval, o.number, o.weight, o.name1, o.name2, o.timeout, o.to_h,
                      o.to_d, o.to_a, o.ac, o.dd, o.ds, o.ident, o.held_m_idx, o.iy, o.ix);
}

TEST_F(savefile_test, CharacterLevelAndMessagesComeBack) {
    make_character();
    object_type saved_pack[PACK_SLOTS];
    std::memcpy(saved_pack, pack_items, sizeof(saved_pack));
    // The table and index are copied before the save, as scramble seeds the generator anew.
    uint32_t table[STATE_WORDS];
    std::memcpy(table, state_table, sizeof(table));
    uint16_t index = state_index;
    ASSERT_TRUE(save_game_file());
    EXPECT_TRUE(game_loaded);
    // The ".new" file has become the save, and there is no ".old" because no save stood there
    // before.
    EXPECT_FALSE(fs::exists(std::string(savefile_path) + ".new"));
    EXPECT_FALSE(fs::exists(std::string(savefile_path) + ".old"));

    scramble();
    ASSERT_TRUE(load_game_file());
    EXPECT_TRUE(game_loaded);
    EXPECT_TRUE(level_exists);
    EXPECT_STREQ(op_ptr->full_name, "Hero");
    EXPECT_STREQ(player.died_from, "(元気に生きている)");
    EXPECT_STREQ(player.history_text, "A wanderer.");
    EXPECT_EQ(std::tuple(player.prace, player.pclass, player.psex, player.lev, player.max_lev, player.mhp,
                         player.chp, player.au, player.exp, player.stat_cur[A_CON], player.food, player.fast,
                         player.oppose_pois, player.player_hp[6], player.spell_flags[2], player.spell_order[0]),
              std::tuple(uint8_t{1}, uint8_t{1}, uint8_t{1}, int16_t{7}, int16_t{7}, int16_t{60}, int16_t{45},
                         int32_t{1234}, int32_t{900}, int16_t{17}, int16_t{5000}, int16_t{12}, int16_t{3},
                         int16_t{55}, PY_SPELL_LEARNED, uint8_t{2}));
    EXPECT_EQ(std::tuple(player.depth, player.max_depth, player.py, player.px),
              std::tuple(int16_t{3}, int16_t{4}, int16_t{12}, int16_t{12}));
    EXPECT_EQ(std::tuple(game_turn, last_level_turn, level_feeling, flavour_seed, town_seed, artifact_seed),
              std::tuple(int32_t{123456}, int32_t{120000}, int16_t{4}, 11u, 22u, 33u));
    EXPECT_EQ(quest_list[0].level, 99);
    EXPECT_TRUE(op_ptr->opt[OPT_always_pickup]);
    EXPECT_EQ(op_ptr->window_flag[2], PW_MESSAGE);
    EXPECT_EQ(op_ptr->hitpoint_warn, 3);
    EXPECT_FALSE(Rand_quick);
    EXPECT_EQ(state_index, index);
    EXPECT_EQ(0, std::memcmp(table, state_table, sizeof(table)));
    EXPECT_TRUE(kinds[2].aware);
    EXPECT_TRUE(kinds[3].tried);
    EXPECT_EQ(lore[1].sights, 5);
    EXPECT_EQ(lore[1].flags1, 0x5u) << "lore is limited to the race's own flags";

    for (int slot : {0, SLOT_WEAPON, SLOT_LEFT_RING}) EXPECT_EQ(fields(pack_items[slot]), fields(saved_pack[slot])) << slot;
    EXPECT_STREQ(text_store_get(pack_items[0].note), "@q1");
    // Five potions of weight 4, the sword of 50 and the ring of 1 make 71. The stack of five takes
    // one pack slot, and the two worn items count as equipment.
    EXPECT_EQ(std::tuple(player.inven_cnt, player.equip_cnt, player.total_weight),
              std::tuple(int16_t{1}, int16_t{2}, int32_t{5 * 4 + 50 + 1}));

    EXPECT_EQ(grid_terrain[12][12], TERRAIN_FLOOR);
    EXPECT_EQ(grid_flags[12][12] & (GRID_ROOM | GRID_GLOW), GRID_ROOM | GRID_GLOW);
    EXPECT_EQ(grid_terrain[9][9], TERRAIN_GRANITE_OUTER);
    EXPECT_EQ(grid_flags[0][0] & GRID_MEMO, GRID_MEMO);
    EXPECT_EQ(grid_flags[12][13] & (GRID_VIEW | GRID_SEEN), 0) << "only the lasting flags are kept";
    EXPECT_EQ(grid_terrain[0][0], TERRAIN_PERMANENT_SOLID);
    // The player's own grid holds -1 in grid_monster, where a monster's grid holds a positive
    // index.
    EXPECT_EQ(grid_monster[12][12], -1);

    const object_type *top = first_floor_object(11, 15);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->k_idx, 2);
    const object_type *under = next_object_in_pile(top);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(std::tuple(under->k_idx, under->pval, under->timeout), std::tuple(int16_t{3}, int16_t{0}, int16_t{7}))
        << "a rod's timeout kept in pval is repaired";
    EXPECT_EQ(next_object_in_pile(under), nullptr);

    // The monster is looked up through its grid, so the test does not depend on the index it gets
    // when loaded.
    int m = grid_monster[13][18];
    ASSERT_GT(m, 0);
    EXPECT_EQ(std::tuple(mon_list[m].r_idx, mon_list[m].hp, mon_list[m].maxhp, mon_list[m].csleep, mon_list[m].mspeed),
              std::tuple(int16_t{2}, int16_t{9}, int16_t{14}, int16_t{30}, uint8_t{120}));
    ASSERT_GT(mon_list[m].hold_o_idx, 0);
    EXPECT_EQ(o_list[mon_list[m].hold_o_idx].k_idx, 1);
    // The sword must name the monster by the index it has now, and the race's count below must
    // include it again.
    EXPECT_EQ(o_list[mon_list[m].hold_o_idx].held_m_idx, m);
    EXPECT_EQ(races[2].cur_num, 1);

    EXPECT_EQ(store_list[2].owner_index, 1);
    ASSERT_EQ(store_list[STORE_HOME].stock_count, 1);
    EXPECT_EQ(std::tuple(store_list[STORE_HOME].stock[0].k_idx, store_list[STORE_HOME].stock[0].number),
              std::tuple(int16_t{2}, uint8_t{3}));

    ASSERT_GE(messages_count(), 2);
    EXPECT_STREQ(message_text(0), "Newest word");
    EXPECT_EQ(message_kind(0), 3);
    EXPECT_STREQ(message_text(1), "Oldest word");
    EXPECT_EQ(messages_count(), 2) << "a file of this version needs no conversion notice";
}

TEST_F(savefile_test, CompressedFilesKeepTheFortyNewestMessages) {
    make_character();
    op_ptr->opt[OPT_compress_savefile] = true;
    // More messages than a compressed file keeps. With number 59 at age 0, age 39 is number 59 -
    // 39 = 20, and age 40 finds nothing and reads as an empty text.
    for (int i = 0; i < 60; ++i) log_message(("message " + std::to_string(i)).c_str(), 0);
    ASSERT_TRUE(save_game_file());
    scramble();
    ASSERT_TRUE(load_game_file());
    EXPECT_STREQ(message_text(0), "message 59");
    EXPECT_STREQ(message_text(39), "message 20");
    EXPECT_STREQ(message_text(40), "");
}

// Every cut of the file and every changed byte is refused: the load reports failure and nothing breaks.
TEST_F(savefile_test, TruncatedOrChangedFilesAreRefused) {
    make_character();
    ASSERT_TRUE(save_game_file());
    const bytes_t good = file_bytes(savefile_path);
    // Besides showing that a real file was written, this keeps the step good.size() / 97 above
    // zero; a step of zero would never end the loop below.
    ASSERT_GT(good.size(), 1000u);

    // Cuts at the edges of the layout: within and just after the four plain bytes, one byte short
    // of the whole body, inside the first sum, and one byte before the end.
    std::vector<size_t> cuts = {0, 1, 3, 4, 5, 20, good.size() - 9, good.size() - 5, good.size() - 1};
    for (size_t n = 7; n < good.size(); n += good.size() / 97) cuts.push_back(n);
    // Just one save was made, so there is no ".old" from which the load could recover.
    for (size_t n : cuts) {
        put_file(bytes_t(good.begin(), good.begin() + static_cast<long>(n)));
        EXPECT_FALSE(load_game_file()) << "cut at " << n;
    }
    // Starts at byte 3, where the chain begins; the three version bytes before it are changed in
    // VersionsAndBadCountsGiveTheirMessages. XOR with a value other than zero changes the byte
    // whatever it was.
    for (size_t at = 3; at < good.size(); at += good.size() / 89 + 1) {
        bytes_t bad = good;
        bad[at] ^= 0x21;
        put_file(bad);
        EXPECT_FALSE(load_game_file()) << "byte " << at;
    }
    // The untouched file still loads after all the refusals, so none of them left the game in a
    // state that blocks a load.
    put_file(good);
    EXPECT_TRUE(load_game_file());
}

// Values changed behind correct check sums: whatever loads stays within the game's bounds.
TEST_F(savefile_test, DamagedValuesBehindGoodSumsNeverBreakTheLoad) {
    make_character();
    ASSERT_TRUE(save_game_file());
    const bytes_t plain = decode(file_bytes(savefile_path));
    // Stops before the eight sum bytes, which encode writes anew anyway. The step is odd, so the
    // two values take turns: offset 4 gets 0x80, 9 gets 0xFF, 14 gets 0x80.
    for (size_t at = 4; at + 8 < plain.size(); at += 5) {
        bytes_t v = plain;
        v[at] = static_cast<uint8_t>(at % 2 ? 0xFF : 0x80);
        put_file(encode(v));
        // A refusal is a fair answer to a damaged value; the bounds below apply to a load that
        // reports success.
        if (!load_game_file()) continue;
        EXPECT_LT(state_index, STATE_WORDS) << at;
        EXPECT_TRUE(player.lev >= 1 && player.lev <= PY_MAX_LEVEL) << at;
        EXPECT_LE(player.inven_cnt, PACK_SIZE) << at;
        EXPECT_LE(o_max, OBJECTS) << at;
        EXPECT_LE(mon_max, MONSTERS) << at;
        EXPECT_LE(std::max(op_ptr->delay_factor, op_ptr->hitpoint_warn), 9) << at;
        for (const object_type &o : pack_items) EXPECT_TRUE(!o.k_idx || (o.number && o.number < MAX_STACK_SIZE)) << at;
    }
}

TEST_F(savefile_test, VersionsAndBadCountsGiveTheirMessages) {
    make_character();
    // No messages may be in the file, or the fixed offsets used below would miss their fields.
    message_state_reset();
    ASSERT_TRUE(save_game_file());
    const bytes_t plain = decode(file_bytes(savefile_path));

    struct case_row { const char *what; uint8_t major, minor, patch; size_t at; uint16_t value; const char *said; };
    const case_row cases[] = {
        {"future", 3, 0, 6, 0, 0, "未来のバージョンのセーブ・ファイルです"},
        {"too old", 2, 8, 9, 0, 0, "セーブ・ファイルが古すぎます"},
        {"random state", 3, 0, 5, RANDOM_POSITION, 63, "セーブ・ファイルを解析できません"},
        {"races", 3, 0, 5, LORE_COUNT, RACES + 1, "モンスターの種族が多すぎる(5)！"},
    };
    for (const case_row &c : cases) {
        bytes_t v = plain;
        v[0] = c.major;
        v[1] = c.minor;
        v[2] = c.patch;
        // An offset of 0 means that the row changes nothing but the version.
        if (c.at) set_u16(v, c.at, c.value);
        put_file(encode(v));
        message_state_reset();
        EXPECT_FALSE(load_game_file()) << c.what;
        bool found = false;
        // An age beyond the last message gives an empty text, so looking at eight ages is fine
        // with fewer messages. The text may also be on the screen, so two rows of the terminal are
        // searched next.
        for (int age = 0; age < 8; ++age) found = found || std::strstr(message_text(age), c.said);
        found = found || std::strstr(keys->row(2).c_str(), c.said) || std::strstr(keys->row(3).c_str(), c.said);
        EXPECT_TRUE(found) << c.what;
    }

    // An older file: its history is four texts, and the load says it was converted.
    bytes_t old = plain;
    old[0] = 2;
    old[1] = 9;
    old[2] = 9;
    // Steps over the name and the cause of death, each with its closing zero. The cause is
    // measured in the live player, so this must come before scramble.
    size_t history = PLAYER_BLOCK + std::strlen("Hero") + 1 + std::strlen(player.died_from) + 1;
    // "A wanderer." has 11 characters and a closing zero, which makes the 12 bytes removed. Eight
    // bytes take their place, so the file gets shorter and encode must find the end of the body
    // again.
    old.erase(old.begin() + static_cast<long>(history), old.begin() + static_cast<long>(history + 12));
    const uint8_t four[] = {'A', 0, 'B', 0, 'C', 0, 'D', 0};
    old.insert(old.begin() + static_cast<long>(history), std::begin(four), std::end(four));
    put_file(encode(old));
    message_state_reset();
    scramble();
    ASSERT_TRUE(load_game_file());
    // The four texts are joined with a space after each, the last one too.
    EXPECT_STREQ(player.history_text, "A B C D ");
    EXPECT_STREQ(message_text(0), "バージョン 2.9.9 用のセーブ・ファイルを変換しました。");
}

TEST_F(savefile_test, TwentyThreePackItemsLoadButATwentyFourthFails) {
    make_character();
    for (int i = 0; i < PACK_SIZE; ++i) pack_items[i] = item(2, 1);
    ASSERT_TRUE(save_game_file());
    scramble();
    ASSERT_TRUE(load_game_file());
    EXPECT_EQ(player.inven_cnt, PACK_SIZE);

    // Saving does not refuse the overflow slot, but loading does. The file is whole, so the load
    // fails rather than turn to the ".old" of the save before, which would load.
    pack_items[SLOT_OVERFLOW] = item(2, 1);
    ASSERT_TRUE(save_game_file());
    EXPECT_FALSE(load_game_file());
}

TEST_F(savefile_test, ADeadCharacterStartsANewOneWithOneMoreLife) {
    make_character();
    player.is_dead = true;
    ASSERT_TRUE(save_game_file());
    scramble();
    // Set after the save, which was written with 0, so the result 0 + 1 = 1 shows that the count
    // comes from the file and not from memory.
    save_lives = 4;
    ASSERT_TRUE(load_game_file());
    EXPECT_FALSE(game_loaded);
    EXPECT_FALSE(player.is_dead);
    EXPECT_EQ(save_lives, 1) << "the file's count, one higher";
    EXPECT_EQ(game_turn, 0);
    EXPECT_EQ(last_level_turn, 0);
}

// A game loaded or saved earlier in the same run is no reason to take the next file for a living
// character: a dead character's file and a missing one both mean a new character.
TEST_F(savefile_test, AnEarlierGameDoesNotMakeTheNextLoadALivingOne) {
    make_character();
    ASSERT_TRUE(save_game_file());
    ASSERT_TRUE(load_game_file());
    ASSERT_TRUE(game_loaded);

    player.is_dead = true;
    ASSERT_TRUE(save_game_file());
    ASSERT_TRUE(load_game_file());
    EXPECT_FALSE(game_loaded) << "a dead character";

    // Set by hand because the dead character's load has just cleared it. The whole directory goes
    // next, so that no ".old" can stand in for the missing save.
    game_loaded = true;
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(load_game_file());
    EXPECT_FALSE(game_loaded) << "no file";
}

TEST_F(savefile_test, AFailedWriteLeavesTheOldFile) {
    make_character();
    ASSERT_TRUE(save_game_file());
    const bytes_t first = file_bytes(savefile_path);

    // A directory in the way of the new file: nothing can be written, and the old file stays.
    fs::path blocker = std::string(savefile_path) + ".new";
    // The entry inside keeps the directory from being removed as an empty one would be, so the
    // name stays blocked.
    fs::create_directories(blocker / "inside");
    player.au = 99999;
    EXPECT_FALSE(save_game_file());
    EXPECT_EQ(file_bytes(savefile_path), first);
    fs::remove_all(blocker);

    ASSERT_TRUE(save_game_file());
    EXPECT_NE(file_bytes(savefile_path), first);
    EXPECT_EQ(file_bytes(std::string(savefile_path) + ".old"), first) << "the save before is kept";
    EXPECT_FALSE(fs::exists(std::string(savefile_path) + ".new"));
}

// A save that is missing or not whole comes back from the whole copy beside it, the newest first,
// and says so; a save that was stopped after writing ".new" is finished by the load.
TEST_F(savefile_test, AMissingOrDamagedSaveComesBackFromTheCopyBesideIt) {
    make_character();
    const std::string save = savefile_path, fresh = save + ".new", old = save + ".old";
    // Two saves with different gold tell the sources apart: 100 means the character came from
    // ".old", 200 from the latest save.
    player.au = 100;
    ASSERT_TRUE(save_game_file());
    player.au = 200;
    ASSERT_TRUE(save_game_file());
    const bytes_t before = file_bytes(old), latest = file_bytes(save);
    auto put = [](const std::string &path, const bytes_t &b) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(b.data()),
                                                                       static_cast<std::streamsize>(b.size()));
    };
    const bytes_t cut(latest.begin(), latest.begin() + static_cast<long>(latest.size() / 2));

    struct case_row { const char *what; bool name_there; bool fresh_whole; int32_t au; const char *said; };
    const case_row cases[] = {
        {"damaged, no .new", true, false, 100, "セーブ・ファイルが壊れているので、ひとつ前のセーブから復元しました。"},
        {"missing, no .new", false, false, 100, "セーブ・ファイルがないので、ひとつ前のセーブから復元しました。"},
        {"damaged, whole .new", true, true, 200, "セーブ・ファイルが壊れているので、中断されたセーブから復元しました。"},
        {"missing, whole .new", false, true, 200, "セーブ・ファイルがないので、中断されたセーブから復元しました。"},
    };
    // All three files are laid out again for each row, because a load that recovers may rename or
    // remove them. Where ".new" is not whole, a cut one is put there, so the load must pass over
    // it and take ".old".
    for (const case_row &c : cases) {
        fs::remove(save);
        if (c.name_there) put(save, cut);
        put(fresh, c.fresh_whole ? latest : cut);
        put(old, before);
        scramble();
        ASSERT_TRUE(load_game_file()) << c.what;
        EXPECT_TRUE(game_loaded) << c.what;
        EXPECT_EQ(player.au, c.au) << c.what;
        EXPECT_STREQ(message_text(0), c.said) << c.what;
        if (c.fresh_whole) {
            EXPECT_EQ(file_bytes(save), latest) << c.what << ": the stopped save is finished";
            EXPECT_FALSE(fs::exists(fresh)) << c.what;
        }
    }

    // The next save keeps the whole save before it, never the damaged file.
    put(save, cut);
    // With ".new" gone, ".old" is the one whole copy left, and the load takes 100 gold from it.
    fs::remove(fresh);
    ASSERT_TRUE(load_game_file());
    ASSERT_TRUE(save_game_file());
    // The damaged file was not moved over ".old"; otherwise the one whole copy would have been
    // lost with this save.
    EXPECT_EQ(file_bytes(old), before);
    scramble();
    ASSERT_TRUE(load_game_file());
    EXPECT_EQ(player.au, 100);

    // Without a whole copy the damage is reported as before.
    put(save, cut);
    put(old, cut);
    EXPECT_FALSE(load_game_file());
}

// A save that is there but cannot be opened is an error: the character is not taken for missing,
// so no new one is made to be saved over it.
TEST_F(savefile_test, ASaveThatCannotBeOpenedIsAnErrorAndStaysAsItIs) {
    make_character();
    ASSERT_TRUE(save_game_file());
    const std::string save = savefile_path;
    const bytes_t saved = file_bytes(save);
    // A whole copy lies ready beside the save, and the load must still fail: recovery is for a
    // missing or damaged save, not for one that cannot be opened.
    fs::copy_file(save, save + ".old");

    // The name must be free first, as create_symlink fails when something already stands there.
    fs::remove(save);
    fs::create_symlink(save, save);  // a link to itself: there, but it never opens
    message_state_reset();
    EXPECT_FALSE(load_game_file());
    EXPECT_NE(std::strstr(message_text(0), "セーブ・ファイルをオープンできません"), nullptr) << message_text(0);
    EXPECT_TRUE(fs::is_symlink(save));
    EXPECT_TRUE(save_file_exists(save.c_str()));

    if (geteuid() != 0) {  // the superuser reads every file
        fs::remove(save);
        std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char *>(saved.data()),
                                                    static_cast<std::streamsize>(saved.size()));
        fs::permissions(save, fs::perms::none);
        EXPECT_FALSE(load_game_file());
        // The rights are given back so that the test itself can read the bytes and see that the
        // failed load left them alone.
        fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(file_bytes(save), saved);
    }
}

TEST_F(savefile_test, AMissingFileMeansANewCharacter) {
    // A load can succeed without a game: true with game_loaded false tells the caller to make a
    // new character. An empty path gives the same answer on loading, but a save has nowhere to go
    // and fails.
    EXPECT_TRUE(load_game_file());
    EXPECT_FALSE(game_loaded);
    savefile_path[0] = '\0';
    EXPECT_TRUE(load_game_file());
    EXPECT_FALSE(save_game_file());
}

TEST_F(savefile_test, ACheatSavedWithoutItsMarkIsMarkedWhenLoaded) {
    make_character();
    op_ptr->opt[OPT_cheat_know] = true;
    op_ptr->opt[OPT_score_know] = false;  // as a game written before cheats were marked at once
    ASSERT_TRUE(save_game_file());
    scramble();
    ASSERT_TRUE(load_game_file());
    // scramble cleared all options, so the cheat comes from the file, while its mark was saved as
    // false and must be set by the load. The mark of a cheat not in use stays off.
    EXPECT_TRUE(op_ptr->opt[OPT_cheat_know]);
    EXPECT_TRUE(op_ptr->opt[OPT_score_know]);
    EXPECT_FALSE(op_ptr->opt[OPT_score_live]);
}

}  // namespace

namespace {

// Half-width katakana are bytes that also read as EUC-JP pairs: only files older than this
// version can hold EUC-JP text, so only theirs is converted.
TEST_F(savefile_test, TextIsConvertedFromEucOnlyInOlderFiles) {
    make_character();
    const char kana[] = "ｱﾗﾝﾄ";  // the bytes of "益歡" in EUC-JP
    std::strcpy(op_ptr->full_name, kana);
    pack_items[0].note = text_store_add("ｶｷﾞ");
    ASSERT_TRUE(save_game_file());
    scramble();
    ASSERT_TRUE(load_game_file());
    EXPECT_STREQ(op_ptr->full_name, kana);
    EXPECT_STREQ(text_store_get(pack_items[0].note), "ｶｷﾞ");

    // The same bytes with just the version lowered and the sums made again, so the different name
    // below is due to the version alone.
    bytes_t older = decode(file_bytes(savefile_path));
    older[2] = 4;  // 3.0.4 has the same layout
    put_file(encode(older));
    scramble();
    ASSERT_TRUE(load_game_file());
    EXPECT_STREQ(op_ptr->full_name, "益歡");
}

// A damaged or hand-edited file: settings beyond their 0-9 range are brought back into it, a stack
// of nothing is dropped wherever it lies, and an oversized one is cut to the largest stack.
TEST_F(savefile_test, SettingsAndItemCountsOutOfRangeAreRepaired) {
    make_character();
    op_ptr->delay_factor = 255;
    op_ptr->hitpoint_warn = 200;
    // The empty stack in slot 1 is dropped and the 250 potions move up into its place, cut to
    // MAX_STACK_SIZE - 1. That leaves two pack items and slot 2 empty.
    pack_items[1] = item(2, 0);
    pack_items[2] = item(2, 250);
    store_list[STORE_HOME].stock[1] = item(2, 0);
    // The count covers the empty stack too; after the load it must be 1.
    store_list[STORE_HOME].stock_count = 2;
    int empty = add_object(11, 16, 2);
    objects[empty] = item(2, 0);
    objects[empty].iy = 11;
    objects[empty].ix = 16;
    ASSERT_TRUE(save_game_file());
    scramble();
    ASSERT_TRUE(load_game_file());
    EXPECT_EQ(std::tuple(op_ptr->delay_factor, op_ptr->hitpoint_warn), std::tuple(uint8_t{9}, uint8_t{9}));
    EXPECT_EQ(player.inven_cnt, 2);
    EXPECT_EQ(std::tuple(pack_items[0].number, pack_items[1].number, pack_items[2].k_idx),
              std::tuple(uint8_t{5}, uint8_t{MAX_STACK_SIZE - 1}, int16_t{0}));
    EXPECT_EQ(store_list[STORE_HOME].stock_count, 1);
    EXPECT_EQ(first_floor_object(11, 16), nullptr);
    // The pile on the next grid is still there, so dropping the empty stack did not disturb its
    // neighbours.
    ASSERT_NE(first_floor_object(11, 15), nullptr);
    // Slot 0 is not used, so a full list has o_cnt equal to o_max - 1, and the dropped stack takes
    // off one more. With four objects in the file, o_max is 5 and o_cnt is 3.
    EXPECT_EQ(o_cnt, o_max - 2) << "the dropped stack leaves an empty slot";
}

}  // namespace
