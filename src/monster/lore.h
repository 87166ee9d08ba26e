// What the player knows of each monster race.
#pragma once

#include <cstdint>

struct monster_lore {
    int16_t sights, deaths, pkills, tkills;
    uint8_t wake, ignore;
    uint8_t spare_1, spare_2;
    uint8_t drop_gold, drop_item;
    uint8_t cast_innate, cast_spell;
    uint8_t blows[4];
    uint32_t flags1, flags2, flags3, flags4, flags5, flags6;

    bool operator==(const monster_lore &) const = default;
};

// One record per race, in race order.
extern monster_lore *lore_list;

// The race of the monster shows all its flags of the first three words.
void lore_do_probe(int m_idx);
// The monster was seen to drop this many items and this much gold at once.
void lore_treasure(int m_idx, int num_item, int num_gold);
