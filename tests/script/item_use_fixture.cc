// The level the item tests use things on, with the game's own content and scripts.
#include "script/item_use_fixture.h"

#include <lua.hpp>

#include <cstdio>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/view.h"
#include "foundation/dirs.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "object/make.h"
#include "object/object_list.h"
#include "object/pack.h"
#include "player/player.h"
#include "player/sex.h"
#include "player/timed.h"
#include "script/script.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/term.h"

namespace {

// A race that stays put and does not breed: the first ordinary one that never moves.
int sturdy_race() {
    // The search starts at 1, so index 0 is never considered, and the lowest-numbered match wins.
    for (int r = 1; r < limits->max_monster_races; ++r) {
        const monster_race &race = mr_info[r];
        if (race.name && !(race.flags1 & (RF1_UNIQUE | RF1_QUESTOR)) && (race.flags1 & RF1_NEVER_MOVE) &&
            !(race.flags2 & RF2_MULTIPLY))
            return r;
    }
    // With no match, race 1 is used without any of the checks above.
    return 1;
}

// The use's answers and the messages it showed itself, kept where the test reads them; nil when
// the hook did not return.
constexpr const char *ANSWER_WRAPPER =
    "local use = hooks.use_object\n"
    "hooks.use_object = function(o)\n"
    "  local before = messages_so_far()\n"
    "  local identified, used = use(o)\n"
    "  answered_identified = identified and true or false\n"
    "  answered_used = used and true or false\n"
    "  answered_messages = messages_so_far() - before\n"
    "  return identified, used\n"
    "end\n";

}  // namespace

void item_use_test::SetUp() {
    static bool view_table_built = false;  // a constant table, the same for every test
    if (!view_table_built) {
        init_view_table();
        view_table_built = true;
    }
    generate_test::SetUp();
    rp_ptr = &pr_info[0];
    cp_ptr = &pc_info[0];
    // This points into the class record, so cp_ptr must be set first.
    mp_ptr = &cp_ptr->spells;
    sp_ptr = &sex_info[0];
    std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
    script_init();
    lua_State *L = script_state();
    // The wrapper looks this global up each time the hook runs, so it must be registered before
    // the first use.
    lua_register(L, "messages_so_far", [](lua_State *state) {
        lua_pushnumber(state, messages_count());
        return 1;
    });
    // The chunk saves the current hooks.use_object and calls it from the replacement, so it has to
    // run after script_init and once per Lua state; a second run would wrap the wrapper.
    ASSERT_EQ(luaL_dostring(L, ANSWER_WRAPPER), 0);
}

void item_use_test::TearDown() {
    script_free();
    game_generated = false;
    // The pack is global and outlives the fixture, so it is emptied by hand.
    for (object_type &o : pack_items) o = object_type{};
    generate_test::TearDown();
}

void item_use_test::fresh_level(int seed) {
    generate(5, static_cast<uint32_t>(seed));
    game_generated = true;  // the view and the monsters are kept up to date
    wipe_mon_list();
    wipe_o_list();
    // With ROOM_Y 10 and ROOM_X 20 this covers rows 5 to 15 and columns 8 to 32: a granite rim
    // around 9 by 23 floor grids.
    for (int y = ROOM_Y - 5; y <= ROOM_Y + 5; ++y) {
        for (int x = ROOM_X - 12; x <= ROOM_X + 12; ++x) {
            bool edge = y == ROOM_Y - 5 || y == ROOM_Y + 5 || x == ROOM_X - 12 || x == ROOM_X + 12;
            set_terrain(y, x, edge ? TERRAIN_GRANITE_OUTER : TERRAIN_FLOOR);
            grid_flags[y][x] = GRID_ROOM | GRID_GLOW;
            grid_monster[y][x] = 0;
        }
    }
    // The character's grid holds -1. The old mark must go before the reset below loses py and px,
    // or it would stay on the map.
    if (grid_monster[player.py][player.px] == -1) grid_monster[player.py][player.px] = 0;
    player = player_type{};
    player.lev = player.max_lev = 1;
    player.expfact = 100;
    player.depth = player.max_depth = 5;
    for (int s = 0; s < A_MAX; ++s) player.stat_cur[s] = player.stat_max[s] = 14;
    for (int l = 0; l < PY_MAX_LEVEL; ++l) player.player_hp[l] = static_cast<int16_t>(30 * (l + 1));
    player.food = PY_FOOD_ALERT - 1;
    player.energy = 100;
    ASSERT_TRUE(player_place(ROOM_Y, ROOM_X));
    player.update |= PU_BONUS | PU_HP | PU_MANA | PU_TORCH | PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS;
    update_stuff();
    player.skill_dev = 20000;  // the skill roll fails one use in ten thousand, at any depth
    // The reset zeroed mhp, so halving has to wait until update_stuff has worked it out. The
    // missing half gives healing something to restore.
    player.chp = static_cast<int16_t>(player.mhp / 2);
    player.csp = 0;
    ASSERT_TRUE(place_monster_aux(ROOM_Y, ROOM_X + 3, sturdy_race(), false, false));
    monster_type &m = mon_list[monster()];
    m.hp = m.maxhp = 30000;
    update_mon(monster(), true);
    ASSERT_TRUE(m.ml) << "the monster must be in view";
    // An empty pack lets the next carried object take letter a, which use() types.
    for (object_type &o : pack_items) o = object_type{};
    message_state_reset();
}

void item_use_test::carry(int k_idx, int number, int charges) {
    // These flags belong to the kind, not the object, and would otherwise carry over from an
    // earlier use.
    k_info[k_idx].aware = k_info[k_idx].tried = false;
    object_type o{};
    object_prep(&o, k_idx);
    o.number = static_cast<uint8_t>(number);
    // Zero charges keep the pval that object_prep gave, so this cannot ask for an empty device.
    if (charges) o.pval = static_cast<int16_t>(charges);
    ASSERT_GE(inven_carry(&o), 0);
}

use_answer item_use_test::use(void (*command)(), const std::string &keys) {
    lua_State *L = script_state();
    // Clearing the old answers is what lets a nil afterwards mean that the hook did not return.
    luaL_dostring(L, "answered_identified, answered_used, answered_messages = nil, nil, 0");
    Term_flush_keys();
    inkey_reset();
    // For keys "6" this queues a, 6, a and sixteen Escapes: the object, the direction, the first
    // choice of a further prompt, then ways out.
    recording_keys = "a" + keys + "a" + std::string(16, ESCAPE);
    command();
    // Unread keys are dropped so they cannot feed the next command.
    recording_keys.clear();
    use_answer a;
    lua_getglobal(L, "answered_identified");
    // A false answer still counts as answered, since the wrapper stores false rather than nil.
    a.answered = !lua_isnil(L, -1);
    a.identified = lua_toboolean(L, -1);
    lua_getglobal(L, "answered_used");
    a.used = lua_toboolean(L, -1);
    lua_getglobal(L, "answered_messages");
    a.said = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 3);
    return a;
}

// This reads the grid, so once the monster has died or been moved away the result is no longer its
// index.
int item_use_test::monster() { return grid_monster[ROOM_Y][ROOM_X + 3]; }

int kind_index(int tval, int sval) {
    for (int k = 1; k < limits->max_kinds; ++k)
        if (k_info[k].name && k_info[k].tval == tval && k_info[k].sval == sval) return k;
    // Zero is free to mean not found because the search starts at 1.
    return 0;
}

std::pair<int, int> carried(int k_idx) {
    // The first matching stack is reported; a second stack of the same kind is not added in.
    for (const object_type &o : pack_items)
        if (o.k_idx == k_idx) return {o.number, o.pval};
    return {0, 0};
}
