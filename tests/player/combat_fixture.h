// A character on the pack test floor with a few monster races and a lit room in view, for fights:
// monsters made to order, the lore, and pauses counted by the key terminal.
#pragma once

#include <cstring>
#include <string>

#include "monster/lore.h"
#include "monster/monster.h"
#include "object/pack_fixture.h"
#include "term/options.h"

// Points the global race, monster and lore tables at small arrays held in the fixture, so that
// each test starts with none but the player's own race at index 0. A test calls add_race first and
// passes the index it returns to add_monster, which also puts the monster on the grid. TearDown
// undoes the pointers before the arrays go away.
struct combat_test : pack_test {
    static constexpr int RACES = 6;
    static constexpr int MONSTERS = 8;
    monster_race race_table[RACES]{};
    monster_type mon_table[MONSTERS]{};
    monster_lore lore_table[RACES]{};
    int race_count = 1;
    player_race prace{};
    player_race *old_race = nullptr;

    void SetUp() override {
        pack_test::SetUp();
        test_limits.max_monster_races = RACES;
        test_limits.max_monsters = MONSTERS;
        race_table[0].name = race_table[0].jp_name = name("あなた");
        mr_info = race_table;
        mr_name = names;
        mon_list = mon_table;
        mon_max = 1;
        mon_cnt = 0;
        lore_list = lore_table;
        old_race = rp_ptr;
        rp_ptr = &prace;
        for (int y = 2; y <= 8; ++y)
            for (int x = 2; x <= 20; ++x) grid_flags[y][x] |= GRID_SEEN | GRID_VIEW | GRID_GLOW;
        player.lev = player.max_lev = 1;
        player.expfact = 100;
        player.num_blow = player.num_fire = 1;
        player.stat_ind[A_STR] = 0;
        op_ptr->delay_factor = 0;
        key_terminal::delay_ms = 0;
        // A negative entry marks the player's own grid; monsters are entered by their positive
        // index.
        grid_monster[player.py][player.px] = -1;
    }
    void TearDown() override {
        wipe_grid_arrays();
        // These tables are members of the fixture, so the globals must not keep pointing at them
        // after the test.
        mr_info = nullptr;
        mr_name = nullptr;
        mon_list = nullptr;
        mon_max = 1;
        mon_cnt = 0;
        lore_list = nullptr;
        rp_ptr = old_race;
        op_ptr->delay_factor = 0;
        pack_test::TearDown();
    }

    // Takes the next free index, from 1 to 5, so a test that needs more has to rewind race_count
    // itself.
    int add_race(const char *jp_name, int level, uint32_t flags3 = 0, char symbol = 'k') {
        monster_race &race = race_table[race_count];
        race.name = race.jp_name = name(jp_name);
        race.level = static_cast<uint8_t>(level);
        race.flags3 = flags3;
        race.d_char = race.x_char = symbol;
        race.speed = 110;
        race.max_num = 100;
        race.cur_num = 1;
        return race_count++;
    }
    // Fills the next of slots 1 to 7. The monster starts asleep, and hp becomes its maximum too,
    // so a test wanting a wounded one lowers hp afterwards.
    int add_monster(int y, int x, int r_idx, int hp, bool visible = true) {
        int i = mon_max++;
        mon_table[i] = monster_type{};
        mon_table[i].r_idx = static_cast<int16_t>(r_idx);
        mon_table[i].fy = static_cast<uint8_t>(y);
        mon_table[i].fx = static_cast<uint8_t>(x);
        mon_table[i].hp = mon_table[i].maxhp = static_cast<int16_t>(hp);
        mon_table[i].ml = visible;
        mon_table[i].csleep = 50;
        grid_monster[y][x] = static_cast<int16_t>(i);
        ++mon_cnt;
        return i;
    }
    static std::string last_message() { return messages_count() ? message_text(0) : ""; }
};
