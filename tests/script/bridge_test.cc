// The bridge between the game and its scripts: hooks with their defaults and the scripts' results,
// errors that leave the state usable, and texts that reach the game byte for byte.
#include "script/script_fixture.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/script_hooks.h"
#include "foundation/dirs.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/store.h"
#include "script/script.h"
#include "term/message.h"

namespace {

using bridge_test = script_test;

// Calls the game's hook functions from C++ and checks that they reach the Lua state, that the
// answers come back converted, and that a default stands in where a script is absent or fails.
// Each test first starts the state: on the fixture's scripts, on an init script given as text, on
// none, or on the game's own folder. This helper looks up a hook's name in the script's global
// table of hooks seen, then pops both the field and the table. The same balance is demanded of the
// hooks, whose tests compare the stack height before and after.
bool reached(const char *hook) {
    lua_State *L = script_state();
    lua_getglobal(L, "reached");
    lua_getfield(L, -1, hook);
    bool r = lua_toboolean(L, -1);
    lua_pop(L, 2);
    return r;
}

TEST_F(bridge_test, EveryHookReachesTheScriptsAndBringsBackTheirAnswers) {
    start_on_fixture();
    object_type potion{}, sword{};
    potion.tval = TV_POTION;
    sword.tval = TV_SWORD;
    char text[HOOK_TEXT_SIZE];

    EXPECT_EQ(get_spell_index(&sword, 2), 12);
    get_spell_name(text, TV_MAGIC_BOOK, 21);
    EXPECT_STREQ(text, "42");  // a number comes back as its text
    get_spell_info(text, TV_MAGIC_BOOK, 1);
    EXPECT_STREQ(text, "能力表示ソード");
    EXPECT_TRUE(cast_spell(TV_MAGIC_BOOK, 3));
    EXPECT_FALSE(cast_spell(TV_MAGIC_BOOK, 4));
    EXPECT_STREQ(describe_item_activation(&sword), "ソードの力");
    EXPECT_EQ(script_get_store_choice(2), 102);
    EXPECT_TRUE(script_store_will_buy(1, &sword));
    EXPECT_FALSE(script_store_will_buy(1, &potion));
    // Starts as false, so the true expected after the potion must have come from the script.
    bool ident = false;
    EXPECT_TRUE(use_object(&potion, 0, &ident));
    EXPECT_TRUE(ident);
    EXPECT_FALSE(use_object(&sword, 0, &ident));
    EXPECT_TRUE(script_process_command('z'));
    EXPECT_FALSE(script_process_command('x'));
    EXPECT_FALSE(script_generate_level(5));
    EXPECT_TRUE(projection_hit_player(3, 7, 1));
    EXPECT_FALSE(projection_hit_player(3, 8, 1));
    // These six calls are not checked for an answer here; their trace is the entry each leaves in
    // the script's table, read by the loop below.
    script_player_birth_done();
    script_player_calc_bonus();
    script_start_game();
    script_enter_level();
    script_leave_level();
    script_player_turn();

    // An answer alone may not prove that a script was asked, since false from
    // script_process_command is also its default. So each hook must also show that the script saw
    // its name.
    for (const char *hook : {"use_object", "get_spell_index", "get_spell_name", "get_spell_info", "cast_spell",
                             "describe_item_activation", "get_store_choice", "store_will_buy",
                             "player_birth_done", "player_calc_bonus", "start_game", "enter_level",
                             "leave_level", "player_turn", "process_command", "generate_level",
                             "projection_hit_player"}) {
        EXPECT_TRUE(reached(hook)) << hook;
    }
}

TEST_F(bridge_test, WithoutScriptsEveryHookGivesItsDefault) {
    start_with(nullptr);
    object_type potion{};
    potion.tval = TV_POTION;
    // The text starts as "x" and ident as true, so that the defaults have to be written over them
    // and cannot be mistaken for leftovers.
    char text[HOOK_TEXT_SIZE] = "x";
    bool ident = true;
    EXPECT_FALSE(use_object(&potion, 0, &ident));
    EXPECT_FALSE(ident);
    EXPECT_EQ(get_spell_index(&potion, 0), -1);
    get_spell_name(text, TV_MAGIC_BOOK, 0);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(cast_spell(TV_MAGIC_BOOK, 0));
    EXPECT_EQ(describe_item_activation(&potion), nullptr);
    EXPECT_EQ(script_get_store_choice(0), -1);
    EXPECT_FALSE(script_store_will_buy(0, &potion));
    // The default depends on the store: store 0 turns the potion down, the black market takes it.
    EXPECT_TRUE(script_store_will_buy(STORE_BLACK_MARKET, &potion));
    EXPECT_FALSE(script_process_command('z'));
    EXPECT_FALSE(projection_hit_player(1, 7, 1));
    EXPECT_EQ(messages_count(), 0);  // no scripts is not an error
}

TEST_F(bridge_test, AFailingHookGivesItsDefaultOnceAndTheNextHookWorks) {
    start_on_fixture();
    // This global makes the fixture's script raise its error in the named hook alone;
    // get_spell_index still answers further down.
    ASSERT_EQ(run("failing = 'get_store_choice'"), "");
    lua_State *L = script_state();
    // The height is taken before the failures, because an error value left behind by each failed
    // call would pile up on the shared stack.
    int top = lua_gettop(L);
    EXPECT_EQ(script_get_store_choice(3), -1);
    EXPECT_EQ(script_get_store_choice(3), -1);
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(messages_count(), 1);  // shown once, with the script's own words
    EXPECT_NE(std::string(message_text(0)).find("broken on purpose"), std::string::npos);
    EXPECT_EQ(get_spell_index(nullptr, 1), 11);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(bridge_test, LongTextsAreCutAtACharacterBoundary) {
    // Lua reads the two decimal escapes as the two bytes of one character. Cutting between them
    // would leave half a character, so the text has to stop after the 78 letters.
    start_with("function notify_event_hook(name) return string.rep('a', 78) .. '\\130\\160' .. 'zz' end\n");
    char text[HOOK_TEXT_SIZE];
    get_spell_name(text, TV_MAGIC_BOOK, 0);
    EXPECT_EQ(std::strlen(text), 78u);  // the double-byte character would end at byte 80
    start_with("function notify_event_hook(name) return string.rep('b', 200) end\n");
    get_spell_info(text, TV_MAGIC_BOOK, 0);
    // Single-byte letters leave nothing to split, so here the cut falls exactly on the limit.
    EXPECT_EQ(std::strlen(text), SCRIPT_TEXT_MAX);
}

TEST_F(bridge_test, JapaneseInAScriptReachesTheGameByteForByte) {
    // In Shift-JIS the second byte of 能, 表 and ソ is 0x5C, the backslash, and that of ゾ is 0x5D,
    // the closing square bracket. Lua reads scripts byte by byte and would take these for syntax.
    start_on_fixture();
    EXPECT_EQ(text("shown"), "能力、表示、ソード");
    EXPECT_EQ(text("ends_in_so"), "ソ");  // its trail byte would have escaped the closing quote
    // A digit after a backslash byte would be read as a decimal escape, so the 1 has to survive as
    // a character of its own.
    EXPECT_EQ(text("digit_after"), "能1");
    EXPECT_EQ(text("escaped"), "表\t示");
    EXPECT_EQ(text("long_text"), "平らな長い文字列");
    EXPECT_EQ(text("long_zo"), "ゾ");  // its trail byte would have closed the brackets early
    EXPECT_EQ(text("long_lines"), "一行目\n\"二\"行目\\");
    EXPECT_EQ(number("line_after_long"), 43);  // the lines of the file are where they were
}

TEST_F(bridge_test, ABrokenInitScriptStillLeavesAWorkingState) {
    // This text does not compile, so none of it runs and no hook function is defined. The integer
    // operations are there all the same, and the store hook falls back to -1.
    start_with("this is not lua\n");
    EXPECT_EQ(messages_count(), 1);
    EXPECT_EQ(number("bAnd(3, 1)"), 1);
    EXPECT_EQ(script_get_store_choice(0), -1);
}

TEST_F(bridge_test, AHookCalledFromInsideAScriptLeavesItsStackAsItFoundIt) {
    start_with("calls = 0\n"
               "function notify_event_hook(name) if name == 'player_calc_bonus' then calls = calls + 1 end end\n");
    lua_State *L = script_state();
    int top = lua_gettop(L);
    // With PU_BONUS set, update_stuff calls the bonus hook while this chunk is still running, so
    // the hook works above the chunk's local on the same stack. The local must still be 41
    // afterwards, which makes the result 42.
    ASSERT_EQ(run("local before = 41\n"
                  "player.update = PU_BONUS\n"
                  "update_stuff()\n"
                  "after = before + 1\n"), "");
    EXPECT_EQ(number("calls"), 1);
    EXPECT_EQ(number("after"), 42);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(bridge_test, TheGamesOwnInitScriptDispatchesByHookName) {
    std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
    script_init();
    EXPECT_EQ(messages_count(), 0);
    // The game's init script finds a hook's function by its name in this table, so adding an entry
    // is enough: store 1 gives 41.
    ASSERT_EQ(run("hooks.get_store_choice = function(store) return store + 40 end"), "");
    EXPECT_EQ(script_get_store_choice(1), 41);
}

TEST_F(bridge_test, AnErrorAtStartUpWaitsForThePlayersFirstTurn) {
    game_generated = false;  // start-up: no game on the screen yet
    start_with("this is not lua\n");
    EXPECT_EQ(messages_count(), 0);
    game_generated = true;
    // The first turn shows the error that was held back, and the second adds nothing, so a held
    // error is dropped once shown.
    script_player_turn();
    ASSERT_EQ(messages_count(), 1);
    EXPECT_NE(std::string(message_text(0)).find("init.lua"), std::string::npos);
    script_player_turn();
    EXPECT_EQ(messages_count(), 1);
}

}  // namespace
