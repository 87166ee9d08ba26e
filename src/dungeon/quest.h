// The quest list: the dungeon levels whose guardians the player must defeat.
#pragma once

#include <cstdint>

constexpr int QUEST_COUNT = 4;

struct quest_entry {
    int16_t level;  // 0 when done or unused
};

extern quest_entry quest_list[QUEST_COUNT];

bool is_quest_level(int depth);
