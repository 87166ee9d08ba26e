// The items of the level: the object record and the level's object list.
#pragma once

#include <cstdint>

// Carries only what the level grid reads so far; the object model fills in the rest in order.
struct object_type {
    int16_t k_idx;  // kind in k_info; 0 marks a free record
    uint8_t name1;  // artifact index, 0 none
    uint8_t marked;  // the player has noticed it on the floor
    int16_t next_o_idx;  // next object of the same pile, 0 ends it
    int16_t held_m_idx;  // the monster carrying it, 0 when on the floor
};

extern object_type *o_list;  // entry 0 is never used
extern int16_t o_max;        // one past the highest entry handed out
