// The pack and equipment commands: lists, wearing, taking off, dropping, destroying, inscribing, refuelling.
#include "object/pack_commands.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/text_store.h"
#include "object/item_lists.h"
#include "object/item_select.h"
#include "object/object_constants.h"
#include "object/object_info.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/player.h"
#include "player/request_command.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"

namespace {

// Carries out the player's item commands, from listing and wearing to destroying and refuelling.
// Most commands let get_item choose an object, refuse what is not allowed, charge energy and then
// change the stacks through the pack functions. Leaving the item prompt returns before any energy
// is spent. Item numbers follow use_up_item: pack and equipment slots from 0 up, floor objects
// negative. The list commands show a screen and hand the next key on as a new command.
void show_list_then_read_command(void (*show)(), int list, const char *prompt) {
    player.command_wrk = static_cast<int16_t>(list);
    screen_save();
    // Raised only while the list is drawn, so later item prompts do not inherit it.
    item_filter_full = true;
    show();
    item_filter_full = false;
    prt(prompt, 0, 0);
    player.command_new = static_cast<unsigned char>(inkey());
    screen_load();
    // Escape leaves no command waiting; any other key stays in command_new to be run next, with
    // command_see set.
    if (player.command_new == ESCAPE)
        player.command_new = 0;
    else
        player.command_see = true;
}

// wield_slot gives -1 for what cannot be worn, which falls below the first equipment slot.
bool wearable(const object_type *o) { return wield_slot(o) >= SLOT_WEAPON; }

const char *wield_action(int slot) {
    switch (slot) {
    case SLOT_WEAPON: return "を打撃用に装備した";
    case SLOT_BOW: return "を射撃用に装備した";
    case SLOT_LIGHT: return "を光源にした";
    default: return "を装備した";
    }
}

constexpr int16_t LANTERN_FUEL_MAX = 15000, TORCH_FUEL_MAX = 5000;

// Lanterns that have run dry are left out, as they have no oil to pour.
bool lantern_fuel(const object_type *o) {
    return o->tval == TV_FLASK || (o->tval == TV_LITE && o->sval == SV_LITE_LANTERN && o->pval > 0);
}

bool spare_torch(const object_type *o) { return o->tval == TV_LITE && o->sval == SV_LITE_TORCH; }

void refill_lantern() {
    item_filter_hook = lantern_fuel;
    int item;
    if (!get_item(&item, "どこから油を注ぎますか? ", "油がない。", USE_INVEN | USE_FLOOR)) return;
    object_type *o = item_object(item);
    if (!o) return;
    object_type *lamp = &pack_items[SLOT_LIGHT];
    player.energy_use = 50;
    // Added as int and capped before narrowing: 14000 plus 7500 gives 21500, stored as 15000, and
    // the surplus is lost.
    lamp->pval = static_cast<int16_t>(std::min<int>(lamp->pval + o->pval, LANTERN_FUEL_MAX));
    msg_print("ランプに油を注いだ。");
    if (lamp->pval >= LANTERN_FUEL_MAX) msg_print("ランプの油は一杯だ。");

    if (o->tval == TV_LITE) {
        if (o->number == 1) {
            o->pval = 0;
        } else {
            // One pval serves the whole stack, so a single emptied lantern is split off: from
            // three at 7000, two keep 7000 and one goes on with 0.
            object_type empty;
            object_copy(&empty, o);
            empty.number = 1;
            empty.pval = 0;
            --o->number;
            if (item >= 0) {
                // inven_carry adds the lantern's weight again, so it comes off here; the count
                // above was lowered without touching the total.
                player.total_weight -= empty.weight;
                inven_carry(&empty);
            } else {
                drop_near(&empty, 0, player.py, player.px);
            }
        }
        player.notice |= PN_COMBINE | PN_REORDER;
        player.window |= PW_INVEN;
    } else {
        use_up_item(item);
    }
    player.update |= PU_TORCH;
    player.window |= PW_EQUIP;
}

void refill_torch() {
    item_filter_hook = spare_torch;
    int item;
    if (!get_item(&item, "どの松明で明かりを強めますか? ", "他に松明がない。", USE_INVEN | USE_FLOOR)) return;
    object_type *o = item_object(item);
    if (!o) return;
    object_type *torch = &pack_items[SLOT_LIGHT];
    player.energy_use = 50;
    // The two fuels are joined with 5 extra turns: 2000 and 2500 give 4505, while 4000 and 3000
    // give 7005 and are cut to 5000.
    int fuel = torch->pval + o->pval + 5;
    msg_print("松明を結合した。");
    if (fuel < TORCH_FUEL_MAX) {
        torch->pval = static_cast<int16_t>(fuel);
        msg_print("松明はいっそう明るく輝いた。");
    } else {
        torch->pval = TORCH_FUEL_MAX;
        msg_print("松明の寿命は十分だ。");
    }
    // One torch is used up even when part of its fuel did not fit.
    use_up_item(item);
    player.update |= PU_TORCH;
    player.window |= PW_EQUIP;
}

}  // namespace

void do_cmd_toggle_inven_equip() { toggle_inven_equip(); }

void do_cmd_show_inven() { show_list_then_read_command(show_inven, USE_INVEN, "(持ち物) コマンド: "); }

void do_cmd_show_equip() { show_list_then_read_command(show_equip, USE_EQUIP, "(装備) コマンド: "); }

void do_cmd_wield() {
    item_filter_hook = wearable;
    int item;
    if (!get_item(&item, "どれを装備しますか? ", "装備可能なアイテムがない。", USE_INVEN | USE_FLOOR)) return;
    object_type *o = item_object(item);
    int slot = o ? wield_slot(o) : -1;
    if (slot < 0) return;
    object_type *worn = &pack_items[slot];
    // A cursed item already in the slot blocks the swap before any energy is spent.
    if (cursed_p(worn)) {
        char name[160];
        object_desc(name, sizeof(name), worn, false, 0);
        msg_print_fmt("%s%sは呪われているようだ。", describe_use(slot), name);
        return;
    }
    player.energy_use = 100;

    // A separate copy is needed because use_up_item may wipe the source or close the pack over it.
    object_type one;
    object_copy(&one, o);
    one.number = 1;
    one.next_o_idx = 0;
    one.held_m_idx = 0;
    one.iy = one.ix = 0;
    one.marked = 0;
    // The new item leaves its place before the old one comes off. The other way round, inven_carry
    // could shift the pack and item would point at another object; this order can also free a pack
    // slot for the old item.
    use_up_item(item, 1, false);
    if (worn->k_idx) inven_takeoff(slot, 255);

    object_copy(worn, &one);
    // The copy is a single item whose weight use_up_item took off if it came from the pack, so one
    // weight is added back.
    player.total_weight += worn->weight;
    ++player.equip_cnt;
    char name[160];
    object_desc(name, sizeof(name), worn, true, 3);
    msg_print_fmt("%s(%c)%s。", name, index_to_label(slot), wield_action(slot));
    sound(MSG_WIELD);

    if (cursed_p(worn)) {
        message(MSG_CURSED, 0, "うわ！ すさまじく冷たい！");
        // The discount field also holds feelings, from INSCRIP_NULL up. An old feeling gives way
        // to the cursed one, but a smaller nonzero value is kept.
        if (worn->discount >= INSCRIP_NULL) worn->discount = 0;
        if (!worn->discount) worn->discount = INSCRIP_CURSED;
        worn->ident |= IDENT_SENSE;
    }
    player.update |= PU_BONUS | PU_TORCH | PU_MANA;
    player.window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
    player.redraw |= PR_EQUIPPY;
}

void do_cmd_takeoff() {
    int item;
    if (!get_item(&item, "どれを装備からはずしますか? ", "はずせる装備がない。", USE_EQUIP)) return;
    if (cursed_p(&pack_items[item])) {
        msg_print("ふーむ、どうやら呪われているようだ。");
        return;
    }
    player.energy_use = 50;
    // 255 covers the largest possible stack, so the whole slot is emptied.
    inven_takeoff(item, 255);
}

void do_cmd_drop() {
    int item;
    if (!get_item(&item, "どのアイテムを落としますか? ", "落とせるアイテムを持っていない。", USE_EQUIP | USE_INVEN))
        return;
    int amount = ask_quantity(nullptr, pack_items[item].number);
    if (amount <= 0) return;
    // A curse only holds worn items; a cursed object in the pack can be dropped.
    if (item >= SLOT_WEAPON && cursed_p(&pack_items[item])) {
        msg_print("ふーむ、どうやら呪われているようだ。");
        return;
    }
    player.energy_use = 50;
    inven_drop(item, amount);
}

void do_cmd_destroy() {
    int item;
    if (!get_item(&item, "どのアイテムを壊しますか? ", "壊せるアイテムを持っていない。", USE_INVEN | USE_FLOOR)) return;
    object_type *o = item_object(item);
    if (!o) return;
    int amount = ask_quantity(nullptr, o->number);
    if (amount <= 0) return;

    object_type part;
    object_copy(&part, o);
    part.number = static_cast<uint8_t>(amount);
    // The question names only the share being destroyed: 10 charges over 4 staffs with 2 destroyed
    // shows 10 * 2 / 4 = 5.
    if (o->tval == TV_WAND || o->tval == TV_STAFF || o->tval == TV_ROD)
        part.pval = static_cast<int16_t>(o->pval * amount / o->number);
    char name[120];
    object_desc(name, sizeof(name), &part, true, 3);
    if (op_ptr->opt[OPT_verify_destroy]) {
        char question[200];
        format_into(question, sizeof(question), "本当に%sを壊しますか? ", name);
        if (!ask_yes_no(question)) return;
    }
    // Spent before the artifact test, so a failed attempt on an artifact costs a full turn too.
    player.energy_use = 100;

    if (!artifact_p(o)) {
        message_fmt(MSG_DESTROY, 0, "%sを壊した。", name);
        reduce_device_charges(o, amount);
        use_up_item(item, amount);
        return;
    }
    msg_print_fmt("%sは破壊不可能だ。", name);
    // The failure tells the player something, so it is noted as a feeling. An item sensed before
    // gets the artifact feeling at once; otherwise INSCRIP_INDESTRUCTIBLE is set, which
    // sense_inventory may still replace.
    if (!object_known_p(o)) {
        if (o->ident & IDENT_SENSE)
            o->discount = (cursed_p(o) || broken_p(o)) ? INSCRIP_TERRIBLE : INSCRIP_SPECIAL;
        else
            o->discount = INSCRIP_INDESTRUCTIBLE;
        player.notice |= PN_COMBINE;
        player.window |= PW_INVEN | PW_EQUIP;
        player.redraw |= PR_EQUIPPY;
    }
}

void do_cmd_observe() {
    int item;
    if (!get_item(&item, "どのアイテムを調べますか? ", "調べられるアイテムがない。", USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    if (object_type *o = item_object(item)) object_info_screen(o);
}

void do_cmd_uninscribe() {
    int item;
    if (!get_item(&item, "どのアイテムの銘を消しますか? ", "銘を消せるアイテムがない。",
                  USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    object_type *o = item_object(item);
    if (!o) return;
    if (!o->note) {
        msg_print("このアイテムには消すべき銘がない。");
        return;
    }
    msg_print("銘を消した。");
    o->note = 0;
    // Inscriptions can matter for stacking, so another combine is requested.
    player.notice |= PN_COMBINE;
    player.window |= PW_INVEN | PW_EQUIP;
}

void do_cmd_inscribe() {
    int item;
    if (!get_item(&item, "どのアイテムに銘を刻みますか? ", "銘を刻めるアイテムがない。",
                  USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    object_type *o = item_object(item);
    if (!o) return;
    char name[160];
    object_desc(name, sizeof(name), o, true, 3);
    msg_print_fmt("%sに銘を刻む。", name);
    message_flush();
    char text[80] = "";
    // The old inscription is the starting text of the prompt; cancelling keeps it, and an empty
    // answer removes it.
    if (const char *old = o->note ? text_store_get(o->note) : nullptr) format_into(text, sizeof(text), "%s", old);
    if (!ask_string("銘: ", text, sizeof(text))) return;
    o->note = text[0] ? text_store_add(text) : 0;
    player.notice |= PN_COMBINE;
    player.window |= PW_INVEN | PW_EQUIP;
}

void do_cmd_refill() {
    const object_type *light = &pack_items[SLOT_LIGHT];
    if (light->tval != TV_LITE)
        msg_print("光源を装備していない。");
    else if (light->sval == SV_LITE_LANTERN)
        refill_lantern();
    else if (light->sval == SV_LITE_TORCH)
        refill_torch();
    else
        msg_print("この光源は寿命を延ばせない。");
}
