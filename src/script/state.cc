// The script state: its creation with the libraries the scripts may use, the runs of files and texts,
// and its closing at shutdown.
#include "script/script.h"

#include <lua.hpp>

#include <cstdlib>

#include "foundation/files.h"
#include "foundation/dirs.h"
#include "script/interface.h"

namespace {

lua_State *state = nullptr;

// The libraries, in the order they are opened. Input/output, the operating system and mathematics are
// left out: scripts reach the world only through the game's own functions.
constexpr struct {
    const char *name;
    lua_CFunction open;
} libraries[] = {
    {"", luaopen_base},  // with coroutines
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_DBLIBNAME, luaopen_debug},
    {LUA_TABLIBNAME, luaopen_table},
    {"bitlib", luaopen_bitlib},
    {"velmire", luaopen_velmire},
};

// Lua 5.1's library openers must be called through Lua itself, with their name as the argument,
// rather than directly as 5.0 allowed.
void open_libraries(lua_State *L) {
    for (const auto &lib : libraries) {
        lua_pushcfunction(L, lib.open);
        lua_pushstring(L, lib.name);
        lua_call(L, 1, 0);
    }
    // Lua 5.1 no longer defines _TRACEBACK; the hooks use it as their error handler, so it is the
    // debug library's traceback under the old name.
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_setglobal(L, "_TRACEBACK");
    lua_pop(L, 1);
}

// Runs the chunk a loader left on the stack, or reports the loader's error.
bool run_loaded(lua_State *L, int loaded) {
    if (loaded == LUA_ERRFILE) {  // no such file: nothing to report, the game runs without it
        lua_pop(L, 1);
        return false;
    }
    if (loaded == 0) loaded = lua_pcall(L, 0, 0, 0);
    if (loaded == 0) return true;
    script_report_error(lua_tostring(L, -1));
    lua_pop(L, 1);
    return false;
}

}  // namespace

lua_State *script_state() { return state; }

int script_init() {
    [[maybe_unused]] static const bool freed_at_exit = [] { return std::atexit([] { script_free(); }) == 0; }();
    if (state) script_free();
    state = luaL_newstate();
    if (!state) return 0;  // no memory for a state: every hook gives its default
    open_libraries(state);
    open_interface(state);
    script_run_named("init.lua");
    return 0;
}

int script_free() {
    if (!state) return -1;
    script_trace_stop();
    script_forget_errors();
    lua_close(state);
    state = nullptr;
    return 0;
}

// Lua 5.1's luaL_loadfile and luaL_loadstring stand for 5.0's lua_dofile and lua_dostring; loading and
// running are kept apart so that a load error is reported like a run error.
bool script_execute(const char *path) {
    if (!state) return false;
    return run_loaded(state, luaL_loadfile(state, path));
}

bool script_execute_string(const char *text) {
    if (!state) return false;
    return run_loaded(state, luaL_loadstring(state, text));
}

bool script_do_file(const char *path) { return script_execute(path); }

bool script_run_named(const char *name) {
    char path[1024];
    join_path(path, sizeof(path), dir_script, name);
    return script_execute(path);
}
