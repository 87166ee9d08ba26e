// What an object is worth to the player: by what is known of it, its powers and bonuses.
#include <algorithm>
#include <cstdint>

#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"

namespace {

// Prices an object in stages. object_value chooses between nothing, the full price and a price by
// kind or family, according to what is known, then takes off the discount and clamps the result.
// The full price starts from a listed cost and adds pval and combat bonuses; several early returns
// make the whole object worthless.
struct pval_price {
    uint32_t flag;
    int32_t per_point;
};

constexpr pval_price pval_prices[] = {
    {TR1_STR, 200},     {TR1_INT, 200},    {TR1_WIS, 200},   {TR1_DEX, 200},    {TR1_CON, 200},
    {TR1_CHR, 200},     {TR1_STEALTH, 100}, {TR1_SEARCH, 100}, {TR1_INFRA, 50}, {TR1_TUNNEL, 50},
    {TR1_BLOWS, 2000},  {TR1_SPEED, 30000},
};

// Values of unknown kinds by family; families not listed are worth nothing unknown.
struct family_price {
    int tval;
    int32_t value;
};

constexpr family_price unknown_prices[] = {
    {TV_AMULET, 45}, {TV_RING, 45},   {TV_STAFF, 70},  {TV_WAND, 50},
    {TV_ROD, 90},    {TV_SCROLL, 20}, {TV_POTION, 20}, {TV_FOOD, 5},
};

int32_t object_value_unknown(const object_type *o) {
    const object_kind &kind = k_info[o->k_idx];
    // An aware kind gives its listed cost alone; this object's own bonuses stay out of the price.
    if (kind.aware) return kind.cost;
    for (const family_price &p : unknown_prices) {
        if (p.tval == o->tval) return p.value;
    }
    return 0;
}

int64_t dice_bonus(const object_type *o, const object_kind &kind, int64_t factor) {
    // With factor 100, 3d6 on a 2d6 kind adds 100 * 1 * 6 = 600; changed sides add nothing.
    if (o->dd > kind.dd && o->ds == kind.ds) return factor * (o->dd - kind.dd) * o->ds;
    return 0;
}

int64_t object_value_full(const object_type *o) {
    const object_kind &kind = k_info[o->k_idx];
    int64_t value = kind.cost;
    // A kind without a cost ends here, even if name1 or name2 is set.
    if (!value) return 0;
    uint32_t f1, f2, f3;
    object_flags_all(o, &f1, &f2, &f3);

    if (o->name1) {
        // This cost replaces the kind's, while the name2 cost below is added to it.
        value = a_info[o->name1].cost;
        if (!value) return 0;
    } else if (o->name2) {
        const ego_item_type &e = e_info[o->name2];
        if (!e.cost) return 0;
        value += e.cost;
    }

    int tval = o->tval;
    if (tval_is_wearable(tval)) {
        if (o->pval < 0) return 0;
        if (o->pval > 0) {
            for (const pval_price &p : pval_prices) {
                if (f1 & p.flag) value += static_cast<int64_t>(p.per_point) * o->pval;
            }
        }
    }

    int hit_dam = o->to_h + o->to_d;
    if (tval_is_ammo(tval)) {
        if (hit_dam < 0) return 0;
        value += 5 * hit_dam + dice_bonus(o, kind, 5);
    } else if (tval == TV_BOW || tval_is_weapon(tval)) {
        if (hit_dam < 0) return 0;
        value += 100 * (hit_dam + o->to_a) + dice_bonus(o, kind, 100);
    } else if (tval_is_armour(tval)) {
        // Hit and damage count only as differences from the kind, so a penalty built into the kind
        // costs nothing.
        value += 100 * ((o->to_h - kind.to_h) + (o->to_d - kind.to_d) + o->to_a);
    } else if (tval == TV_AMULET || tval == TV_RING) {
        if (o->to_a < 0 || o->to_h < 0 || o->to_d < 0) return 0;
        value += 100 * (hit_dam + o->to_a);
    } else if (tval == TV_STAFF || tval == TV_WAND) {
        int number = o->number ? o->number : 1;
        // Charges are shared over the stack: cost 400, pval 10 and number 2 add 5 * 20 = 100.
        value += (o->pval / number) * (value / 20);
    }
    return std::max<int64_t>(value, 0);
}

}  // namespace

int32_t object_value(const object_type *o) {
    int64_t value;
    if (object_known_p(o)) {
        value = broken_p(o) || cursed_p(o) ? 0 : object_value_full(o);
    } else if ((o->ident & IDENT_SENSE) && (broken_p(o) || cursed_p(o))) {
        value = 0;
    } else {
        value = object_value_unknown(o);
    }
    // The division rounds down: 25 percent off 90 takes 22 and leaves 68.
    if (o->discount >= 1 && o->discount <= 99) value -= value * o->discount / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}
