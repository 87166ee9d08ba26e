// Making new objects: finding kinds, choosing them by depth, enchanting, gold, and placing
// objects, traps and doors on the level.
#pragma once

#include <cstdint>

#include "object/object.h"

// Which kinds get_obj_num may choose; nullptr allows every kind. get_obj_num_prep applies it.
extern bool (*kind_filter_hook)(int k_idx);
// 0, or the coin sub-type every pile of gold takes while a dying monster's drop is made.
extern int16_t forced_coin_type;
// Set while a chest's contents are made: chests do not come out of chests.
extern bool making_chest_items;

// The first kind from index 1 with this family and sub-type; 0 when none.
int kind_for(int tval, int sval);
// The same, with a message when there is none.
int lookup_kind(int tval, int sval);

void get_obj_num_prep();
// A kind for the level by depth and rarity; 0 when no kind is allowed there.
int16_t get_obj_num(int level);
// The kinds a good drop is chosen from.
bool kind_is_good_choice(int k_idx);
// A plain object of the kind: one item with the kind's figures.
void object_prep(object_type *o, int k_idx);

// An enchantment of 0 to max that grows with the level.
int magic_bonus(int max, int level);
// Makes a new object good, great, cursed, ego or artifact, with the charges and fuel of its family.
void apply_magic(object_type *o, int level, bool okay, bool good, bool great);
// Makes the object an ego item of its family: 2, or -2 for a cursed ego; 0 when none was chosen.
int pick_ego_kind(object_type *o, bool only_good);
void charge_new_wand(object_type *o);
void charge_new_staff(object_type *o);
// Tells the cheating player that a notable object was made.
void mention_object(const object_type *o);

// One of the artifacts that are kinds of their own, prepared in o.
bool make_special_artifact(object_type *o);
// Turns o into an artifact of its own kind.
bool make_normal_artifact(object_type *o);

// A random object for object_alloc_level; false when nothing could be made.
bool make_object(object_type *o, bool good, bool great);
bool make_gold(object_type *o);

void place_object(int y, int x, bool good, bool great);
void place_gold(int y, int x);
// Drops count good (or great) objects near the grid.
void acquirement(int y, int x, int count, bool great);

// A hidden trap on plain floor with nothing on it.
void place_trap(int y, int x);
// A hidden trap shows which of the sixteen kinds it is.
void pick_trap(int y, int x);
void place_secret_door(int y, int x);
// A closed door, now and then locked or stuck.
void place_closed_door(int y, int x);
// An open, broken, secret or closed door.
void place_random_door(int y, int x);
