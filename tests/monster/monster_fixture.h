// The grid test level with room for more races and monsters: races made to order with their names,
// an allocation table built from them, the lore, and a recording main terminal for names and messages.
#pragma once

#include <string>

#include "data/alloc.h"
#include "dungeon/cave_fixture.h"
#include "monster/lore.h"
#include "term/recording_frontend.h"

struct monster_test : cave_test {
    static constexpr int MAX_RACES = 24;
    static constexpr int MAX_MONSTERS = 96;

    monster_race race_table[MAX_RACES]{};
    monster_type mon_table[MAX_MONSTERS]{};
    monster_lore lore_table[MAX_RACES]{};
    alloc_table_entry alloc_table[MAX_RACES]{};
    char name_heap[1024] = {};
    int name_end = 1;
    int race_count = 1;  // race 0 is the player
    recording_term *screen = nullptr;
    term *saved_main = nullptr;
    alloc_table_entry *saved_alloc = nullptr;
    int16_t saved_alloc_count = 0;
    bool saved_generated = false;
    bool saved_quick = false;

    void SetUp() override;
    void TearDown() override;

    // A race of rarity 1 and 2d4 hit points at normal speed; uniques may live once, others a hundred times.
    int add_race(const char *jp_name, char symbol, int level, uint32_t flags1 = 0, uint32_t flags2 = 0,
                 uint32_t flags3 = 0);
    // Lists every race with a rarity by level, then by index, as start-up does.
    void build_alloc();
    // Live monsters of the race, counted on the grid.
    static int count_on_grid(int r_idx);
    static std::string last_message();
};
