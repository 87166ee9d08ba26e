// Content check: what using an object does. Every kind of the families that are used up or set off
// has its use in the scripts (item_use[family][sub-type] is a function), and every use the scripts
// hold is that of a kind that exists.
#include <lua.hpp>

#include <string>

#include "check.h"
#include "data/records.h"
#include "object/object_constants.h"
#include "script/script.h"

namespace {

struct used_family {
    int tval;
    const char *name;
};

// The families whose every kind has a use.
constexpr used_family USED_FAMILIES[] = {
    {TV_FOOD, "food"},
    {TV_POTION, "potion"},
    {TV_SCROLL, "scroll"},
    {TV_STAFF, "staff"},
    {TV_WAND, "wand"},
    {TV_ROD, "rod"},
};

int faults = 0;

void fail(const std::string &what) {
    content_fail(what);
    ++faults;
}

std::string kind_label(int k) {
    const object_kind &kind = k_info[k];
    return std::to_string(kind.tval) + ":" + std::to_string(kind.sval) + " (kind " + std::to_string(k) + ")";
}

// Every kind of the family has a function in the family's row (the table on top of the stack, or
// nil when the family has no row at all).
void check_family_covered(lua_State *L, const used_family &f) {
    bool has_row = lua_istable(L, -1);
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        if (!kind.name || kind.tval != f.tval) continue;
        bool has_use = false;
        if (has_row) {
            lua_rawgeti(L, -1, kind.sval);
            has_use = lua_isfunction(L, -1);
            lua_pop(L, 1);
        }
        if (!has_use) fail(std::string(f.name) + " " + kind_label(k) + " has no use in the scripts (item_use)");
    }
}

// Every entry of every row names a kind: a numbered family and sub-type of object.txt.
void check_entries_name_kinds(lua_State *L) {
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (!lua_isnumber(L, -2) || !lua_istable(L, -1)) {
            fail("item_use holds a row that is not a table keyed by a family number");
            lua_pop(L, 1);
            continue;
        }
        int tval = static_cast<int>(lua_tonumber(L, -2));
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            std::string label = "item_use[" + std::to_string(tval) + "][";
            if (!lua_isnumber(L, -2)) {
                fail(label + "?] is keyed by something that is not a sub-type number");
            } else {
                int sval = static_cast<int>(lua_tonumber(L, -2));
                label += std::to_string(sval) + "]";
                if (!content_kind(tval, sval)) fail(label + " is the use of no kind of object.txt");
                if (!lua_isfunction(L, -1)) fail(label + " is not a function");
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
}

}  // namespace

void check_item_scripts() {
    if (!content_loaded(INFO_OBJECT)) return;
    script_init();
    lua_State *L = script_state();
    lua_getglobal(L, "item_use");
    if (!lua_istable(L, -1)) {
        fail("the items' scripts (item_use in lib/script/jp) are not loaded");
    } else {
        for (const used_family &f : USED_FAMILIES) {
            lua_rawgeti(L, -1, f.tval);
            check_family_covered(L, f);
            lua_pop(L, 1);
        }
        check_entries_name_kinds(L);
    }
    lua_pop(L, 1);
    script_free();
    if (faults == 0) content_pass("every kind that is used up or set off has its use, and every use is a kind's");
}
