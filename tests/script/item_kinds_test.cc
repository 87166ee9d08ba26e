// Every usable kind of the game's content, used once through its command with the game's own scripts
// on a level where a monster stands in sight: the use ends (no hang, no script error), says something,
// uses up what the command says it does, and the kind is learned exactly when the use identified it.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdio>
#include <string>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/generate_fixture.h"
#include "dungeon/view.h"
#include "foundation/dirs.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "object/flavor.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/make.h"
#include "object/pack.h"
#include "object/use_commands.h"
#include "player/player.h"
#include "player/sex.h"
#include "player/timed.h"
#include "script/script.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/term.h"

namespace {

// What using the object once leaves of it.
enum class spends {
    one,             // one of the stack is gone, whatever the use did (food, potions)
    one_if_used,     // one is gone when the use says it was used (scrolls)
    charge_if_used,  // a charge is gone when the use says it was used (staffs, wands)
    nothing,         // the object stays as it was (rods: the script sets their recharge time)
};

struct family {
    const char *name;
    int tval;
    void (*command)();
    const char *keys;  // typed after the object's letter: aiming at the monster, which stands east
    spends rule;
};

// The families whose kinds are used; a family's scripts are written in its own file.
constexpr family FAMILIES[] = {
    {"food", TV_FOOD, do_cmd_eat_food, "", spends::one},
    {"potion", TV_POTION, do_cmd_quaff_potion, "", spends::one},
    {"scroll", TV_SCROLL, do_cmd_read_scroll, "", spends::one_if_used},
};

constexpr int ROOM_Y = 10, ROOM_X = 20, STACK = 3, CHARGES = 5;

struct item_kinds_test : generate_test, ::testing::WithParamInterface<family> {
    void SetUp() override {
        static bool view_table_built = false;  // a constant table, the same for every test
        if (!view_table_built) {
            init_view_table();
            view_table_built = true;
        }
        generate_test::SetUp();
        use_first_race_and_class();
        std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
        script_init();
        // The use's two answers and the number of messages it showed itself (not the command's),
        // kept where the test can read them; nil when the hook did not return.
        lua_State *L = script_state();
        lua_register(L, "messages_so_far", [](lua_State *state) {
            lua_pushnumber(state, messages_count());
            return 1;
        });
        ASSERT_EQ(luaL_dostring(L, "local use = hooks.use_object\n"
                                   "hooks.use_object = function(o)\n"
                                   "  local before = messages_so_far()\n"
                                   "  local identified, used = use(o)\n"
                                   "  answered_identified, answered_used = identified and true or false, used and true or false\n"
                                   "  answered_messages = messages_so_far() - before\n"
                                   "  return identified, used\n"
                                   "end\n"),
                  0);
    }
    void TearDown() override {
        script_free();
        game_generated = false;
        for (int i = 0; i < PACK_SLOTS; ++i) pack_items[i] = object_type{};
        generate_test::TearDown();
    }

    static void use_first_race_and_class() {
        rp_ptr = &pr_info[0];
        cp_ptr = &pc_info[0];
        mp_ptr = &cp_ptr->spells;
        sp_ptr = &sex_info[0];
    }

    // A wounded, hungry first-level character in a lit room of a fresh level, with a sturdy monster
    // three steps east, awake and in view.
    void fresh_level(int seed) {
        generate(5, static_cast<uint32_t>(seed));
        game_generated = true;  // the view and the monsters are kept up to date
        wipe_mon_list();
        wipe_o_list();
        for (int y = ROOM_Y - 5; y <= ROOM_Y + 5; ++y) {
            for (int x = ROOM_X - 12; x <= ROOM_X + 12; ++x) {
                bool edge = y == ROOM_Y - 5 || y == ROOM_Y + 5 || x == ROOM_X - 12 || x == ROOM_X + 12;
                set_terrain(y, x, edge ? TERRAIN_GRANITE_OUTER : TERRAIN_FLOOR);
                grid_flags[y][x] = GRID_ROOM | GRID_GLOW;
                grid_monster[y][x] = 0;
            }
        }
        if (grid_monster[player.py][player.px] == -1) grid_monster[player.py][player.px] = 0;
        player = player_type{};
        player.lev = player.max_lev = 1;
        player.expfact = 100;
        player.depth = player.max_depth = 5;
        for (int s = 0; s < A_MAX; ++s) player.stat_cur[s] = player.stat_max[s] = 14;
        for (int l = 0; l < PY_MAX_LEVEL; ++l) player.player_hp[l] = static_cast<int16_t>(30 * (l + 1));
        player.food = PY_FOOD_ALERT - 1;
        player.skill_dev = 60;
        player.energy = 100;
        ASSERT_TRUE(player_place(ROOM_Y, ROOM_X));
        player.update |= PU_BONUS | PU_HP | PU_MANA | PU_TORCH | PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS;
        update_stuff();
        player.chp = static_cast<int16_t>(player.mhp / 2);
        player.csp = 0;
        ASSERT_TRUE(place_monster_aux(ROOM_Y, ROOM_X + 3, sturdy_race(), false, false));
        int m = grid_monster[ROOM_Y][ROOM_X + 3];
        mon_list[m].hp = mon_list[m].maxhp = 30000;
        update_mon(m, true);
        ASSERT_TRUE(mon_list[m].ml) << "the monster must be in view";
        for (int i = 0; i < PACK_SLOTS; ++i) pack_items[i] = object_type{};
        message_state_reset();
    }

    // A race that stays put and does not breed: the first ordinary one that never moves.
    static int sturdy_race() {
        for (int r = 1; r < limits->max_monster_races; ++r) {
            const monster_race &race = mr_info[r];
            if (race.name && !(race.flags1 & (RF1_UNIQUE | RF1_QUESTOR)) && (race.flags1 & RF1_NEVER_MOVE) &&
                !(race.flags2 & RF2_MULTIPLY))
                return r;
        }
        return 1;
    }
};

// The object's count and charges in the pack, wherever it is now; zero when it is gone.
std::pair<int, int> carried(int k_idx) {
    for (int i = 0; i < PACK_SLOTS; ++i)
        if (pack_items[i].k_idx == k_idx) return {pack_items[i].number, pack_items[i].pval};
    return {0, 0};
}

TEST_P(item_kinds_test, EveryKindUsedOnceSpeaksSpendsAndIsLearnedWhenIdentified) {
    const family &f = GetParam();
    lua_State *L = script_state();
    int kinds_used = 0;
    for (int k = 1; k < limits->max_kinds; ++k) {
        object_kind &kind = k_info[k];
        if (!kind.name || kind.tval != f.tval) continue;
        SCOPED_TRACE(std::string(f.name) + " sub-type " + std::to_string(kind.sval));
        fresh_level(1000 + k);
        kind.aware = kind.tried = false;
        object_type o{};
        object_prep(&o, k);
        o.number = STACK;
        if (f.rule == spends::charge_if_used) o.pval = CHARGES;
        ASSERT_GE(inven_carry(&o), 0);
        int pval_before = carried(k).second;
        luaL_dostring(L, "answered_identified, answered_used, answered_messages = nil, nil, 0");
        Term_flush_keys();
        inkey_reset();
        // The object's letter, the family's keys, then the first of whatever a prompt offers.
        recording_keys = std::string("a") + f.keys + "a" + std::string(16, ESCAPE);
        f.command();
        recording_keys.clear();
        ++kinds_used;

        lua_getglobal(L, "answered_identified");
        bool answered = !lua_isnil(L, -1), identified = lua_toboolean(L, -1);
        lua_getglobal(L, "answered_used");
        bool used = lua_toboolean(L, -1);
        lua_getglobal(L, "answered_messages");
        int said = static_cast<int>(lua_tonumber(L, -1));
        lua_pop(L, 3);
        ASSERT_TRUE(answered) << "the use did not return (a script error?)";
        EXPECT_GT(said, 0) << "the use said nothing";
        EXPECT_EQ(kind.aware, identified);
        EXPECT_TRUE(kind.tried);

        auto [number, pval] = carried(k);
        switch (f.rule) {
        case spends::one: EXPECT_EQ(number, STACK - 1); break;
        case spends::one_if_used: EXPECT_EQ(number, used ? STACK - 1 : STACK); break;
        case spends::charge_if_used:
            EXPECT_EQ(number, STACK);
            EXPECT_EQ(pval, used ? pval_before - 1 : pval_before);
            break;
        case spends::nothing: EXPECT_EQ(number, STACK); break;
        }
    }
    EXPECT_GT(kinds_used, 0);
}

void PrintTo(const family &f, std::ostream *out) { *out << f.name; }

INSTANTIATE_TEST_SUITE_P(Families, item_kinds_test, ::testing::ValuesIn(FAMILIES),
                         [](const ::testing::TestParamInfo<family> &info) { return std::string(info.param.name); });

}  // namespace
