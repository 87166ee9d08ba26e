// The level's object list: taking and freeing records, piles on the grids and monsters' hoards,
// compaction, and putting objects on the floor.
#pragma once

#include <cstdint>

#include "object/object.h"

// A free record of o_list, 0 when the list is full.
int16_t o_pop();
// Unlinks the object from its grid's pile or its monster's hoard; the record stays.
void excise_object_idx(int o_idx);
void delete_object_idx(int o_idx);
// Deletes the whole pile of the grid.
void delete_object(int y, int x);
// Frees at least size records, the nearest and deepest last (0: only closes up the gaps).
void compact_objects(int size);
// Moves record from to to, mending every link that named it.
void move_object_slot(int from, int to);
// Deletes every object of the level.
void wipe_o_list();

object_type *first_floor_object(int y, int x);
object_type *next_object_in_pile(const object_type *o);

// Puts a copy of the object into the grid's pile, merging where it stacks; 0 when it did not fit.
int16_t floor_carry(int y, int x, const object_type *o);
// Drops a copy near the grid: it may break (chance in percent), then lands on the best floor nearby.
void drop_near(const object_type *o, int chance, int y, int x);
