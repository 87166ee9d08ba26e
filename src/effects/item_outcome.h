// What a spell that works on one chosen object did, told in terms that outlast the pack being sorted.
#pragma once

#include "object/object.h"

// The item spells never combine or sort the pack themselves: they ask for it (PN_COMBINE, PN_REORDER)
// and the game turn does it after the command, so a caller's slot numbers hold until then. A caller
// that looks later finds the object by what it is, which the outcome keeps.
struct item_outcome {
    bool chosen = false;   // an object was chosen; false when the prompt was left or nothing passed
    bool changed = false;  // the spell took on it
    int item = 0;          // where it is as the spell returns: a slot 0-35, or -i for floor object i
    object_type object{};  // the object as the spell left it
};

// Asks for an object that passes the filter (a hook, or a family when tval is non-zero); the outcome, when
// there is one, starts empty.
bool choose_object(item_outcome *out, int *item, bool (*hook)(const object_type *), int tval, const char *prompt,
                   const char *none, int mode);
// Fills in the outcome, when there is one to fill, for the object at item.
void tell_outcome(item_outcome *out, int item, bool changed);
// The usual requests after a carried object changed: bonuses, combining and sorting, the item windows.
void request_object_updates();
