// The pack and equipment: carrying, combining, sorting, wearing and dropping, and the pack and floor counters.
#include "object/pack.h"

#include <algorithm>
#include <iterator>

#include "data/records.h"
#include "dungeon/disturb.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "player/bonus.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// Keeps the player's pack, worn equipment and floor stacks in step as items are added, used up,
// sorted, taken off and dropped. The pack fills the low slots of pack_items without gaps, then
// come the overflow slot and the fixed equipment slots. Shrinking a stack takes two steps: an
// increase call with a negative amount lowers the count, then an optimize call clears an emptied
// stack, with any message about what is left in between. inven_carry merges or inserts in sorted
// order; combine_pack and reorder_pack tidy up afterwards. Pack changes raise player flags for
// later recalculation and redrawing.
struct slot_use {
    const char *mention;
    const char *describe;
};

// The pack first, then each equipment slot in order.
constexpr slot_use slot_uses[] = {
    {"ザック", "ザックに入っている"},   {"打撃用", "打撃用に装備している"},
    {"射撃用", "射撃用に装備している"}, {"左手指", "左手の指にはめている"},
    {"右手指", "右手の指にはめている"}, {"  首", "首にかけている"},
    {" 光源", "光源にしている"},        {"  体", "体に着ている"},
    {"体の上", "身にまとっている"},     {"  腕", "腕につけている"},
    {"  頭", "頭にかぶっている"},       {"  手", "手につけている"},
    {"  足", "足にはいている"},
};
// One row for the pack plus one for each equipment slot; a slot added without its texts stops the
// build.
static_assert(std::size(slot_uses) == 1 + PACK_SLOTS - SLOT_WEAPON);

// Slots outside the equipment range share row 0; SLOT_WEAPON maps to row 1, the slot after it to
// row 2.
const slot_use &use_of(int slot) {
    return slot_uses[slot >= SLOT_WEAPON && slot < PACK_SLOTS ? 1 + slot - SLOT_WEAPON : 0];
}

// A weapon or launcher heavier than the player's strength can hold is only carried.
bool too_heavy_to_use(int slot) {
    if (slot != SLOT_WEAPON && slot != SLOT_BOW) return false;
    int ind = std::clamp<int>(player.stat_ind[A_STR], 0, STAT_TABLE_SIZE - 1);
    // The division drops the remainder: a weight of 159 counts as 15, so a hold limit of 15 still
    // allows it.
    return pack_items[slot].weight / 10 > tab_str_hold[ind];
}

// Moves each later pack slot down by one and wipes the overflow slot, which would otherwise repeat
// its neighbour. Equipment does not move. The caller must lower inven_cnt itself.
void wipe_overflow_and_close_up(int from) {
    for (int i = from; i < SLOT_OVERFLOW; ++i) pack_items[i] = pack_items[i + 1];
    object_wipe(&pack_items[SLOT_OVERFLOW]);
}

void describe_into(char *name, size_t size, const object_type *o) { object_desc(name, size, o, true, 3); }

}  // namespace

int wield_slot(const object_type *o) {
    switch (o->tval) {
    case TV_BOW: return SLOT_BOW;
    case TV_DIGGING:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD: return SLOT_WEAPON;
    case TV_BOOTS: return SLOT_FEET;
    case TV_GLOVES: return SLOT_HANDS;
    case TV_HELM:
    case TV_CROWN: return SLOT_HEAD;
    case TV_SHIELD: return SLOT_SHIELD;
    case TV_CLOAK: return SLOT_CLOAK;
    case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR:
    case TV_DRAG_ARMOR: return SLOT_BODY;
    case TV_LITE: return SLOT_LIGHT;
    case TV_AMULET: return SLOT_NECK;
    // A ring takes the right hand while it is free, otherwise the left, so with both hands full
    // the left ring is the one replaced.
    case TV_RING: return pack_items[SLOT_RIGHT_RING].k_idx ? SLOT_LEFT_RING : SLOT_RIGHT_RING;
    default: return -1;
    }
}

const char *mention_use(int slot) { return too_heavy_to_use(slot) ? "運搬中" : use_of(slot).mention; }

const char *describe_use(int slot) { return too_heavy_to_use(slot) ? "持つだけで精一杯の" : use_of(slot).describe; }

bool pack_goes_before(const object_type *o, const object_type *j) { return sorts_before(o, j, true); }

// A strict order: equal objects give false both ways, so a newcomer lands after its equals and
// reorder_pack leaves equals where they are.
bool sorts_before(const object_type *o, const object_type *j, bool lights_by_fuel) {
    int book = cp_ptr ? cp_ptr->spell_book : 0;
    if (book) {
        if (o->tval == book && j->tval != book) return true;
        if (j->tval == book && o->tval != book) return false;
    }
    if (o->tval != j->tval) return o->tval > j->tval;
    bool o_aware = object_aware_p(o), j_aware = object_aware_p(j);
    if (o_aware != j_aware) return o_aware;  // two unaware kinds still go by sub-type
    if (o->sval != j->sval) return o->sval < j->sval;
    // Within one kind, unidentified objects come last and are not ranked among themselves, so
    // their value does not show through the order.
    if (!object_known_p(o)) return false;
    if (!object_known_p(j)) return true;
    if (lights_by_fuel && o->tval == TV_LITE && o->pval != j->pval) return o->pval > j->pval;
    return object_value(j) < object_value(o);
}

void inven_item_charges(int slot) {
    const object_type *o = &pack_items[slot];
    if (o->tval != TV_STAFF && o->tval != TV_WAND) return;
    if (!object_known_p(o)) return;
    if (o->pval > 0)
        msg_print_fmt("あと %d 回分の魔力が残っている。", o->pval);
    else
        msg_print("もう魔力が残っていない。");
}

void inven_item_describe(int slot) {
    const object_type *o = &pack_items[slot];
    char name[160];
    describe_into(name, sizeof(name), o);
    if (o->number > 0)
        msg_print_fmt("まだ%s(%c)を持っている。", name, index_to_label(slot));
    else
        msg_print_fmt("もう%sを持っていない。", name);
}

void inven_item_increase(int slot, int amount) {
    object_type *o = &pack_items[slot];
    // The count must fit a byte, and the amount is then cut to the change really made, so the
    // weight stays right: -5 on a stack of 3 leaves 0 and takes off the weight of 3.
    int number = std::clamp(o->number + amount, 0, 255);
    amount = number - o->number;
    if (!amount) return;
    o->number = static_cast<uint8_t>(number);
    player.total_weight += amount * o->weight;
    player.update |= PU_BONUS | PU_MANA;
    player.notice |= PN_COMBINE;
    player.window |= PW_INVEN | PW_EQUIP;
}

// Acts only on a slot that holds an object with a count of 0. The weight needs no change here, as
// inven_item_increase has already taken it off. Clearing a pack slot shifts the later ones down,
// so slot numbers held by callers may go stale.
void inven_item_optimize(int slot) {
    object_type *o = &pack_items[slot];
    if (!o->k_idx || o->number) return;
    if (slot < SLOT_WEAPON) {
        --player.inven_cnt;
        wipe_overflow_and_close_up(slot);
        player.window |= PW_INVEN;
    } else {
        // Equipment slots have fixed meanings, so the slot is wiped in place and nothing closes
        // up.
        --player.equip_cnt;
        object_wipe(o);
        player.update |= PU_BONUS | PU_TORCH | PU_MANA;
        player.window |= PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
        player.redraw |= PR_EQUIPPY;
    }
}

void floor_item_charges(int o_idx) {
    const object_type *o = &o_list[o_idx];
    if (o->tval != TV_STAFF && o->tval != TV_WAND) return;
    if (!object_known_p(o)) return;
    if (o->pval > 0)
        msg_print_fmt("この床上のアイテムは、あと %d 回分の魔力が残っている。", o->pval);
    else
        msg_print("この床上のアイテムは、もう魔力が残っていない。");
}

void floor_item_describe(int o_idx) {
    const object_type *o = &o_list[o_idx];
    char name[160];
    describe_into(name, sizeof(name), o);
    if (o->number > 0)
        msg_print_fmt("床上には、まだ %sがある。", name);
    else
        msg_print_fmt("床上には、もう%sはない。", name);
}

void floor_item_increase(int o_idx, int amount) {
    object_type *o = &o_list[o_idx];
    o->number = static_cast<uint8_t>(std::clamp(o->number + amount, 0, 255));
}

void floor_item_optimize(int o_idx) {
    const object_type *o = &o_list[o_idx];
    if (!o->k_idx || o->number) return;
    delete_object_idx(o_idx);
}

void use_up_item(int item, int amount, bool describe) {
    if (item >= 0) {
        inven_item_increase(item, -amount);
        // The description must come before optimize, which wipes the slot or moves another object
        // into it.
        if (describe) inven_item_describe(item);
        inven_item_optimize(item);
    } else {
        floor_item_increase(-item, -amount);
        if (describe) floor_item_describe(-item);
        floor_item_optimize(-item);
    }
}

// Only real room or a stack to merge with counts here; inven_carry is looser and also accepts one
// object into the overflow slot.
bool inven_carry_okay(const object_type *o) {
    if (player.inven_cnt < PACK_SIZE) return true;
    for (int j = 0; j < PACK_SIZE; ++j)
        if (pack_items[j].k_idx && object_similar(&pack_items[j], o)) return true;
    return false;
}

int inven_carry(const object_type *o) {
    for (int j = 0; j < PACK_SIZE; ++j) {
        object_type *j_ptr = &pack_items[j];
        if (!j_ptr->k_idx || !object_similar(j_ptr, o)) continue;
        object_absorb(j_ptr, o);
        // The full weight is added even for items that were already carried, so a caller moving
        // them must take their weight off first, as inven_takeoff does.
        player.total_weight += o->number * o->weight;
        player.update |= PU_BONUS;
        player.window |= PW_INVEN;
        return j;
    }
    // A count equal to PACK_SIZE still passes, which lets one extra object into the overflow slot
    // until drop_overflow_item removes it.
    if (player.inven_cnt > PACK_SIZE) return -1;

    int free_slot = 0;
    while (free_slot <= SLOT_OVERFLOW && pack_items[free_slot].k_idx) ++free_slot;
    if (free_slot > SLOT_OVERFLOW) return -1;

    int slot = free_slot;
    // An object bound for the overflow slot skips the sorting, so the full pack below it is not
    // disturbed.
    if (free_slot < PACK_SIZE) {
        slot = 0;
        while (slot < PACK_SIZE && pack_items[slot].k_idx && !pack_goes_before(o, &pack_items[slot])) ++slot;
        // Shifts from the top down so nothing is overwritten: with slot 5 free and the object
        // going to slot 2, 4 moves to 5, 3 to 4 and 2 to 3.
        for (int k = free_slot; k > slot; --k) pack_items[k] = pack_items[k - 1];
    }

    object_type *placed = &pack_items[slot];
    object_copy(placed, o);
    // The copy may come from the floor, so its list links and map position are cleared.
    placed->next_o_idx = 0;
    placed->held_m_idx = 0;
    placed->iy = placed->ix = 0;
    placed->marked = 0;
    player.total_weight += placed->number * placed->weight;
    ++player.inven_cnt;
    player.update |= PU_BONUS;
    player.notice |= PN_COMBINE | PN_REORDER;
    player.window |= PW_INVEN;
    return slot;
}

void pick_up_object(int o_idx) {
    char name[80];
    object_desc(name, sizeof(name), &o_list[o_idx], true, 3);
    int slot = inven_carry(&o_list[o_idx]);
    if (slot < 0) return;
    msg_print_fmt("%sを拾った。", name);
    // Named again from the slot, since the object may have merged into a larger stack.
    object_desc(name, sizeof(name), &pack_items[slot], true, 3);
    msg_print_fmt("%s(%c)を持っている。", name, index_to_label(slot));
    delete_object_idx(o_idx);
}

int inven_takeoff(int slot, int amount) {
    object_type *o = &pack_items[slot];
    if (amount <= 0 || !o->k_idx) return -1;
    amount = std::min<int>(amount, o->number);

    object_type copy;
    // The copy is made first because emptying the slot wipes the original. Callers pass 255 for
    // the whole stack, cut above to the real count.
    object_copy(&copy, o);
    copy.number = static_cast<uint8_t>(amount);
    char name[160];
    describe_into(name, sizeof(name), &copy);
    const char *action = slot == SLOT_LIGHT ? "を光源からはずした" : "を装備からはずした";

    inven_item_increase(slot, -amount);
    inven_item_optimize(slot);
    int placed = inven_carry(&copy);
    sound(MSG_WIELD);
    if (placed < 0) {
        // Nothing is lost when even the overflow slot is taken: the items go to the floor.
        msg_print_fmt("%s%s。", name, action);
        drop_near(&copy, 0, player.py, player.px);
        return -1;
    }
    msg_print_fmt("%s(%c)%s。", name, index_to_label(placed), action);
    return placed;
}

void inven_drop(int slot, int amount) {
    if (amount <= 0 || !pack_items[slot].k_idx) return;
    amount = std::min<int>(amount, pack_items[slot].number);
    if (slot >= SLOT_WEAPON) {
        // Worn items pass through the pack first, and the slot becomes the one they landed in. A
        // negative result means they are already on the floor or nothing came off.
        slot = inven_takeoff(slot, amount);
        if (slot < 0) return;
    }
    object_type *o = &pack_items[slot];
    object_type copy;
    object_copy(&copy, o);
    // The charges are divided while the stack still has its full count.
    split_device_charges(o, &copy, amount);
    copy.number = static_cast<uint8_t>(amount);
    char name[160];
    describe_into(name, sizeof(name), &copy);
    msg_print_fmt("%s(%c)を落とした。", name, index_to_label(slot));
    drop_near(&copy, 0, player.py, player.px);
    inven_item_increase(slot, -amount);
    inven_item_describe(slot);
    inven_item_optimize(slot);
}

void combine_pack() {
    bool merged = false;
    // Going from the end down means that closing the gap only moves slots already checked. The
    // total weight stays the same, since merged items were carried before.
    for (int i = SLOT_OVERFLOW; i > 0; --i) {
        object_type *o = &pack_items[i];
        if (!o->k_idx) continue;
        for (int j = 0; j < i; ++j) {
            object_type *j_ptr = &pack_items[j];
            if (!j_ptr->k_idx || !object_similar(j_ptr, o)) continue;
            merged = true;
            object_absorb(j_ptr, o);
            --player.inven_cnt;
            wipe_overflow_and_close_up(i);
            player.window |= PW_INVEN;
            break;
        }
    }
    if (merged) msg_print("ザックの中のアイテムをまとめ直した。");
}

// An insertion sort: each object moves up in front of the first earlier one it precedes, and those
// between shift down one slot.
void reorder_pack() {
    bool moved = false;
    for (int i = 0; i < PACK_SIZE; ++i) {
        const object_type *o = &pack_items[i];
        if (!o->k_idx) continue;
        int j = 0;
        while (j < i && pack_items[j].k_idx && !pack_goes_before(o, &pack_items[j])) ++j;
        if (j >= i) continue;
        moved = true;
        object_type lifted = *o;
        for (int k = i; k > j; --k) pack_items[k] = pack_items[k - 1];
        pack_items[j] = lifted;
        player.window |= PW_INVEN;
    }
    if (moved) msg_print("ザックの中のアイテムを並べ直した。");
}

void drop_overflow_item() {
    object_type *o = &pack_items[SLOT_OVERFLOW];
    if (!o->k_idx) return;
    disturb_player(false);
    msg_print("ザックからアイテムがあふれた！");
    char name[160];
    describe_into(name, sizeof(name), o);
    msg_print_fmt("%sが落ちた。(%c)", name, index_to_label(SLOT_OVERFLOW));
    drop_near(o, 0, player.py, player.px);
    // No stack exceeds 255, so this empties the slot, and optimize then wipes it and lowers
    // inven_cnt.
    inven_item_increase(SLOT_OVERFLOW, -255);
    inven_item_describe(SLOT_OVERFLOW);
    inven_item_optimize(SLOT_OVERFLOW);
}
