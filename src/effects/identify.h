// Identification and curses: learning what carried objects are, lifting curses, and forgetting it all.
#pragma once

#include "effects/item_outcome.h"

// Every carried and worn object becomes known.
void identify_pack();
// The curse leaves the object; a feeling goes with it, a store's discount stays.
void lift_curse(object_type *o);
// Lifts the light curses of the worn equipment; remove_all_curse heavy ones as well. Permanent curses
// stay. The number of objects uncursed.
int remove_curse();
int remove_all_curse();
// Carried objects not fully known are forgotten, feelings and all, and so is the map; true.
bool lose_all_info();
// One object, chosen among those not yet known, becomes known; identify_fully shows all it does.
// False only when nothing was chosen.
bool ident_spell(item_outcome *out = nullptr);
bool identify_fully(item_outcome *out = nullptr);
