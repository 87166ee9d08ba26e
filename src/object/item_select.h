// Choosing an object for a command: the filter, the item prompt with its lists and tags, and inscription checks.
#pragma once

#include <cstdint>

#include "object/object.h"

constexpr int USE_EQUIP = 1, USE_INVEN = 2, USE_FLOOR = 4;

extern int item_filter_tval;                           // 0 accepts any family
extern bool (*item_filter_hook)(const object_type *o);  // null accepts any object
extern bool item_filter_full;                           // every slot passes, empty ones too

bool item_tester_okay(const object_type *o);
// The object an item index names: a pack slot 0-35, or -i for object i of the level.
object_type *item_object(int item);
// Asks "<lead><name>ですか? " about the item.
bool confirm_item(const char *lead, int item);
// Every "!" mark of the inscription naming the current command (or "*") must be confirmed.
bool item_allowed_by_inscription(int item);
// Every "^" mark on the worn equipment naming the command key (or "*") must be confirmed.
bool equipment_allows_command(char key);
// The first slot inscribed "@<tag>" or "@<command><tag>".
bool find_item_tag(int *out, char tag);
// Chooses an object from the lists the mode allows; false when nothing was chosen.
bool get_item(int *out, const char *prompt, const char *none, int mode);
