// The pack and equipment: carrying, combining, sorting, wearing and dropping, and the pack and floor counters.
#pragma once

#include "object/object.h"

// The equipment slot the object is worn in, -1 when it cannot be worn.
int wield_slot(const object_type *o);
// Short and long texts for where a slot's object is kept.
const char *mention_use(int slot);
const char *describe_use(int slot);

// True when object o is kept before object j in the pack.
bool pack_goes_before(const object_type *o, const object_type *j);
// The pack's order; the home sorts the same way but leaves lights in the order they came.
bool sorts_before(const object_type *o, const object_type *j, bool lights_by_fuel);

void inven_item_charges(int slot);
void inven_item_describe(int slot);
void inven_item_increase(int slot, int amount);
void inven_item_optimize(int slot);
void floor_item_charges(int o_idx);
void floor_item_describe(int o_idx);
void floor_item_increase(int o_idx, int amount);
void floor_item_optimize(int o_idx);
// Takes amount items off a pack slot (item >= 0) or a floor object (item < 0, its index negated),
// telling what is left when asked; an emptied stack is cleared away.
void use_up_item(int item, int amount = 1, bool describe = true);

bool inven_carry_okay(const object_type *o);
// The pack slot the object went to, -1 when the pack had no room.
int inven_carry(const object_type *o);
// Floor object o_idx into the pack, with the messages of picking it up; left lying when there is no room.
void pick_up_object(int o_idx);
// The pack slot the taken-off items went to, -1 when nothing was taken off.
int inven_takeoff(int slot, int amount);
void inven_drop(int slot, int amount);
void combine_pack();
void reorder_pack();

// Drops whatever was left in the overflow slot.
void drop_overflow_item();
