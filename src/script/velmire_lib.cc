// The velmire library: the paths of script files and the names of objects.
#include <lua.hpp>
#include <tolua++.h>

#include "foundation/dirs.h"
#include "foundation/files.h"
#include "object/object_name.h"
#include "script/interface.h"

namespace {

int build_script_path(lua_State *L) {
    char path[1024];
    join_path(path, sizeof(path), dir_script, luaL_checkstring(L, 1));
    lua_pushstring(L, path);
    return 1;
}

int object_desc_lua(lua_State *L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "object_type", 0, &err) || !tolua_isboolean(L, 2, 0, &err) ||
        !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err)) {
        script_binding_error(L, "#ferror in function 'object_desc'.", &err);
        return 0;
    }
    char name[1024];
    object_desc(name, sizeof(name), static_cast<const object_type *>(tolua_tousertype(L, 1, nullptr)),
                lua_toboolean(L, 2), static_cast<int>(lua_tonumber(L, 3)));
    lua_pushstring(L, name);
    return 1;
}

constexpr luaL_Reg functions[] = {
    {"build_script_path", build_script_path},
    {"object_desc", object_desc_lua},
    {nullptr, nullptr},
};

}  // namespace

// A table of its own, velmire, and each function as a global too, as the scripts call them.
int luaopen_velmire(lua_State *L) {
    luaL_register(L, "velmire", functions);
    for (const luaL_Reg *f = functions; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setglobal(L, f->name);
    }
    lua_pop(L, 1);
    return 0;
}
