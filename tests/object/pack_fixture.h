// A character with an empty pack standing on a small floor, with a main terminal whose keys the test
// types; messages never wait and reach the log. Every global it touches is put back afterwards.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "dungeon/cave.h"
#include "foundation/random.h"
#include "object/item_select.h"
#include "object/object_constants.h"
#include "object/object_fixture.h"
#include "object/object_list.h"
#include "object/pack.h"
#include "player/player.h"
#include "term/key_fixture.h"
#include "term/options.h"

struct pack_test : object_test {
    key_terminal k;
    player_class cls{};
    player_class *old_class = nullptr;
    terrain_type terrains[64]{};

    void SetUp() override {
        object_test::SetUp();
        test_limits.max_terrain = 64;
        terrain_info = terrains;
        wipe_grid_arrays();
        for (int y = 0; y < DUNGEON_ROWS; ++y)
            for (int x = 0; x < DUNGEON_COLS; ++x) set_terrain(y, x, y >= 2 && y <= 8 && x >= 2 && x <= 20 ? TERRAIN_FLOOR : TERRAIN_GRANITE);
        player.py = 5;
        player.px = 5;
        std::memset(pack_items, 0, sizeof(pack_items));
        old_class = cp_ptr;
        cp_ptr = &cls;
        message_state_reset();
        set_option(OPT_auto_more, true);
        game_generated = true;
        level_exists = false;
        item_filter_tval = 0;
        item_filter_hook = nullptr;
        item_filter_full = false;
        Rand_start_normal(5);
    }
    void TearDown() override {
        wipe_grid_arrays();
        std::memset(pack_items, 0, sizeof(pack_items));
        cp_ptr = old_class;
        item_filter_tval = 0;
        item_filter_hook = nullptr;
        item_filter_full = false;
        message_state_reset();
        terrain_info = nullptr;
        object_test::TearDown();
    }

    // A known object of the kind, carried into the pack; its slot.
    int carry(int kind, int number = 1, uint8_t ident = IDENT_KNOWN) {
        object_type o = make(kind, number);
        o.ident = ident;
        o.weight = 10;
        return inven_carry(&o);
    }
    // Puts the object straight into a slot, keeping the counters right.
    void put(int slot, const object_type &o) {
        pack_items[slot] = o;
        if (slot < SLOT_WEAPON)
            ++player.inven_cnt;
        else
            ++player.equip_cnt;
        player.total_weight += o.weight * o.number;
    }
    // A known object on the player's grid; its o_list index.
    int on_floor(int kind, int number = 1) {
        object_type o = make(kind, number);
        o.ident = IDENT_KNOWN;
        return floor_carry(player.py, player.px, &o);
    }
    // Keys given to the game one at a time as it waits; Escape once they run out.
    static void keys(const std::string &typed) { key_terminal::later = typed; }
    // The logged messages, oldest first.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (int age = messages_count() - 1; age >= 0; --age) out.push_back(message_text(age));
        return out;
    }
    static bool logged(const std::string &text) {
        for (const std::string &m : messages())
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<int> pack_kinds() const {
        std::vector<int> out;
        for (int i = 0; i < PACK_SIZE; ++i)
            if (pack_items[i].k_idx) out.push_back(pack_items[i].k_idx);
        return out;
    }
};
