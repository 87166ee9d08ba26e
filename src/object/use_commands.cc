// Using items up or setting them off: eat, quaff, read, use a staff, aim a wand, zap a rod, activate.
#include "object/use_commands.h"

#include <algorithm>

#include "data/records.h"
#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "foundation/random.h"
#include "object/item_select.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/pack.h"
#include "player/experience.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/message_types.h"

namespace {

// Carries out the commands that use one item, leaving the effect itself to the use_object hook.
// Each command lets the player choose, gets the object behind the chosen number and calls the
// hook. All but activation then find the object again, since the hook may move or merge it, learn
// its kind and, where due, use up an item or a charge. Staves and activations need a skill roll
// first. A negative item number means a floor item, others a slot.
constexpr int USE_DEVICE = 3;

int object_level(const object_type *o) {
    int level = artifact_p(o) ? a_info[o->name1].level : k_info[o->k_idx].level;
    return std::min(level, 50);
}

int device_chance(const object_type *o) {
    int chance = player.skill_dev;
    // Confusion halves the skill before the level is taken off: skill 60 against level 20 gives
    // 40, or 10 when confused.
    if (player.confused) chance /= 2;
    return chance - object_level(o);
}

// The skill roll of staves and activations; a weak user still gets through now and then.
bool device_roll_fails(const object_type *o) {
    int chance = device_chance(o);
    // With chance 1 this rolls rand_int(3), so one time in three it is raised to 3; the next roll
    // then succeeds only on 2, another third, which makes one in nine overall. If it is not
    // raised, the first test below decides alone and rand_int never gets a zero or negative range.
    if (chance < USE_DEVICE && rand_int(USE_DEVICE - chance + 1) == 0) chance = USE_DEVICE;
    return chance < USE_DEVICE || rand_int(chance) < USE_DEVICE - 1;
}

// The kind was tried; a first identification makes it known and pays its experience.
void learn_kind(object_type *o, int kind_level, bool ident) {
    player.notice |= PN_COMBINE | PN_REORDER;
    object_tried(o);
    if (ident && !object_aware_p(o)) {
        object_aware(o);
        // Integer division: kind level 20 at player level 30 gives (20 + 15) / 30 = 1, and low
        // kinds can give 0.
        gain_exp((kind_level + player.lev / 2) / player.lev);
    }
    player.window |= PW_INVEN | PW_EQUIP;
}

void spend_charge(object_type *o, int item) {
    --o->pval;
    if (item >= 0)
        inven_item_charges(item);
    else
        floor_item_charges(-item);
}

// The hook may have reordered or merged the pack (an identification combines stacks): the used object
// is found again by its kind, at its old place first. False when it is gone.
bool find_again(int *item, object_type **o, int k_idx) {
    // Floor items are not searched for, only checked at the same number; a pack slot still holding
    // the kind is taken as the object.
    if (*item < 0 || pack_items[*item].k_idx == k_idx) {
        *o = item_object(*item);
        return (*o)->k_idx == k_idx;
    }
    // Takes the first slot before SLOT_OVERFLOW with that kind and updates both number and
    // pointer, as callers go on to use up or charge that very slot.
    for (int i = 0; i < SLOT_OVERFLOW; ++i) {
        if (pack_items[i].k_idx != k_idx) continue;
        *item = i;
        *o = &pack_items[i];
        return true;
    }
    return false;
}

// Calls the hook on the object at *item, then finds it again; false when it is gone.
bool use_and_find(int *item, object_type **o, bool *used, bool *ident) {
    // Saved before the hook runs, since the object at this address may be another one afterwards.
    int k_idx = (*o)->k_idx;
    *used = use_object(*o, *item, ident);
    return find_again(item, o, k_idx);
}

bool choose(int *item, int tval, const char *prompt, const char *none) {
    item_filter_tval = tval;
    bool chosen = get_item(item, prompt, none, USE_INVEN | USE_FLOOR);
    item_filter_tval = 0;
    return chosen;
}

// Food and potions: gone whether or not the effect took.
void consume(int tval, int sound_type, const char *prompt, const char *none) {
    int item;
    if (!choose(&item, tval, prompt, none)) return;
    object_type *o = item_object(item);
    if (!o) return;
    sound(sound_type);
    player.energy_use = 100;
    // Read before the hook, while o still points to the chosen item.
    int kind_level = k_info[o->k_idx].level;
    bool ident = false, used;
    if (!use_and_find(&item, &o, &used, &ident)) return;
    learn_kind(o, kind_level, ident);
    use_up_item(item);
}

bool can_activate(const object_type *o) {
    uint32_t f1, f2, f3;
    object_flags_all(o, &f1, &f2, &f3);
    return object_known_p(o) && (f3 & TR3_ACTIVATE);
}

}  // namespace

void do_cmd_eat_food() { consume(TV_FOOD, MSG_EAT, "どれを食べますか? ", "食べ物がない。"); }

void do_cmd_quaff_potion() { consume(TV_POTION, MSG_QUAFF, "どの薬を飲みますか? ", "飲める薬がない。"); }

void do_cmd_read_scroll() {
    if (player.blind) {
        msg_print("目が見えない。");
        return;
    }
    if (player_in_dark()) {
        msg_print("明かりがないので、暗くて読めない。");
        return;
    }
    if (player.confused) {
        msg_print("混乱していて読めない。");
        return;
    }
    int item;
    if (!choose(&item, TV_SCROLL, "どの巻物を読みますか? ", "読める巻物がない。")) return;
    object_type *o = item_object(item);
    if (!o) return;
    player.energy_use = 100;
    int kind_level = k_info[o->k_idx].level;
    bool ident = false, used;
    if (!use_and_find(&item, &o, &used, &ident)) return;
    learn_kind(o, kind_level, ident);
    if (used) use_up_item(item);
}

void do_cmd_use_staff() {
    int item;
    if (!choose(&item, TV_STAFF, "どの杖を使いますか? ", "使える杖がない。")) return;
    object_type *o = item_object(item);
    if (!o) return;
    player.energy_use = 100;
    // The roll comes before the charge test, so a failed try tells nothing about whether the staff
    // is empty.
    if (device_roll_fails(o)) {
        flush_fail();
        msg_print("杖をうまく使えなかった。");
        return;
    }
    if (o->pval < 1) {
        flush_fail();
        msg_print("この杖にはもう魔力が残っていない。");
        o->ident |= IDENT_EMPTY;
        player.notice |= PN_COMBINE | PN_REORDER;
        player.window |= PW_INVEN;
        return;
    }
    sound(MSG_USE_STAFF);
    int kind_level = k_info[o->k_idx].level;
    bool ident = false, used;
    if (!use_and_find(&item, &o, &used, &ident)) return;
    learn_kind(o, kind_level, ident);
    // Learning happens either way, but the charge goes only if the hook reports the staff as used.
    if (used) spend_charge(o, item);
}

void do_cmd_aim_wand() {
    int item;
    if (!choose(&item, TV_WAND, "どの魔法棒で狙いますか? ", "使える魔法棒がない。")) return;
    object_type *o = item_object(item);
    if (!o) return;
    int kind_level = k_info[o->k_idx].level;
    bool ident = false, used;
    // Unlike with a staff, a wand the hook reports as not used teaches nothing: both learning and
    // the charge wait for used.
    if (!use_and_find(&item, &o, &used, &ident) || !used) return;
    learn_kind(o, kind_level, ident);
    spend_charge(o, item);
}

void do_cmd_zap_rod() {
    int item;
    if (!choose(&item, TV_ROD, "どのロッドを振りますか? ", "使えるロッドがない。")) return;
    object_type *o = item_object(item);
    if (!o) return;
    int kind_level = k_info[o->k_idx].level;
    bool ident = false, used;
    if (!use_and_find(&item, &o, &used, &ident) || !used) return;
    learn_kind(o, kind_level, ident);
}

void do_cmd_activate() {
    int item;
    item_filter_hook = can_activate;
    bool chosen = get_item(&item, "どのアイテムを始動させますか? ", "始動できるアイテムを装備していない。", USE_EQUIP);
    item_filter_hook = nullptr;
    if (!chosen) return;
    object_type *o = item_object(item);
    if (!o) return;
    player.energy_use = 100;
    if (device_roll_fails(o)) {
        flush_fail();
        msg_print("うまく始動させることができなかった。");
        return;
    }
    bool ident = false;
    use_object(o, item, &ident);
}
