/*
 * Runs pieces of Lua for a test in a state that TearDown closes. Both start methods point the
 * global dir_script at a folder before they call script_init, and run, number and text need one of
 * them to have been called first. The two readers go through run and fetch their result from the
 * Lua global value_seen.
 */
#include "script/script_fixture.h"

#include <lua.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/game_state.h"
#include "foundation/dirs.h"
#include "script/script.h"
#include "term/options.h"

void script_test::SetUp() {
    game_generated = true;  // script errors reach the message log
    op_ptr->opt[OPT_auto_more] = true;  // the terminal puts the options back
}

void script_test::TearDown() {
    game_generated = false;
    script_free();
    // The folder is set by start_with alone, so the fixture's own hook scripts are not deleted.
    if (!folder.empty()) std::filesystem::remove_all(folder);
}

void script_test::start_on_fixture() {
    std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_FIXTURE_LIB "/script/hooks");
    script_init();
}

void script_test::start_with(const char *init_text) {
    char name[] = "/tmp/velmire-scripts-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    folder = name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // script_init.
    if (init_text) std::ofstream(folder + "/init.lua") << init_text;
    std::snprintf(dir_script, sizeof(dir_script), "%s", folder.c_str());
    script_init();
}

std::string script_test::run(const char *text) {
    lua_State *L = script_state();
    // Either failure leaves one error value on the stack, which is copied before the pop; an error
    // value that is no string gives "?".
    if (luaL_loadstring(L, text) || lua_pcall(L, 0, 0, 0)) {
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        return message;
    }
    return "";
}

double script_test::number(const char *expression) {
    std::string error = run((std::string("value_seen = ") + expression).c_str());
    EXPECT_EQ(error, "") << expression;
    lua_State *L = script_state();
    lua_getglobal(L, "value_seen");
    double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
}

std::string script_test::text(const char *expression) {
    std::string error = run((std::string("value_seen = ") + expression).c_str());
    EXPECT_EQ(error, "") << expression;
    lua_State *L = script_state();
    lua_getglobal(L, "value_seen");
    // Lua turns a number into text here, but a boolean gives null and so reads "(nil)" as well.
    std::string v = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(nil)";
    lua_pop(L, 1);
    return v;
}
