// The exported interface: each module's generated bindings, registered in a fixed order, then the
// constant families, which scripts can read but not overwrite.
#include <lua.hpp>
#include <tolua++.h>

#include "effects/project.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "script/constants.h"
#include "script/interface.h"
#include "term/message_types.h"
#include "term/requests.h"

// Generated from the .pkg files of this folder, one per module.
int tolua_player_open(lua_State *L);
int tolua_objects_open(lua_State *L);
int tolua_monsters_open(lua_State *L);
int tolua_random_open(lua_State *L);
int tolua_ui_open(lua_State *L);
int tolua_misc_open(lua_State *L);
int tolua_spells_open(lua_State *L);

namespace {

constexpr lua_CFunction modules[] = {
    tolua_player_open, tolua_objects_open, tolua_monsters_open, tolua_random_open,
    tolua_ui_open,     tolua_misc_open,    tolua_spells_open,
};

// The constants live in a table of their own that globals fall back on, so that a script reads them
// like any global but an assignment to one raises an error instead of hiding it.
constexpr const char *CONSTANTS = "velmire.constants";

int constant_index(lua_State *L) {  // (globals, key)
    lua_getfield(L, LUA_REGISTRYINDEX, CONSTANTS);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));  // the binding's own lookup of its variables
    if (lua_isnil(L, -1)) return 1;
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_gettable(L, -2);
        return 1;
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

int constant_newindex(lua_State *L) {  // (globals, key, value)
    lua_getfield(L, LUA_REGISTRYINDEX, CONSTANTS);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) return luaL_error(L, "constant '%s' cannot be changed.", lua_tostring(L, 2));
    lua_pop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_rawset(L, 1);
        return 0;
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_call(L, 3, 0);
    return 0;
}

// Puts the guard in front of whatever the globals' metatable already does.
void guard_constants(lua_State *L) {
    if (!lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, LUA_GLOBALSINDEX);
    }
    lua_getfield(L, -1, "__index");
    lua_pushcclosure(L, constant_index, 1);
    lua_setfield(L, -2, "__index");
    lua_getfield(L, -1, "__newindex");
    lua_pushcclosure(L, constant_newindex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 1);
}

void add(lua_State *L, const char *name, double value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, name);
}

}  // namespace

void open_interface(lua_State *L) {
    tolua_open(L);
    for (lua_CFunction open : modules) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    lua_newtable(L);
#define ADD_CONSTANT(name, value) add(L, #name, value);
#define ADD_SVAL(tval, name, value) add(L, #name, value);
#define ADD_TR1(name, bit) add(L, "TR1_" #name, TR1_##name);
#define ADD_TR2(name, bit) add(L, "TR2_" #name, TR2_##name);
#define ADD_TR3(name, bit) add(L, "TR3_" #name, TR3_##name);
#define ADD_GF(name, value) add(L, "GF_" #name, value);
#define ADD_MSG(name, value) add(L, "MSG_" #name, value);
#define ADD_PN(name, bit) add(L, "PN_" #name, bit);
#define ADD_PU(name, bit) add(L, "PU_" #name, bit);
#define ADD_PR(name, bit) add(L, "PR_" #name, bit);
#define ADD_PW(name, bit) add(L, "PW_" #name, bit);
    OBJECT_TVAL_LIST(ADD_CONSTANT)
    OBJECT_SVAL_LIST(ADD_SVAL)
    OBJECT_SVAL_BOUND_LIST(ADD_CONSTANT)
    OBJECT_EGO_LIST(ADD_CONSTANT)
    OBJECT_ART_LIST(ADD_CONSTANT)
    OBJECT_TR1_LIST(ADD_TR1)
    OBJECT_TR2_LIST(ADD_TR2)
    OBJECT_TR3_LIST(ADD_TR3)
    PROJECTION_TYPE_LIST(ADD_GF)
    MESSAGE_TYPE_LIST(ADD_MSG)
    REQUEST_PN_LIST(ADD_PN)
    REQUEST_PU_LIST(ADD_PU)
    REQUEST_PR_LIST(ADD_PR)
    REQUEST_PW_LIST(ADD_PW)
    for (const script_constant &c : script_constants) add(L, c.name, c.value);
    add_named_families([](const char *name, double value, void *state) {
        add(static_cast<lua_State *>(state), name, value);
    }, L);
#undef ADD_CONSTANT
#undef ADD_SVAL
#undef ADD_TR1
#undef ADD_TR2
#undef ADD_TR3
#undef ADD_GF
#undef ADD_MSG
#undef ADD_PN
#undef ADD_PU
#undef ADD_PR
#undef ADD_PW
    lua_setfield(L, LUA_REGISTRYINDEX, CONSTANTS);
    guard_constants(L);
}
