// Content check: the shops' script. Every kind a shop stocks exists, is an ordinary kind (not one
// made only as an artifact), has a positive weight, and is bought back by that same shop; and the
// stocking hook hands out only such kinds.
#include <lua.hpp>

#include <set>
#include <string>

#include "check.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "object/make.h"
#include "object/object_flags.h"
#include "object/store.h"
#include "script/script.h"

namespace {

int faults = 0;

void fail(const std::string &what) {
    content_fail(what);
    ++faults;
}

// A kind made only as an artifact: marked so, or never made by chance and the base of an artifact.
bool artifact_only(int k) {
    const object_kind &kind = k_info[k];
    if (kind.flags3 & TR3_INSTA_ART) return true;
    for (int slot = 0; slot < KIND_ALLOC_SLOTS; ++slot)
        if (kind.chance[slot] > 0) return false;
    for (int a = 1; a < limits->max_artifacts; ++a)
        if (a_info[a].name && a_info[a].tval == kind.tval && a_info[a].sval == kind.sval) return true;
    return false;
}

// The number at t[index] of the table on top of the stack, or -1 when it is not a number.
int row_number(lua_State *L, int index) {
    lua_rawgeti(L, -1, index);
    int value = lua_isnumber(L, -1) ? static_cast<int>(lua_tonumber(L, -1)) : -1;
    lua_pop(L, 1);
    return value;
}

// Checks one shop's rows of store_stock (the table on top of the stack); the kinds named.
std::set<int> check_stock_rows(lua_State *L, int shop) {
    std::set<int> kinds;
    std::string name = "shop " + std::to_string(shop);
    int rows = static_cast<int>(lua_objlen(L, -1));
    if (rows == 0) fail(name + " stocks nothing");
    for (int i = 1; i <= rows; ++i) {
        lua_rawgeti(L, -1, i);
        std::string label = name + " row " + std::to_string(i);
        if (!lua_istable(L, -1)) {
            fail(label + " is not a { family, sub-type, weight } row");
            lua_pop(L, 1);
            continue;
        }
        int tval = row_number(L, 1), sval = row_number(L, 2), weight = row_number(L, 3);
        lua_pop(L, 1);
        label += " (" + std::to_string(tval) + ":" + std::to_string(sval) + ")";
        if (weight <= 0) fail(label + " has no positive weight");
        int k = content_kind(tval, sval);
        if (k == 0) {
            fail(label + " names a kind that does not exist");
            continue;
        }
        if (artifact_only(k)) fail(label + " names a kind made only as an artifact");
        object_type o{};
        object_prep(&o, k);
        object_known(&o);  // as the shop sells it, and the player offers it back
        if (!script_store_will_buy(shop, &o)) fail(label + " is stocked but not bought back by the shop");
        kinds.insert(k);
    }
    return kinds;
}

}  // namespace

void check_shops() {
    if (!content_loaded(INFO_OBJECT)) return;
    script_init();
    lua_State *L = script_state();
    lua_getglobal(L, "store_stock");
    if (!lua_istable(L, -1)) {
        fail("the shops' script (store_stock in lib/script/jp) is not loaded");
        lua_pop(L, 1);
        script_free();
        return;
    }
    for (int shop = 0; shop < STORE_BLACK_MARKET; ++shop) {
        lua_rawgeti(L, -1, shop);
        std::set<int> kinds;
        int faults_before = faults;
        if (lua_istable(L, -1)) {
            kinds = check_stock_rows(L, shop);
        } else {
            fail("shop " + std::to_string(shop) + " has no stock table");
        }
        lua_pop(L, 1);
        // What the hook hands out comes from the table; asked only of a sound table, since a kind
        // that does not exist would have the game complain on a screen the check does not have.
        bool strays = false;
        for (int draw = 0; draw < 200 && faults == faults_before && !kinds.empty(); ++draw) {
            int k = script_get_store_choice(shop);
            if (!kinds.count(k)) strays = true;
        }
        if (strays) fail("shop " + std::to_string(shop) + "'s stocking hook gives kinds outside its table");
    }
    lua_pop(L, 1);
    script_free();
    if (faults == 0) content_pass("every kind the shops stock exists, is ordinary and is bought back");
}
