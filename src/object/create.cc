// Choosing object kinds by depth and rarity, plain objects of a kind, and random objects and gold.
#include <algorithm>

#include "data/alloc.h"
#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/generate.h"
#include "foundation/random.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "term/options.h"

// Picks object kinds by weighted chance and builds objects and gold from them. get_obj_num_prep
// turns base weights into filtered ones through kind_filter_hook, and get_obj_num draws from those
// up to a level, so the weights must be prepared again whenever the hook changes. make_object
// joins the two with artifacts and magic, and make_gold picks a coin type instead.
bool (*kind_filter_hook)(int k_idx) = nullptr;
int16_t forced_coin_type = 0;
bool making_chest_items = false;

namespace {

constexpr int GREAT_OBJ = 20;       // one in this many choices comes from much deeper
constexpr int MAX_COIN_TYPE = 18;   // the richest gold sub-type

// Index of a weighted draw over the prob3 weights of the first count entries.
int weighted_kind_entry(int count, int32_t total) {
    int32_t value = rand_int(total);
    int i = 0;
    // The last entry takes what remains. With weights 3, 0, 5 a value of 4 drops to 1 after the
    // first entry, passes the zero weight and lands on the third.
    for (; i < count - 1; ++i) {
        if (value < kind_alloc[i].prob3) break;
        value -= kind_alloc[i].prob3;
    }
    return i;
}

}  // namespace

void get_obj_num_prep() {
    for (int i = 0; i < kind_alloc_count; ++i) {
        alloc_table_entry &e = kind_alloc[i];
        e.prob2 = (!kind_filter_hook || kind_filter_hook(e.index)) ? e.prob1 : 0;
    }
}

int16_t get_obj_num(int level) {
    // At level 10 the boost gives 1 + 1280 / 32 = 41 for a draw of 31, and never less than 11.
    if (level > 0 && rand_int(GREAT_OBJ) == 0) level = 1 + level * 128 / (rand_int(128) + 1);

    int32_t total = 0;
    int count = 0;
    for (; count < kind_alloc_count; ++count) {
        alloc_table_entry &e = kind_alloc[count];
        // Stopping here relies on the table being sorted by level.
        if (e.level > level) break;
        e.prob3 = (making_chest_items && k_info[e.index].tval == TV_CHEST) ? 0 : e.prob2;
        total += e.prob3;
    }
    if (total <= 0) return 0;

    int chosen = weighted_kind_entry(count, total);
    int32_t p = rand_int(100);
    // Below 60 there is a second draw and below 10 a third, the deeper kind being kept; a p of 35
    // gives one extra draw.
    for (int32_t odds : {60, 10}) {
        if (p >= odds) break;
        int other = weighted_kind_entry(count, total);
        if (kind_alloc[other].level >= kind_alloc[chosen].level) chosen = other;
    }
    return kind_alloc[chosen].index;
}

bool kind_is_good_choice(int k_idx) {
    const object_kind &k = k_info[k_idx];
    switch (k.tval) {
    case TV_BOW:
    case TV_DIGGING:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
        return k.to_h >= 0 && k.to_d >= 0;
    case TV_ARROW:
    case TV_BOLT:
        return true;
    case TV_AMULET:
        return k.sval == SV_AMULET_THE_MAGI || k.sval == SV_AMULET_DEVOTION ||
               k.sval == SV_AMULET_WEAPONMASTERY || k.sval == SV_AMULET_TRICKERY;
    case TV_RING:
        return k.sval == SV_RING_SPEED;
    case TV_MAGIC_BOOK:
    case TV_PRAYER_BOOK:
        return k.sval >= SV_BOOK_MIN_GOOD;
    default:
        return tval_is_armour(k.tval) && k.to_a >= 0;
    }
}

void object_prep(object_type *o, int k_idx) {
    const object_kind &k = k_info[k_idx];
    object_wipe(o);
    o->k_idx = static_cast<int16_t>(k_idx);
    o->tval = k.tval;
    o->sval = k.sval;
    o->pval = k.pval;
    o->number = 1;
    o->weight = k.weight;
    o->to_h = k.to_h;
    o->to_d = k.to_d;
    o->to_a = k.to_a;
    o->ac = k.ac;
    o->dd = k.dd;
    o->ds = k.ds;
    if (k.cost <= 0) o->ident |= IDENT_BROKEN;
    if (k.flags3 & TR3_LIGHT_CURSE) o->ident |= IDENT_CURSED;
}

bool make_object(object_type *o, bool good, bool great) {
    int base = object_alloc_level + (good ? 10 : 0);

    // A successful artifact has already filled *o, so the choice of a kind is skipped.
    if (rand_int(good ? 10 : 1000) != 0 || !make_special_artifact(o)) {
        if (good) {
            kind_filter_hook = kind_is_good_choice;
            get_obj_num_prep();
        }
        int k_idx = get_obj_num(base);
        // Undone before the early return below; otherwise later draws would still see only good
        // kinds.
        if (good) {
            kind_filter_hook = nullptr;
            get_obj_num_prep();
        }
        if (!k_idx) return false;
        object_prep(o, k_idx);
    }

    apply_magic(o, object_alloc_level, true, good, great);

    if (o->tval == TV_SPIKE || tval_is_ammo(o->tval)) o->number = static_cast<uint8_t>(damroll(6, 7));

    if (!cursed_p(o) && !broken_p(o)) {
        int kind_level = k_info[o->k_idx].level;
        // A level 30 kind at depth 20 adds 10 to the level's rating.
        if (kind_level > player.depth) {
            level_rating = static_cast<int16_t>(level_rating + kind_level - player.depth);
            if (op_ptr->opt[OPT_cheat_peek]) mention_object(o);
        }
    }
    return true;
}

bool make_gold(object_type *o) {
    // At level 10 this gives 1 to 7.
    int i = (rand_int(object_alloc_level + 2) + 3) / 2;
    if (rand_int(GREAT_OBJ) == 0) i += 1 + rand_int(object_alloc_level + 1);
    if (forced_coin_type) i = forced_coin_type;
    i = std::min(i, MAX_COIN_TYPE);

    int k_idx = lookup_kind(TV_GOLD, i);
    if (!k_idx) return false;
    object_prep(o, k_idx);
    int32_t base = k_info[k_idx].cost;
    // A base of 30 gives between 39 and 278.
    o->pval = static_cast<int16_t>(base + 8 * (1 + rand_int(base)) + (1 + rand_int(8)));
    return true;
}
