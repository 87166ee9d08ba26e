// Content check: the spell scripts against the classes' spell tables. For each realm (the books of
// one family): every spell a class of that realm can learn (a level below 99) sits in exactly one
// position of one book; every filled position names a spell number 0-63 with a name and an effect;
// and no two spells of the realm share a name.
#include <lua.hpp>

#include <map>
#include <string>
#include <vector>

#include "check.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "script/script.h"

namespace {

constexpr int SPELL_UNUSABLE = 99;
constexpr int BOOK_POSITIONS = 9;

int faults = 0;

void fail(const std::string &what) {
    content_fail(what);
    ++faults;
}

struct realm {
    int tval;
    const char *label;
};
constexpr realm REALMS[] = {{TV_MAGIC_BOOK, "magic"}, {TV_PRAYER_BOOK, "prayer"}};

std::string class_name(int c) { return pc_name + pc_info[c].name; }

// Whether realms[tval].spells[spell].cast of the spell script is a function.
bool has_effect(lua_State *L, int tval, int spell) {
    lua_getglobal(L, "realms");
    bool found = false;
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, tval);
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "spells");
            if (lua_istable(L, -1)) {
                lua_rawgeti(L, -1, spell);
                if (lua_istable(L, -1)) {
                    lua_getfield(L, -1, "cast");
                    found = lua_isfunction(L, -1);
                    lua_pop(L, 1);
                }
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return found;
}

// Where each spell number of the realm's books sits, as "book S position P".
std::map<int, std::vector<std::string>> check_books(lua_State *L, const realm &r) {
    std::map<int, std::vector<std::string>> places;
    for (int k = 1; k < limits->max_kinds; ++k) {
        if (!k_info[k].name || k_info[k].tval != r.tval) continue;
        object_type book{};
        object_prep(&book, k);
        for (int position = 0; position < BOOK_POSITIONS; ++position) {
            int spell = get_spell_index(&book, position);
            if (spell == -1) continue;
            std::string place = "book " + std::to_string(book.sval) + " position " + std::to_string(position);
            std::string label = std::string(r.label) + " " + place;
            if (spell < 0 || spell >= PY_MAX_SPELLS) {
                fail(label + " names spell " + std::to_string(spell) + ", outside 0-63");
                continue;
            }
            places[spell].push_back(place);
        }
    }
    for (const auto &[spell, where] : places) {
        std::string label = std::string(r.label) + " spell " + std::to_string(spell);
        if (where.size() > 1) {
            std::string list;
            for (const std::string &w : where) list += (list.empty() ? "" : ", ") + w;
            fail(label + " sits in more than one place (" + list + ")");
        }
        char name[HOOK_TEXT_SIZE];
        get_spell_name(name, r.tval, spell);
        if (!name[0]) fail(label + " (" + where[0] + ") has no name");
        if (!has_effect(L, r.tval, spell)) fail(label + " (" + where[0] + ") has no effect (no cast function)");
    }
    return places;
}

void check_names(const realm &r, const std::map<int, std::vector<std::string>> &places) {
    std::map<std::string, int> first;
    for (const auto &[spell, where] : places) {
        char name[HOOK_TEXT_SIZE];
        get_spell_name(name, r.tval, spell);
        if (!name[0]) continue;
        auto [at, fresh] = first.emplace(name, spell);
        if (!fresh) {
            fail(std::string(r.label) + " spells " + std::to_string(at->second) + " and " + std::to_string(spell) +
                 " share a name");
        }
    }
}

// Every spell a class of the realm can learn sits in some book; one line for each spell missing.
void check_class_tables(const realm &r, const std::map<int, std::vector<std::string>> &places) {
    for (int spell = 0; spell < PY_MAX_SPELLS; ++spell) {
        if (places.count(spell)) continue;
        std::string classes;
        for (int c = 0; c < limits->max_classes; ++c) {
            if (!pc_info[c].name || pc_info[c].spell_book != r.tval) continue;
            if (pc_info[c].spells.info[spell].level >= SPELL_UNUSABLE) continue;
            classes += (classes.empty() ? "" : ", ") + class_name(c);
        }
        if (!classes.empty())
            fail(std::string(r.label) + " spell " + std::to_string(spell) + ", in the table of " + classes +
                 ", sits in no book");
    }
}

}  // namespace

void check_spells() {
    if (!content_loaded(INFO_OBJECT) || !content_loaded(INFO_PLAYER_CLASS)) return;
    script_init();
    lua_State *L = script_state();
    if (!L) {
        fail("the spell scripts (lib/script/jp) do not load");
        return;
    }
    for (const realm &r : REALMS) {
        auto places = check_books(L, r);
        check_names(r, places);
        check_class_tables(r, places);
    }
    script_free();
    if (faults == 0)
        content_pass("every spell a class can learn sits in one book, and every book's spells are named and cast");
}
