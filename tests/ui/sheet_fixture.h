// A character with a race, a class with titles, and the object fixture's kinds, on a main terminal
// whose whole screen is read back; every global it touches is put back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/records.h"
#include "foundation/dirs.h"
#include "object/object.h"
#include "object/object_fixture.h"
#include "player/player.h"
#include "term/key_fixture.h"
#include "term/options.h"

// Sets up a complete character and a terminal for tests that draw him and read the screen back.
// The globals for race, class and their texts are saved by the member initialisers, pointed at the
// fixture's own records in SetUp, and put back in TearDown. Tests fill pack_items through put and
// read cells with row, colour_at and char_at.
struct sheet_test : object_test {
    key_terminal k;
    player_race race{};
    player_class cls{};
    // Read when the fixture is constructed, before SetUp changes the globals.
    player_race *old_race = rp_ptr;
    player_class *old_class = cp_ptr;
    char *old_pr_name = pr_name, *old_pc_name = pc_name, *old_pc_text = pc_text;
    char saved_file[DIR_PATH_MAX], saved_user[DIR_PATH_MAX];

    void SetUp() override {
        // The base fixture is set up first and torn down last, so its names and kinds are there
        // for everything in between.
        object_test::SetUp();
        std::memcpy(saved_file, dir_file, sizeof(saved_file));
        std::memcpy(saved_user, dir_user, sizeof(saved_user));
        std::memset(pack_items, 0, sizeof(pack_items));
        race.name = name("Marshfolk");
        race.jp_name = name("沼地の民");
        cls.name = name("Lamplighter");
        cls.jp_name = name("灯火番");
        for (int i = 0; i < CLASS_TITLES; ++i) {
            // One buffer serves both titles, so each is handed to name() before the next is
            // written over it.
            char title[16];
            std::snprintf(title, sizeof(title), "T%d", i);
            cls.title[i] = name(title);
            std::snprintf(title, sizeof(title), "称号%d", i);
            cls.jp_title[i] = name(title);
        }
        // name() put the texts above into the object fixture's names, so all three bases must
        // point there.
        pr_name = pc_name = pc_text = names;
        rp_ptr = &race;
        cp_ptr = &cls;
        std::strcpy(op_ptr->full_name, "Ilse");
        std::strcpy(op_ptr->base_name, "Ilse");
        player.psex = 1;
        player.lev = player.max_lev = 12;
        player.exp = player.max_exp = 1500;
        player.expfact = 100;
        player.pspeed = 110;
        player.mhp = player.chp = 80;
        // Current and maximum values are equal, so no stat counts as drained.
        for (int i = 0; i < A_MAX; ++i) player.stat_cur[i] = player.stat_max[i] = player.stat_use[i] = player.stat_top[i] = 14;
        game_generated = true;
        screen_overlay_depth = 1;
    }
    void TearDown() override {
        std::memset(pack_items, 0, sizeof(pack_items));
        std::memcpy(dir_file, saved_file, sizeof(saved_file));
        std::memcpy(dir_user, saved_user, sizeof(saved_user));
        rp_ptr = old_race;
        cp_ptr = old_class;
        pr_name = old_pr_name;
        pc_name = old_pc_name;
        pc_text = old_pc_text;
        op_ptr->full_name[0] = op_ptr->base_name[0] = '\0';
        object_test::TearDown();
    }

    // A worn or carried item of the kind, known and aware.
    object_type &put(int slot, int k_idx) {
        // Replaces whatever the slot held, so the known flag has to be set after it. Awareness
        // belongs to the kind and so covers every item of that kind. The reference returned is to
        // the slot itself, and a test can go on changing the item there.
        pack_items[slot] = make(k_idx);
        kinds[k_idx].aware = true;
        pack_items[slot].ident |= IDENT_KNOWN;
        return pack_items[slot];
    }
    std::string row(int y) { return k.row(y); }
    static uint8_t colour_at(int x, int y) {
        uint8_t a;
        char c;
        Term_read_cell(x, y, &a, &c);
        // The mask drops the attribute bits that are not colour, so the result compares directly
        // with a TERM_ colour.
        return a & ATTR_COLOUR_MASK;
    }
    static char char_at(int x, int y) {
        uint8_t a;
        char c;
        Term_read_cell(x, y, &a, &c);
        return c;
    }
    static bool has(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }
};
