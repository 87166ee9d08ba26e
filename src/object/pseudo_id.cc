// Pseudo-identification: carried weapons and armour give a feeling over time.
#include "object/pseudo_id.h"

#include "data/records.h"
#include "dungeon/disturb.h"
#include "foundation/random.h"
#include "object/object.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/player.h"
#include "term/message.h"
#include "term/message_types.h"
#include "term/options.h"

namespace {

// Gives the player hints about unidentified weapons, armour and ammunition. Each call of
// sense_inventory first rolls against a chance set by class and level, then walks the pack and
// equipment. A fitting object gets a feeling from feeling_heavy or feeling_light, stored in its
// discount field and marked with IDENT_SENSE so that it is not sensed again.
bool sensed_family(int tval) { return tval_is_ammo(tval) || tval_is_weapon(tval) || tval_is_armour(tval); }

// Hit and damage bonuses count as a sum: +5 and -3 is good, +3 and -3 is not.
bool good_p(const object_type *o) { return o->to_a > 0 || o->to_h + o->to_d > 0; }

}  // namespace

// Artifacts and ego items are tested before curses, so a cursed artifact feels terrible rather
// than merely cursed.
int feeling_heavy(const object_type *o) {
    bool bad = cursed_p(o) || broken_p(o);
    if (artifact_p(o)) return bad ? INSCRIP_TERRIBLE : INSCRIP_SPECIAL;
    if (ego_item_p(o)) return bad ? INSCRIP_WORTHLESS : INSCRIP_EXCELLENT;
    if (cursed_p(o)) return INSCRIP_CURSED;
    if (broken_p(o)) return INSCRIP_BROKEN;
    return good_p(o) ? INSCRIP_GOOD : INSCRIP_AVERAGE;
}

// Curses come first and hide what else the item is; 0 means no feeling, for plain items.
int feeling_light(const object_type *o) {
    if (cursed_p(o)) return INSCRIP_CURSED;
    if (broken_p(o)) return INSCRIP_BROKEN;
    if (artifact_p(o) || ego_item_p(o) || good_p(o)) return INSCRIP_GOOD;
    return 0;
}

void sense_inventory() {
    if (player.confused || !cp_ptr) return;
    uint32_t lev = static_cast<uint32_t>(player.lev);
    uint32_t base = static_cast<uint32_t>(cp_ptr->sense_base);
    // With a base of 10000, a divisor term of 100 and level 20, the period is 10000 / 120 = 83, or
    // 10000 / 500 = 20 with the improving flag.
    uint32_t divisor = (cp_ptr->flags & CF_PSEUDO_ID_IMPROV) ? lev * lev + cp_ptr->sense_div : lev + cp_ptr->sense_div;
    // A class with no divisor at level 0 senses every step rather than dividing by zero.
    uint32_t period = divisor ? base / divisor : 0;
    if (period > 1 && rand_int(static_cast<int32_t>(period)) != 0) return;
    bool heavy = (cp_ptr->flags & CF_PSEUDO_ID_HEAVY) != 0;
    for (int slot = 0; slot < PACK_SLOTS; ++slot) {
        object_type *o = &pack_items[slot];
        if (!o->k_idx || !sensed_family(o->tval)) continue;
        if (o->discount && o->discount != INSCRIP_INDESTRUCTIBLE) continue;
        if ((o->ident & (IDENT_SENSE | IDENT_KNOWN)) || object_known_p(o)) continue;
        // Items in the pack get a further one-in-five roll; worn ones skip it.
        if (slot < SLOT_WEAPON && rand_int(5) != 0) continue;
        if (o->discount == INSCRIP_INDESTRUCTIBLE) heavy = true;
        int feel = heavy ? feeling_heavy(o) : feeling_light(o);
        // Nothing is marked, so the item can be tried again on a later call.
        if (!feel) continue;
        if (op_ptr->opt[OPT_disturb_minor]) disturb_player(false);
        sound(MSG_PSEUDOID);
        char name[160];
        object_desc(name, sizeof(name), o, false, 0);
        const char *word = feeling_name(feel, op_ptr->opt[OPT_english_object]);
        if (slot < SLOT_WEAPON)
            msg_print_fmt("ザックの中の%s(%c)は%sという感じがする...", name, index_to_label(slot), word);
        else
            msg_print_fmt("%s%s(%c)は%sという感じがする...", describe_use(slot), name, index_to_label(slot), word);
        o->discount = static_cast<uint8_t>(feel);
        o->ident |= IDENT_SENSE;
        player.notice |= PN_COMBINE | PN_REORDER;
        player.window |= PW_INVEN | PW_EQUIP;
    }
}
