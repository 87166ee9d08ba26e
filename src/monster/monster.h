// The live monsters of the level: the monster record and the level's monster list.
#pragma once

#include <cstddef>
#include <cstdint>

// Carries only what the level grid reads so far; the monster lifecycle fills in the rest in order.
struct monster_type {
    int16_t r_idx;  // race in mr_info; 0 marks a free slot
    uint8_t fy, fx;
    int16_t hp, maxhp;
    int16_t csleep;  // 0 = awake
    uint8_t mspeed;  // 110 = normal
    uint8_t energy;
    uint8_t stunned, confused, monfear;  // turns left of each
    bool ml;         // visible to the player
};

extern monster_type *mon_list;  // slot 0 is never used
extern int16_t mon_max;         // one past the highest slot handed out

// Names a monster for a message. Knows only the race's name so far: no pronouns, articles or hidden forms.
void monster_desc(char *buffer, size_t size, const monster_type *m, int mode);

// Recomputes which monsters the player sees (with distances when full). Does nothing yet: each monster
// keeps the visibility it was given.
void update_monsters(bool full);
