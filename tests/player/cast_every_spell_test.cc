// Every spell of both realms, with the game's own scripts, cast once through the casting commands by
// a 50th-level caster on a small level with a monster in sight: each one ends, spends its turn and
// its mana, and says, shows or changes something the player can see.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "data/names.h"
#include "data/script_hooks.h"
#include "dungeon/view.h"
#include "effects/area_fixture.h"
#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "monster/monster_list.h"
#include "object/object_constants.h"
#include "player/spell_commands.h"
#include "player/target.h"
#include "script/script.h"
#include "term/message.h"
#include "term/recording_frontend.h"
#include "term/term.h"

namespace {

struct realm_row {
    int tval;
    void (*command)();
    const char *label;
};

// Test names and failures show the realm by its label.
void PrintTo(const realm_row &row, std::ostream *out) { *out << row.label; }

constexpr int BOOKS = 9;
constexpr int PLAYER_Y = 30, PLAYER_X = 30;
constexpr int TARGET_Y = 30, TARGET_X = 36;
constexpr int START_MANA = 150;

struct cast_every_spell_test : area_test, ::testing::WithParamInterface<realm_row> {
    player_class caster{};
    player_class *saved_class = nullptr;
    player_magic *saved_magic = nullptr;
    player_type ready{};
    int race = 0;

    void SetUp() override {
        area_test::SetUp();
        std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
        script_init();
        saved_class = cp_ptr;
        saved_magic = mp_ptr;
        caster.spell_book = static_cast<uint8_t>(GetParam().tval);
        caster.spell_stat = A_INT;
        caster.flags = flag_bit(class_flag_names, "ZERO_FAIL") | flag_bit(class_flag_names, "CHOOSE_SPELLS");
        // Each spell at its own cost; none can fail at this level and stat.
        for (int s = 0; s < PY_MAX_SPELLS; ++s)
            caster.spells.info[s] = {static_cast<uint8_t>(1 + s % 50), static_cast<uint8_t>(1 + s % 13), 5, 0};
        cp_ptr = &caster;
        mp_ptr = &caster.spells;
        race = add_race("霧喰らい", 'a', 30, 0, 0, 0);
        set_option(OPT_use_old_target, true);
        player.lev = player.max_lev = 50;
        for (int s = 0; s < A_MAX; ++s) player.stat_cur[s] = player.stat_max[s] = 18 + 100;
        player.stat_ind[A_INT] = 37;
        player.msp = START_MANA;
        player.chp = 4000;
        player.depth = player.max_depth = 10;
        for (int s = 0; s < PY_MAX_SPELLS; ++s) player.spell_flags[s] = PY_SPELL_LEARNED | PY_SPELL_WORKED;
        ready = player;
    }

    void TearDown() override {
        cp_ptr = saved_class;
        mp_ptr = saved_magic;
        script_free();
        area_test::TearDown();
    }

    // A fresh lit room for one cast: the caster in the middle with an unknown wand (pack slot a), the
    // book (slot b) and a plain sword; a sturdy monster six grids east, targeted, with a pillar
    // behind it.
    void fresh_scene(int sval) {
        wipe_mon_list();
        for (object_type &o : pack_items) o = object_type{};
        o_max = 1;
        o_cnt = 0;
        wipe_grid_arrays();
        fill(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID);
        fill(1, 1, DUNGEON_ROWS - 2, DUNGEON_COLS - 2, TERRAIN_GRANITE);
        room(5, 5, 60, 150, true);
        set_terrain(TARGET_Y, TARGET_X + 4, TERRAIN_GRANITE);  // a pillar behind the monster
        drop(32, 27, item(TV_POTION));
        player = ready;
        player.csp = START_MANA;
        panel_at(20, 0);
        place_player(PLAYER_Y, PLAYER_X);
        object_type wand = item(TV_WAND);
        wand.ident = 0;
        wand.pval = 2;
        wear(0, wand);
        object_type book = item(GetParam().tval);
        book.sval = static_cast<uint8_t>(sval);
        wear(1, book);
        wear(SLOT_WEAPON, item(TV_SWORD));
        for (int r = 1; r < race_count; ++r) race_table[r].cur_num = 0;
        int target = monster_at(TARGET_Y, TARGET_X, race, 30000);
        compute_view();
        set_target_monster(target);
        player.notice = player.update = 0;
        Term_flush_keys();
        message_state_reset();
    }
};

// Whether the calls since the last take drew anything below the prompt row.
bool drawn_below_the_top_row() {
    for (const std::string &call : recording_take_cells()) {
        size_t comma = call.find(',');
        if (comma != std::string::npos && std::atoi(call.c_str() + comma + 1) > 0) return true;
    }
    return false;
}

TEST_P(cast_every_spell_test, every_spell_cast_through_the_command_spends_its_turn_and_mana) {
    const realm_row &realm = GetParam();
    int cast = 0;
    for (int sval = 0; sval < BOOKS; ++sval) {
        object_type book = item(realm.tval);
        book.sval = static_cast<uint8_t>(sval);
        int spells[BOOK_SPELLS];
        int count = book_spells(&book, spells);
        for (int i = 0; i < count; ++i) {
            char name[HOOK_TEXT_SIZE];
            get_spell_name(name, realm.tval, spells[i]);
            SCOPED_TRACE(std::string(realm.label) + " spell " + std::to_string(spells[i]) + " " +
                         sjis_to_utf8(name, std::strlen(name)));
            fresh_scene(sval);
            // The book, the spell's letter; then any object prompt takes the wand, a monster-kind
            // prompt names the monster's symbol, and a screen waiting for a key gets one.
            keys(std::string("b") + static_cast<char>('a' + i) + "aaaa");
            Term_refresh();
            recording_take();
            object_type pack_before[PACK_SIZE];
            std::memcpy(pack_before, pack_items, sizeof(pack_before));
            realm.command();
            handle_stuff();  // as the turn that follows would
            EXPECT_EQ(player.energy_use, 100);
            EXPECT_EQ(player.csp, START_MANA - caster.spells.info[spells[i]].mana);
            Term_refresh();
            bool pack_changed = std::memcmp(pack_before, pack_items, sizeof(pack_before)) != 0;
            EXPECT_TRUE(messages_count() > 0 || drawn_below_the_top_row() || pack_changed)
                << "nothing was said, shown or changed in the pack";
            ++cast;
        }
    }
    EXPECT_EQ(cast, PY_MAX_SPELLS);
}

INSTANTIATE_TEST_SUITE_P(realms, cast_every_spell_test,
                         ::testing::Values(realm_row{TV_MAGIC_BOOK, do_cmd_cast, "magic"},
                                           realm_row{TV_PRAYER_BOOK, do_cmd_pray, "prayer"}),
                         [](const ::testing::TestParamInfo<realm_row> &info) { return std::string(info.param.label); });

}  // namespace
