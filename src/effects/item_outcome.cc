// What a spell that works on one chosen object did, told in terms that outlast the pack being sorted.
#include "effects/item_outcome.h"

#include "object/item_select.h"
#include "player/player.h"

bool choose_object(item_outcome *out, int *item, bool (*hook)(const object_type *), int tval, const char *prompt,
                   const char *none, int mode) {
    if (out) *out = item_outcome{};
    item_filter_hook = hook;
    item_filter_tval = tval;
    bool chosen = get_item(item, prompt, none, mode);
    item_filter_hook = nullptr;
    item_filter_tval = 0;
    return chosen && item_object(*item) && item_object(*item)->k_idx;
}

void tell_outcome(item_outcome *out, int item, bool changed) {
    if (!out) return;
    out->chosen = true;
    out->changed = changed;
    out->item = item;
    out->object = *item_object(item);
}

void request_object_updates() {
    player.update |= PU_BONUS;
    player.notice |= PN_COMBINE | PN_REORDER;
    player.window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
}
