// Content check: the powers of what activates. Every artifact that activates names a power the
// scripts hold in activations, and every kind that activates has its power in kind_activations;
// every power there is keyed by a real ACT_ number or a real kind that activates, and can be used,
// described and, for a kind, timed.
#include <lua.hpp>

#include <string>

#include "check.h"
#include "data/names.h"
#include "data/records.h"
#include "object/object_flags.h"
#include "script/script.h"

namespace {

int faults = 0;

void fail(const std::string &what) {
    content_fail(what);
    ++faults;
}

// Whether the table on top of the stack has a function under the key.
bool has_function(lua_State *L, const char *key) {
    lua_getfield(L, -1, key);
    bool is = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return is;
}

// Whether the table on top of the stack has a number of at least the least under the key.
bool has_number(lua_State *L, const char *key, int least) {
    lua_getfield(L, -1, key);
    bool is = lua_isnumber(L, -1) && lua_tonumber(L, -1) >= least;
    lua_pop(L, 1);
    return is;
}

// Checks the power on top of the stack: a table with its use and its description.
void check_power(lua_State *L, const std::string &label, bool timed) {
    if (!lua_istable(L, -1)) {
        fail(label + " is not a { use, describe } table");
        return;
    }
    if (!has_function(L, "use")) fail(label + " has no use function");
    if (!has_function(L, "describe")) fail(label + " has no describe function");
    if (timed && (!has_number(L, "time", 1) || !has_number(L, "randtime", 0)))
        fail(label + " has no recharge time");
}

std::string kind_label(int tval, int sval) { return std::to_string(tval) + ":" + std::to_string(sval); }

void check_artifact_powers(lua_State *L) {
    lua_getglobal(L, "activations");
    if (!lua_istable(L, -1)) {
        fail("the activations' script (activations in lib/script/jp) is not loaded");
        lua_pop(L, 1);
        return;
    }
    for (int a = 1; a < limits->max_artifacts; ++a) {
        const artifact_type &art = a_info[a];
        if (!art.name || !(art.flags3 & TR3_ACTIVATE)) continue;
        lua_rawgeti(L, -1, art.activation);
        bool held = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!held) {
            const char *act = art.activation < ACT_MAX ? activation_names[art.activation] : "?";
            fail("artifact " + std::to_string(a) + " activates " + act + ", which has no entry in activations");
        }
    }
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        bool real = lua_type(L, -2) == LUA_TNUMBER && lua_tonumber(L, -2) >= 0 && lua_tonumber(L, -2) < ACT_MAX &&
                    lua_tonumber(L, -2) == static_cast<int>(lua_tonumber(L, -2));
        if (!real) {
            lua_pushvalue(L, -2);
            std::string key = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
            lua_pop(L, 1);
            fail("activations[" + key + "] is not an ACT_ number");
        } else {
            check_power(L, std::string("activations[ACT_") + activation_names[static_cast<int>(lua_tonumber(L, -2))] + "]",
                        false);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// The power of the kind in kind_activations (on top of the stack), pushed; nil when it has none.
void push_kind_power(lua_State *L, int tval, int sval) {
    lua_rawgeti(L, -1, tval);
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, sval);
        lua_remove(L, -2);
    }
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}

void check_kind_powers(lua_State *L) {
    lua_getglobal(L, "kind_activations");
    if (!lua_istable(L, -1)) {
        fail("the kinds' powers (kind_activations in lib/script/jp) are not loaded");
        lua_pop(L, 1);
        return;
    }
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        if (!kind.name || !(kind.flags3 & TR3_ACTIVATE)) continue;
        push_kind_power(L, kind.tval, kind.sval);
        std::string label = "kind " + kind_label(kind.tval, kind.sval);
        if (lua_isnil(L, -1))
            fail(label + " activates but has no entry in kind_activations");
        else
            check_power(L, label + "'s power", true);
        lua_pop(L, 1);
    }
    // Every row names a kind that activates.
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        int tval = lua_type(L, -2) == LUA_TNUMBER ? static_cast<int>(lua_tonumber(L, -2)) : -1;
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                int sval = lua_type(L, -2) == LUA_TNUMBER ? static_cast<int>(lua_tonumber(L, -2)) : -1;
                int k = content_kind(tval, sval);
                std::string label = "kind_activations[" + kind_label(tval, sval) + "]";
                if (k == 0)
                    fail(label + " names a kind that does not exist");
                else if (!(k_info[k].flags3 & TR3_ACTIVATE))
                    fail(label + " names a kind that does not activate");
                lua_pop(L, 1);
            }
        } else {
            fail("kind_activations[" + std::to_string(tval) + "] is not a table of sub-types");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace

void check_activations() {
    if (!content_loaded(INFO_OBJECT) || !content_loaded(INFO_ARTIFACT)) return;
    script_init();
    lua_State *L = script_state();
    check_artifact_powers(L);
    check_kind_powers(L);
    script_free();
    if (faults == 0)
        content_pass("every artifact and kind that activates has a power in the scripts, and every power a real owner");
}
