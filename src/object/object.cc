// The object record: copying and clearing, what the player knows of it, and its three flag views.
#include "object/object.h"

#include <cstring>

#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/player.h"

// Holds the object tables and works out an object's powers from three viewpoints. The full view
// starts with the kind's flags, lets an artifact's flags replace them, then adds those of the ego
// and the extra power. The seen view stops early according to how well the object is identified,
// and the extra view stays empty until IDENT_MENTAL is set. Knowledge of one object sits in its
// ident bits, but aware and tried sit in k_info and so hold for every object of that kind.
object_type *o_list;
int16_t o_max = 1;
int16_t o_cnt = 0;
object_type pack_items[PACK_SLOTS];

void object_wipe(object_type *o) { *o = object_type{}; }

// Copies the whole record, including the grid, next_o_idx and held_m_idx, so a copy carries the
// source's pile links.
void object_copy(object_type *to, const object_type *from) { std::memcpy(to, from, sizeof(object_type)); }

bool object_known_p(const object_type *o) {
    if (o->ident & IDENT_KNOWN) return true;
    const object_kind &kind = k_info[o->k_idx];
    // An EASY_KNOW kind needs no IDENT_KNOWN on the object: once the kind is aware, all its
    // objects count as known.
    return (kind.flags3 & TR3_EASY_KNOW) && kind.aware;
}

// Shifting a 32-bit value by 32 or more is undefined, so a bit number out of range gives no flag.
static uint32_t bit_or_none(int bit) { return bit >= 0 && bit < 32 ? 1u << bit : 0; }

static void add_extra_power(const object_type *o, uint32_t *f2, uint32_t *f3) {
    switch (o->xtra1) {
    case OBJECT_XTRA_TYPE_SUSTAIN: *f2 |= bit_or_none(o->xtra2); break;
    // Resistances start at bit 20: xtra2 of 0 gives RES_POIS, 11 gives RES_DISEN, and 12 or more
    // gives nothing.
    case OBJECT_XTRA_TYPE_RESIST: *f2 |= bit_or_none(20 + o->xtra2); break;
    case OBJECT_XTRA_TYPE_POWER: *f3 |= bit_or_none(o->xtra2); break;
    default: break;
    }
}

void object_flags_all(const object_type *o, uint32_t *f1, uint32_t *f2, uint32_t *f3) {
    const object_kind &kind = k_info[o->k_idx];
    *f1 = kind.flags1;
    *f2 = kind.flags2;
    *f3 = kind.flags3;
    if (o->name1) {
        const artifact_type &a = a_info[o->name1];
        *f1 = a.flags1;
        *f2 = a.flags2;
        *f3 = a.flags3;
    }
    if (o->name2) {
        const ego_item_type &e = e_info[o->name2];
        *f1 |= e.flags1;
        *f2 |= e.flags2;
        *f3 |= e.flags3;
    }
    add_extra_power(o, f2, f3);
}

void object_flags_seen(const object_type *o, uint32_t *f1, uint32_t *f2, uint32_t *f3) {
    *f1 = *f2 = *f3 = 0;
    if (!object_known_p(o)) return;
    const object_kind &kind = k_info[o->k_idx];
    *f1 = kind.flags1;
    *f2 = kind.flags2;
    *f3 = kind.flags3;
    if (o->name1) {
        // Until fully known, an artifact shows only its pval powers and what it ignores.
        const artifact_type &a = a_info[o->name1];
        *f1 = a.flags1 & TR1_PVAL_MASK;
        *f3 = a.flags3 & TR3_IGNORE_MASK;
    }
    if (o->name2) {
        const ego_item_type &e = e_info[o->name2];
        *f1 |= e.flags1;
        *f2 |= e.flags2;
        *f3 |= e.flags3;
    }
    if (!(o->ident & IDENT_MENTAL)) return;
    if (o->name1) {
        const artifact_type &a = a_info[o->name1];
        *f1 = a.flags1;
        *f2 = a.flags2;
        *f3 = a.flags3;
    }
    add_extra_power(o, f2, f3);
}

void object_flags_extra(const object_type *o, uint32_t *f1, uint32_t *f2, uint32_t *f3) {
    *f1 = *f2 = *f3 = 0;
    if (!object_known_p(o) || !(o->ident & IDENT_MENTAL)) return;
    if (o->name1) {
        const artifact_type &a = a_info[o->name1];
        *f1 = a.flags1;
        *f2 = a.flags2;
        *f3 = a.flags3 & ~TR3_IGNORE_MASK;
    }
    add_extra_power(o, f2, f3);
}

void object_known(object_type *o) {
    // The byte holds either a discount or a feeling; a feeling is dropped here, while a discount
    // such as 25 stays.
    if (o->discount >= INSCRIP_NULL) o->discount = 0;
    o->ident &= static_cast<uint8_t>(~(IDENT_SENSE | IDENT_EMPTY));
    o->ident |= IDENT_KNOWN;
}

void object_aware(object_type *o) {
    k_info[o->k_idx].aware = true;
    // A scroll's look changes once its kind is known.
    if (o->tval == TV_SCROLL) {
        player.redraw |= PR_MAP;
        player.window |= PW_OVERHEAD | PW_MAP;
    }
}

void object_tried(object_type *o) { k_info[o->k_idx].tried = true; }

bool is_blessed(const object_type *o) {
    uint32_t f1, f2, f3;
    object_flags_all(o, &f1, &f2, &f3);
    return (f3 & TR3_BLESSED) != 0;
}
