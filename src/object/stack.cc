// Stacking: which objects may share a stack, merging stacks, and sharing device charges.
#include <algorithm>

#include "object/object.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/options.h"

// Decides whether two objects may share a stack, merges them, and divides the charges of wands,
// staves and rods. object_absorb checks nothing itself, so object_similar has to approve the pair
// first. A device holds one pval for its whole stack, and the two charge functions work out shares
// from the stack's count, so they must run before that count is lowered.
static bool is_device(int tval) { return tval == TV_WAND || tval == TV_STAFF || tval == TV_ROD; }

bool object_similar(const object_type *o, const object_type *j) {
    if (o->k_idx != j->k_idx) return false;
    bool o_known = object_known_p(o), j_known = object_known_p(j);

    int tval = o->tval;
    bool equipment = tval_is_wearable(tval) && !tval_is_ammo(tval);
    if (tval == TV_CHEST) return false;
    if (equipment || tval_is_ammo(tval)) {
        if (equipment && (!o_known || !j_known)) return false;
        // Equipment gets past the line above only when both are known, so this matters for
        // ammunition, which stacks when both or neither are known.
        if (o_known != j_known) return false;
        if (o->to_h != j->to_h || o->to_d != j->to_d || o->to_a != j->to_a) return false;
        if (o->pval != j->pval || o->name1 != j->name1 || o->name2 != j->name2) return false;
        if (o->xtra1 || j->xtra1 || o->timeout || j->timeout) return false;
        if (o->ac != j->ac || o->dd != j->dd || o->ds != j->ds) return false;
    } else if (tval == TV_STAFF || tval == TV_WAND) {
        if (!o_known && !(o->ident & IDENT_EMPTY)) return false;
        if (!j_known && !(j->ident & IDENT_EMPTY)) return false;
    } else if (tval == TV_ROD || tval == TV_SCROLL || tval == TV_POTION || tval == TV_FOOD) {
        // Same kind is enough.
    } else if (!o_known || !j_known) {
        return false;
    }

    constexpr uint8_t state = IDENT_CURSED | IDENT_BROKEN;
    if ((o->ident & state) != (j->ident & state)) return false;

    bool force_notes = op_ptr->opt[OPT_stack_force_notes];
    if (o->note != j->note && !(force_notes && (!o->note || !j->note))) return false;

    if (o->discount != j->discount) {
        // The discount field also carries feelings, as values from INSCRIP_NULL up. A feeling can
        // join only an object with discount 0, and the maximum taken in object_absorb then keeps
        // the feeling.
        bool o_feeling = o->discount >= INSCRIP_NULL, j_feeling = j->discount >= INSCRIP_NULL;
        if (o_feeling && j_feeling) return false;
        if (o_feeling || j_feeling) {
            uint8_t other = o_feeling ? j->discount : o->discount;
            if (!force_notes || other != 0) return false;
        } else if (!op_ptr->opt[OPT_stack_force_costs]) {
            return false;
        }
    }

    return o->number + j->number < MAX_STACK_SIZE;
}

void object_absorb(object_type *o, const object_type *j) {
    int total = o->number + j->number;
    o->number = static_cast<uint8_t>(std::min(total, MAX_STACK_SIZE - 1));
    if (object_known_p(j)) object_known(o);
    o->ident |= j->ident & (IDENT_STORE | IDENT_MENTAL);
    if (j->note) o->note = j->note;
    o->discount = std::max(o->discount, j->discount);
    if (o->tval == TV_ROD) {
        o->pval = static_cast<int16_t>(total * k_info[o->k_idx].pval);
        o->timeout = static_cast<int16_t>(o->timeout + j->timeout);
    } else if (o->tval == TV_WAND || o->tval == TV_STAFF) {
        o->pval = static_cast<int16_t>(o->pval + j->pval);
    }
}

void split_device_charges(object_type *source, object_type *part, int amount) {
    if (!is_device(source->tval) || source->number == 0) return;
    bool partial = amount < source->number;
    // The share is rounded down and the rest stays with source: 1 of 4 wands with 10 charges takes
    // 2 and leaves 8. When the whole stack moves, source keeps its own values.
    part->pval = static_cast<int16_t>(source->pval * amount / source->number);
    if (partial) source->pval = static_cast<int16_t>(source->pval - part->pval);
    if (source->tval == TV_ROD && source->timeout) {
        part->timeout = std::min(source->timeout, part->pval);
        if (partial) source->timeout = static_cast<int16_t>(source->timeout - part->timeout);
    }
}

void reduce_device_charges(object_type *o, int amount) {
    if (!is_device(o->tval) || amount >= o->number) return;
    // Rounding favours what stays: taking 1 of 3 wands with 10 charges removes 3 and leaves 7.
    o->pval = static_cast<int16_t>(o->pval - amount * o->pval / o->number);
}
