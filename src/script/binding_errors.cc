// The errors the generated bindings raise. The message itself comes first, as the first line of the
// error, without the position Lua would put before it; the detail (which argument, which type) follows
// on a line of its own. A message starting "#f" is about a function's arguments, "#v" about a value
// given to a variable or an array; the marker is not shown.
#include <lua.hpp>
#include <tolua++.h>

#include "script/interface.h"
#include "script/interface_bounds.h"

void script_binding_error(lua_State *L, const char *msg, tolua_Error *err) {
    if (msg[0] != '#' || !err) {
        lua_pushstring(L, msg[0] == '#' ? msg + 2 : msg);
        lua_error(L);
    }
    const char *provided = tolua_typename(L, err->index);  // pushes the name
    if (msg[1] == 'f') {
        lua_pushfstring(L, "%s\n     argument #%d is '%s'; '%s' expected.", msg + 2, err->index, provided, err->type);
    } else {
        lua_pushfstring(L, "%s\n     '%s' expected, '%s' given.", msg + 2, err->type, provided);
    }
    lua_error(L);
}

void *script_self(lua_State *L, const char *type) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, type, 0, &err)) return nullptr;
    return tolua_tousertype(L, 1, nullptr);
}
