// The libraries of the game's own that the script state opens: bitlib, velmire and the exported
// interface with its read-only constants.
#pragma once

struct lua_State;
struct tolua_Error;

int luaopen_bitlib(lua_State *L);
int luaopen_velmire(lua_State *L);
// Registers the record types, globals and functions of every module, then the constants.
void open_interface(lua_State *L);

// Raises a binding error: the message alone on the first line, the detail of err on the next.
extern "C" void script_binding_error(lua_State *L, const char *msg, tolua_Error *err);
