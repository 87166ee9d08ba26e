// The automatic pick-up rules: which floor items are taken or destroyed on sight.
#include "object/autopick.h"

// No rules are read yet, so none applies.
bool auto_pickup_item(int o_idx) { return false; }
