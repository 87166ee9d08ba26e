// The town's stores and the home: their records, prices, stock keeping and restocking.
#include "object/store.h"

#include "object/pack.h"

#include <algorithm>

#include "data/script_hooks.h"
#include "dungeon/generate.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/options.h"

// Keeps the stock of every store and the home in store_list, prices objects for trade, and turns
// stock over as time passes. The stock functions act on the store that current_store names, so it
// must be set before they are called; store_restock sets it for its own work and puts it back.
// store_init_arrays has to run first, since it allocates the stock arrays. New goods go from
// stock_make_new through stock_add, which merges them into a like entry or inserts them in order,
// while the home uses the pack's stacking and sorting rules through home_add.
store_record store_list[STORE_COUNT];
int current_store, current_owner, page_top;

// Releases the blocks of an earlier call before allocating new ones, so no pointer into a stock
// array may be held across it. Each array gets its full capacity here and does not grow later.
void store_init_arrays() {
    for (int n = 0; n < STORE_COUNT; ++n) {
        store_record &st = store_list[n];
        st.stock = static_cast<object_type *>(free_block(st.stock));
        st.stock_capacity = static_cast<int16_t>(n == STORE_HOME ? HOME_STOCK_MAX : STORE_STOCK);
        st.stock = alloc_array<object_type>(static_cast<size_t>(st.stock_capacity));
        st.stock_count = 0;
        st.owner_index = 0;
    }
}

const store_owner &store_owner_of(int which) {
    // Owners lie in one run per store: with 4 owners per store, owner 1 of store 2 is record 9.
    return owner_info[which * limits->owners_per_store + store_list[which].owner_index];
}

const char *store_name(int which) {
    const terrain_type &f = terrain_info[8 + which];
    return terrain_name + (op_ptr->opt[OPT_english_others] ? f.name : f.jp_name);
}

int store_usable_size(int which) {
    // The home's array is allocated at its larger size, and without the option only the first
    // STORE_STOCK entries count as usable. Entries already beyond that stay; only new ones are
    // refused.
    if (which == STORE_HOME && !op_ptr->opt[OPT_powerup_home]) return STORE_STOCK;
    return store_list[which].stock_capacity;
}

static store_record &current() { return store_list[current_store]; }

// Returns 0 for a worthless object and at least 1 for anything else. The percentage comes from
// greed, the owner's view of the player's race, and charisma. With a total of 330, an object worth
// 200 fetches 70%, or 140, when selling is set, and costs 130%, or 260, when it is not.
int32_t store_price(const object_type *o, int greed, bool selling) {
    int64_t value = object_value(o);
    if (value <= 0) return 0;
    const store_owner &owner = store_owner_of(current_store);
    int chr = std::clamp<int>(player.stat_ind[A_CHR], 0, static_cast<int>(std::size(tab_chr_price)) - 1);
    int total = greed + price_adj[owner.race * limits->max_player_races + player.prace] + tab_chr_price[chr];
    int64_t adjust;
    if (selling) {
        // Capped at 100 here and floored at 100 below, so outside the black market's own factor a
        // sale brings no more than the value and a purchase costs no less. A total above 400 makes
        // this negative, which the final minimum of 1 catches.
        adjust = std::min(100, 400 - total);
        if (current_store == STORE_BLACK_MARKET) value /= 2;
    } else {
        adjust = std::max(100, total - 200);
        if (current_store == STORE_BLACK_MARKET) value *= 2;
    }
    // Kept in 64 bits: a costly object's value times the adjustment would pass 32 bits.
    int64_t price = (value * adjust + 50) / 100;
    if (price > INT32_MAX) price = INT32_MAX;
    return price < 1 ? 1 : static_cast<int32_t>(price);
}

// The sum of n draws below m, each counting 1 when m is below 2.
static int mass_roll(int n, int m) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += m < 2 ? 1 : rand_int(m);
    return sum;
}

int stock_stack_size(const object_type *o) {
    int32_t c = object_value(o);
    int size = 1;
    switch (o->tval) {
    case TV_SPIKE:
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
        // The tests add up: a cheap missile passes all three, giving 1 plus fifteen draws of 0 to
        // 4, at most 61, while one worth 100 passes only the last.
        if (c <= 5) size += mass_roll(5, 5);
        if (c <= 50) size += mass_roll(5, 5);
        if (c <= 500) size += mass_roll(5, 5);
        break;
    case TV_BOW:
    case TV_DIGGING:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_BOOTS:
    case TV_GLOVES:
    case TV_HELM:
    case TV_CROWN:
    case TV_SHIELD:
    case TV_CLOAK:
    case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR:
        if (ego_item_p(o)) break;
        if (c <= 10) size += mass_roll(3, 5);
        if (c <= 100) size += mass_roll(3, 5);
        break;
    case TV_LITE:
    case TV_FLASK:
    case TV_FOOD:
        if (c <= 5) size += mass_roll(3, 5);
        if (c <= 20) size += mass_roll(3, 5);
        break;
    case TV_SCROLL:
    case TV_POTION:
        if (c <= 60) size += mass_roll(3, 5);
        if (c <= 240) size += mass_roll(1, 5);
        break;
    case TV_MAGIC_BOOK:
    case TV_PRAYER_BOOK:
        if (c <= 50) size += mass_roll(2, 3);
        if (c <= 500) size += mass_roll(1, 3);
        break;
    default:
        break;
    }
    return size;
}

// A discount for new stock of the value.
static int stock_discount(int32_t c) {
    if (c <= 4) return 0;
    // Each draw is made only when the ones before it failed, so the later discounts are slightly
    // rarer than their own odds.
    if (rand_int(25) == 0) return 10;
    if (rand_int(50) == 0) return 25;
    if (rand_int(150) == 0) return 50;
    if (rand_int(300) == 0) return 75;
    if (rand_int(500) == 0) return 90;
    return 0;
}

static bool is_device(int tval) { return tval == TV_WAND || tval == TV_STAFF || tval == TV_ROD; }

// The shops' own stacking test. Unlike object_similar it ignores notes, knowledge and the combined
// count, and needs equal discounts. Differing charges on devices are allowed because stock_absorb
// adds them together.
bool stock_similar(const object_type *o, const object_type *j) {
    if (o == j) return false;
    if (o->k_idx != j->k_idx) return false;
    if (o->pval != j->pval && !is_device(o->tval)) return false;
    if (o->to_h != j->to_h || o->to_d != j->to_d || o->to_a != j->to_a) return false;
    if (o->name1 != j->name1 || o->name2 != j->name2) return false;
    if (o->xtra1 || j->xtra1) return false;
    if (o->timeout || j->timeout) return false;
    if (o->ac != j->ac || o->dd != j->dd || o->ds != j->ds) return false;
    if (o->tval == TV_CHEST) return false;
    return o->discount == j->discount;
}

void stock_absorb(object_type *o, const object_type *j) {
    // Anything above 99 is dropped: 90 joined by 20 becomes 99.
    o->number = static_cast<uint8_t>(std::min(o->number + j->number, 99));
    if (o->tval == TV_ROD) {
        o->pval = static_cast<int16_t>(o->pval + j->pval);
        o->timeout = static_cast<int16_t>(o->timeout + j->timeout);
    } else if (o->tval == TV_WAND || o->tval == TV_STAFF) {
        o->pval = static_cast<int16_t>(o->pval + j->pval);
    }
}

// A full store still has room for an object that can merge into an entry, so both branches search
// the stock before refusing.
bool stock_has_room(const object_type *o) {
    store_record &st = current();
    if (current_store == STORE_HOME) {
        if (st.stock_count < store_usable_size(STORE_HOME)) return true;
        for (int i = 0; i < st.stock_count; ++i)
            if (object_similar(&st.stock[i], o)) return true;
        return false;
    }
    if (st.stock_count < st.stock_capacity) return true;
    for (int i = 0; i < st.stock_count; ++i)
        if (stock_similar(&st.stock[i], o)) return true;
    return false;
}

// The pack's order without its rule for lights.
static bool home_goes_before(const object_type *o, const object_type *j) { return sorts_before(o, j, false); }

// Puts the object at index, moving the later entries up one.
static int stock_insert(int slot, const object_type *o) {
    store_record &st = current();
    // Moves entries from the end down, so that none is overwritten before it has been copied. The
    // caller must already have checked that a slot is free.
    for (int k = st.stock_count; k > slot; --k) st.stock[k] = st.stock[k - 1];
    object_copy(&st.stock[slot], o);
    st.stock[slot].next_o_idx = 0;
    st.stock[slot].held_m_idx = 0;
    ++st.stock_count;
    return slot;
}

// Tries to merge before checking for space, so a full home still takes matching objects. Returns
// the entry's index, or -1 when there is no room; 0 is a valid index.
int home_add(const object_type *o) {
    store_record &st = current();
    for (int i = 0; i < st.stock_count; ++i) {
        if (object_similar(&st.stock[i], o)) {
            object_absorb(&st.stock[i], o);
            return i;
        }
    }
    if (st.stock_count >= store_usable_size(current_store)) return -1;
    int slot = 0;
    while (slot < st.stock_count && !home_goes_before(o, &st.stock[slot])) ++slot;
    return stock_insert(slot, o);
}

int stock_add(const object_type *o) {
    store_record &st = current();
    int32_t value = object_value(o);
    if (value <= 0) return -1;
    // Works on a copy, so the caller's object keeps its note and feeling while the stock entry
    // loses both.
    object_type copy = *o;
    copy.note = 0;
    if (copy.discount >= INSCRIP_NULL) copy.discount = 0;
    for (int i = 0; i < st.stock_count; ++i) {
        if (stock_similar(&st.stock[i], &copy)) {
            stock_absorb(&st.stock[i], &copy);
            return i;
        }
    }
    if (st.stock_count >= st.stock_capacity) return -1;
    // Finds the place by higher tval first, then lower sval, then higher value; an equal object
    // goes after those already there.
    int slot = 0;
    for (; slot < st.stock_count; ++slot) {
        const object_type &j = st.stock[slot];
        if (copy.tval > j.tval) break;
        if (copy.tval < j.tval) continue;
        if (copy.sval < j.sval) break;
        if (copy.sval > j.sval) continue;
        if (value > object_value(&j)) break;
    }
    return stock_insert(slot, &copy);
}

// Only changes the count, within 0 to 255. An entry brought to 0 stays in the stock until
// stock_remove_empty is called for it.
void stock_count_change(int index, int n) {
    object_type &o = current().stock[index];
    o.number = static_cast<uint8_t>(std::clamp(o.number + n, 0, 255));
}

void stock_remove_empty(int index) {
    store_record &st = current();
    // Does nothing for an index out of range or an entry that still has objects, so it can follow
    // any count change. After a removal, the later entries have indexes one lower.
    if (index < 0 || index >= st.stock_count || st.stock[index].number) return;
    for (int k = index; k + 1 < st.stock_count; ++k) st.stock[k] = st.stock[k + 1];
    --st.stock_count;
    object_wipe(&st.stock[st.stock_count]);
}

bool black_market_rejects(const object_type *o) {
    // Egos and objects with a positive bonus are accepted even when another store sells the same
    // kind. The rest are refused if any store numbered below the black market stocks that kind.
    if (ego_item_p(o) || o->to_a > 0 || o->to_h > 0 || o->to_d > 0) return false;
    for (int n = 0; n < STORE_BLACK_MARKET; ++n) {
        const store_record &st = store_list[n];
        for (int i = 0; i < st.stock_count; ++i)
            if (st.stock[i].k_idx == o->k_idx) return true;
    }
    return false;
}

void stock_discard_random() {
    store_record &st = current();
    if (st.stock_count <= 0) return;
    int index = rand_int(st.stock_count);
    object_type &o = st.stock[index];
    int n = o.number;
    // Half the time a single object goes, a quarter of the time half the stack rounded up (5 of
    // 9), and otherwise the whole stack.
    if (rand_int(2) == 0) n = (n + 1) / 2;
    if (rand_int(2) == 0) n = 1;
    // Must come before the count changes, because the share of charges is worked out from the old
    // number.
    if (is_device(o.tval) && o.number) o.pval = static_cast<int16_t>(o.pval - o.pval * n / o.number);
    stock_count_change(index, -n);
    stock_remove_empty(index);
}

void stock_make_new() {
    store_record &st = current();
    if (st.stock_count >= st.stock_capacity) return;
    // Makes at most one object. A try that yields no usable kind, a chest, or something too cheap
    // or refused is spent, so four failures leave the stock as it was.
    for (int tries = 0; tries < 4; ++tries) {
        int level, kind;
        if (current_store == STORE_BLACK_MARKET) {
            level = 25 + rand_int(25);
            kind = get_obj_num(level);
            if (!kind) continue;
        } else {
            kind = script_get_store_choice(current_store);
            level = 1 + rand_int(5);
            if (kind <= 0 || kind >= limits->max_kinds) continue;
        }
        object_type o;
        object_prep(&o, kind);
        apply_magic(&o, level, false, false, false);
        if (o.tval == TV_LITE && o.sval == SV_LITE_TORCH) o.pval = 2500;
        if (o.tval == TV_LITE && o.sval == SV_LITE_LANTERN) o.pval = 7500;
        object_known(&o);
        o.ident |= IDENT_STORE;
        if (o.tval == TV_CHEST) continue;
        int32_t value = object_value(&o);
        if (current_store == STORE_BLACK_MARKET) {
            if (black_market_rejects(&o) || value < 10) continue;
        } else if (value < 1) {
            continue;
        }
        int size = stock_stack_size(&o);
        o.discount = static_cast<uint8_t>(stock_discount(value));
        // The stack shrinks in step with its discount: 10 objects at 25% off become 8. At least
        // one is left.
        o.number = static_cast<uint8_t>(std::clamp(size - size * o.discount / 100, 1, 99));
        // A rod's pval covers the whole stack, so it can only be set once the number is final.
        if (o.tval == TV_ROD) o.pval = static_cast<int16_t>(k_info[o.k_idx].pval * o.number);
        stock_add(&o);
        return;
    }
}

void store_restock(int which) {
    if (which == STORE_HOME) return;
    int saved_store = current_store;
    // Saved because making stock may alter level_rating, which should not carry over from the
    // shop's goods.
    int16_t saved_rating = level_rating;
    current_store = which;
    store_record &st = current();

    if (which == STORE_BLACK_MARKET) {
        // Runs backwards because a removal moves later entries down; going forwards would skip the
        // one that slides into the gap.
        for (int i = st.stock_count - 1; i >= 0; --i) {
            if (!black_market_rejects(&st.stock[i])) continue;
            st.stock[i].number = 0;
            stock_remove_empty(i);
        }
    }

    // Aims to drop 1 to 9 entries, ending with at most 18 and, in the loop below, not going under
    // 6. From 20 entries a draw of 4 gives 15. A discard may take only part of a stack, so one
    // entry can need several.
    int keep = std::min(st.stock_count - (1 + rand_int(9)), 18);
    while (st.stock_count > std::max(keep, 6)) stock_discard_random();

    int target = std::max(std::min(st.stock_count + 1 + rand_int(9), 18), 6);
    // Leaves at least one slot free after restocking, whatever the draw above asked for.
    target = std::min(target, st.stock_capacity - 1);
    // Each pass may add nothing; a store whose tries keep failing stops short.
    for (int pass = 0; pass < 4 * target && st.stock_count < target; ++pass) stock_make_new();

    level_rating = saved_rating;
    current_store = saved_store;
}

void store_new_owner(int which) {
    if (which == STORE_HOME) return;
    store_record &st = store_list[which];
    int per_store = limits->owners_per_store;
    // The redraw below repeats until the owner differs, so with a single owner it would not end;
    // this test prevents that.
    if (per_store > 1) {
        int old = st.owner_index;
        while (st.owner_index == old) st.owner_index = static_cast<uint8_t>(rand_int(per_store));
    }
    for (int i = 0; i < st.stock_count; ++i)
        if (!st.stock[i].discount) st.stock[i].discount = 40;
}

// Unlike store_restock and store_new_owner, this also acts on the home and empties it. The arrays
// must already be allocated, as every slot up to capacity is wiped.
void store_reset(int which) {
    store_record &st = store_list[which];
    int per_store = limits->owners_per_store;
    st.owner_index = static_cast<uint8_t>(per_store > 0 ? rand_int(per_store) : 0);
    st.stock_count = 0;
    for (int i = 0; i < st.stock_capacity; ++i) object_wipe(&st.stock[i]);
}
