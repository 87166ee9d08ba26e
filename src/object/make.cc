// Making new objects: finding kinds, choosing them by depth, enchanting, gold, and placing
// objects, traps and doors on the level.
#include "object/make.h"

#include "data/records.h"
#include "foundation/format.h"
#include "term/message_seam.h"

int lookup_kind(int tval, int sval) {
    for (int k = 1; k < limits->max_kinds; ++k) {
        if (k_info[k].tval == tval && k_info[k].sval == sval) return k;
    }
    msg_print(format_shared("アイテムがない (%d,%d)", tval, sval));
    return 0;
}
