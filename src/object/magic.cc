// Enchanting new objects: good, great and cursed magnitudes by family, ego items, artifacts,
// device charges and light fuel.
#include <algorithm>
#include <array>

#include "data/alloc.h"
#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/generate.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/object_name.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Rolls the magic of a newly made object. apply_magic draws a power from -2 to 2, gives artifacts
// their chance, lets a power of 2 or -2 turn weapons, armour and lights into ego items, and then
// calls the enchanting routine for the family. Artifacts and ego items are finished from their own
// records, while other objects take their broken and cursed marks from the kind. Bonuses that
// depend on depth come from magic_bonus. Random draws share one stream, so changing their order
// changes what a given seed produces.
constexpr int MAX_MAGIC_LEVEL = 127;
constexpr int NOTABLE_RATING = 25;  // jewellery of note

// Initial charges: base + a draw below spread; spread 0 leaves the charges alone.
struct charge_rule {
    uint8_t spread, base;
};

// Indexed by sval, so entries must stay in the order of the wand svals.
constexpr std::array<charge_rule, 29> wand_charges{{
    {20, 9}, {20, 9}, {5, 4}, {5, 7}, {5, 5}, {8, 7}, {4, 4}, {10, 7}, {15, 9}, {10, 7},
    {12, 7}, {5, 4}, {3, 4}, {8, 7}, {8, 7}, {10, 7}, {8, 7}, {8, 7}, {8, 7}, {5, 7},
    {5, 3}, {8, 5}, {4, 3}, {6, 3}, {15, 9}, {2, 2}, {3, 2}, {3, 2}, {3, 2},
}};
// Ties the table length to the last sval, so a wand added at the end without an entry fails to
// compile. It cannot catch entries in the wrong order.
static_assert(wand_charges.size() == SV_WAND_DRAKE_BREATH + 1);

constexpr std::array<charge_rule, 30> staff_charges{{
    {8, 9}, {8, 9}, {8, 9}, {3, 2}, {4, 6}, {15, 6}, {3, 5}, {5, 7}, {20, 9}, {5, 6},
    {20, 9}, {15, 7}, {5, 7}, {8, 7}, {15, 9}, {15, 9}, {5, 7}, {3, 5}, {2, 2}, {2, 3},
    {5, 7}, {5, 7}, {3, 5}, {6, 3}, {3, 5}, {3, 2}, {2, 3}, {2, 2}, {5, 4}, {3, 2},
}};
static_assert(staff_charges.size() == SV_STAFF_SPEED + 1);

template <size_t N>
void charge_by_table(object_type *o, const std::array<charge_rule, N> &table) {
    // An sval beyond the table leaves pval as it was, as does a spread of 0, which also keeps
    // rand_int from being given an empty range.
    if (o->sval >= N || table[o->sval].spread == 0) return;
    const charge_rule &c = table[o->sval];
    // Base 9 with spread 20 gives 9 to 28 charges.
    o->pval = static_cast<int16_t>(c.base + rand_int(c.spread));
}

void add_rating(int amount) { level_rating = static_cast<int16_t>(level_rating + amount); }

// The peek message describes the object as it stands at the call, so callers set the bonuses
// first.
void note_object(const object_type *o, int rating) {
    add_rating(rating);
    if (op_ptr->opt[OPT_cheat_peek]) mention_object(o);
}

int16_t as16(int value) { return static_cast<int16_t>(value); }

// r(x) + m(x) + 1, drawn in that order.
int small_bonus(int spread, int max, int level) {
    // Kept in its own statement because C++ does not fix which operand of + is evaluated first.
    // With spread 5 and max 5 the result runs from 1 to 10.
    int r = rand_int(spread);
    return r + magic_bonus(max, level) + 1;
}

void enchant_weapon_magic(object_type *o, int level, int power) {
    // All four amounts are drawn before power is looked at, in separate statements to fix their
    // order. h1 and d1 run from 1 to 10, h2 and d2 from 0 to 10, so a power of 2 adds 1 to 20 to
    // each bonus.
    int h1 = 1 + rand_int(5);
    h1 += magic_bonus(5, level);
    int d1 = 1 + rand_int(5);
    d1 += magic_bonus(5, level);
    int h2 = magic_bonus(10, level);
    int d2 = magic_bonus(10, level);

    if (power > 0) {
        o->to_h = as16(o->to_h + h1);
        o->to_d = as16(o->to_d + d1);
        if (power > 1) {
            o->to_h = as16(o->to_h + h2);
            o->to_d = as16(o->to_d + d2);
        }
    } else if (power < 0) {
        o->to_h = as16(o->to_h - h1);
        o->to_d = as16(o->to_d - d1);
        if (power < -1) {
            o->to_h = as16(o->to_h - h2);
            o->to_d = as16(o->to_d - d2);
        }
        // The sum decides: +3 to hit with -2 to damage stays uncursed after a bad roll.
        if (o->to_h + o->to_d < 0) o->ident |= IDENT_CURSED;
    }

    bool bigger_dice = power >= 2 && (tval_is_ammo(o->tval) || o->tval == TV_HAFTED ||
                                      o->tval == TV_POLEARM || o->tval == TV_SWORD);
    // Each extra die has a chance of 1 in 10 * dd * ds, which shrinks as dice are added: 2d5 grows
    // with 1 in 100, then 3d5 with 1 in 150. Zero dice skip the loop, and the result is capped at
    // 9.
    if (bigger_dice) {
        while (o->dd * o->ds > 0 && rand_int(10 * o->dd * o->ds) == 0) ++o->dd;
        o->dd = std::min<uint8_t>(o->dd, 9);
    } else if (o->tval == TV_DIGGING) {
        // A very bad digger loses its own pval for one of -6 to -10, while a merely bad one has
        // its pval negated.
        if (power <= -2) o->pval = as16(-(6 + rand_int(5)));
        else if (power == -1) o->pval = as16(-o->pval);
    }
}

void enchant_armour_magic(object_type *o, int level, int power) {
    int a1 = 1 + rand_int(5);
    a1 += magic_bonus(5, level);
    int a2 = magic_bonus(10, level);

    if (power > 0) {
        o->to_a = as16(o->to_a + a1);
        if (power > 1) o->to_a = as16(o->to_a + a2);
    } else if (power < 0) {
        o->to_a = as16(o->to_a - a1);
        if (power < -1) o->to_a = as16(o->to_a - a2);
        // Judged on the total, so armour whose kind starts with a large enough bonus can take a
        // bad roll and stay uncursed.
        if (o->to_a < 0) o->ident |= IDENT_CURSED;
    }
    // Counted for good and bad rolls alike; power 0 never gets here, because apply_magic skips the
    // call.
    if (o->tval == TV_DRAG_ARMOR) note_object(o, 30);
}

// Jewellery curses are both cursed and broken.
void curse_jewellery(object_type *o) { o->ident |= IDENT_CURSED | IDENT_BROKEN; }

void enchant_amulet(object_type *o, int level, int power) {
    switch (o->sval) {
    case SV_AMULET_DOOM:
        // Cursed whatever the power, with both values from -1 to -10.
        curse_jewellery(o);
        o->pval = as16(-small_bonus(5, 5, level));
        o->to_a = as16(-small_bonus(5, 5, level));
        break;
    case SV_AMULET_SEARCHING:
        o->pval = as16(small_bonus(5, 5, level));
        // The size is drawn first and then negated, so a cursed amulet is as strong as a good one,
        // in the other direction.
        if (power < 0) {
            curse_jewellery(o);
            o->pval = as16(-o->pval);
        }
        break;
    case SV_AMULET_WISDOM:
    case SV_AMULET_CHARISMA:
    case SV_AMULET_INFRAVISION:
        o->pval = as16(magic_bonus(5, level) + 1);
        if (power < 0) {
            curse_jewellery(o);
            o->pval = as16(-o->pval);
        }
        break;
    // Power is not looked at here, nor for ESP, devotion, trickery and weaponmastery, so these
    // keep positive values even on a bad roll.
    case SV_AMULET_THE_MAGI:
        o->pval = as16(magic_bonus(3, level) + 1);
        o->to_a = as16(small_bonus(5, 5, level));
        note_object(o, NOTABLE_RATING);
        break;
    case SV_AMULET_ESP:
        o->pval = as16(small_bonus(5, 5, level));
        break;
    case SV_AMULET_DEVOTION:
    case SV_AMULET_TRICKERY:
        o->pval = as16(magic_bonus(3, level) + 1);
        note_object(o, NOTABLE_RATING);
        break;
    case SV_AMULET_WEAPONMASTERY:
        o->to_h = as16(magic_bonus(4, level) + 1);
        o->to_d = as16(magic_bonus(4, level) + 1);
        o->pval = as16(magic_bonus(2, level) + 1);
        note_object(o, NOTABLE_RATING);
        break;
    default:
        break;
    }
}

void enchant_ring(object_type *o, int level, int power) {
    switch (o->sval) {
    case SV_RING_WOE:
        // Cursed whatever the power: to_a falls between -5 and -15 and pval between -1 and -6.
        curse_jewellery(o);
        o->to_a = as16(-(magic_bonus(10, level) + 5));
        o->pval = as16(-(magic_bonus(5, level) + 1));
        break;
    case SV_RING_WEAKNESS:
    case SV_RING_STUPIDITY:
        curse_jewellery(o);
        o->pval = as16(-(magic_bonus(5, level) + 1));
        break;
    case SV_RING_PROTECTION:
        // Gives 6 to 19: 0 to 4, plus 0 to 10, plus 1, plus 5. The four elemental rings below use
        // the same range but are never turned negative.
        o->to_a = as16(small_bonus(5, 10, level) + 5);
        if (power < 0) {
            curse_jewellery(o);
            o->to_a = as16(-o->to_a);
        }
        break;
    case SV_RING_ACID:
    case SV_RING_FLAMES:
    case SV_RING_ICE:
    case SV_RING_LIGHTNING:
        o->to_a = as16(small_bonus(5, 10, level) + 5);
        break;
    case SV_RING_SEARCHING:
    case SV_RING_STRENGTH:
    case SV_RING_INTELLIGENCE:
    case SV_RING_DEXTERITY:
    case SV_RING_CONSTITUTION:
        o->pval = as16(magic_bonus(5, level) + 1);
        if (power < 0) {
            curse_jewellery(o);
            o->pval = as16(-o->pval);
        }
        break;
    case SV_RING_ACCURACY:
        // Gives 6 to 15, as does the damage ring: 0 to 2, plus 0 to 7, plus 1, plus 5.
        o->to_h = as16(small_bonus(3, 7, level) + 5);
        if (power < 0) {
            curse_jewellery(o);
            o->to_h = as16(-o->to_h);
        }
        break;
    case SV_RING_DAMAGE:
        o->to_d = as16(small_bonus(3, 7, level) + 5);
        if (power < 0) {
            curse_jewellery(o);
            o->to_d = as16(-o->to_d);
        }
        break;
    case SV_RING_SLAYING:
        // Damage is drawn before the hit bonus.
        o->to_d = as16(small_bonus(5, 5, level));
        o->to_h = as16(small_bonus(5, 5, level));
        if (power < 0) {
            curse_jewellery(o);
            o->to_h = as16(-o->to_h);
            o->to_d = as16(-o->to_d);
        }
        break;
    case SV_RING_SPEED:
        // Starts at 1 to 10, then grows by one for as long as an even chance keeps succeeding,
        // with no upper limit set here. The growth comes before the curse, so a bad ring can be
        // just as extreme, but only a good one raises the rating.
        o->pval = as16(small_bonus(5, 5, level));
        while (rand_int(100) < 50) ++o->pval;
        if (power < 0) {
            curse_jewellery(o);
            o->pval = as16(-o->pval);
        } else {
            note_object(o, NOTABLE_RATING);
        }
        break;
    default:
        break;
    }
}

void enchant_jewellery_magic(object_type *o, int level, int power) {
    if (o->tval == TV_AMULET) enchant_amulet(o, level, power);
    else enchant_ring(o, level, power);
}

void enchant_other_magic(object_type *o) {
    const object_kind &k = k_info[o->k_idx];
    switch (o->tval) {
    case TV_CHEST:
        // A kind of level 0 keeps its pval and makes no draw.
        if (k.level == 0) break;
        o->pval = as16(1 + rand_int(k.level));
        // Deep chests are squeezed into 55 to 59: a level 80 kind that draws 70 ends up there.
        if (o->pval > 55) o->pval = as16(55 + rand_int(5));
        break;
    case TV_LITE:
        // The pval already present is the upper limit, so a torch holding 4000 starts with 1 to
        // 4000. Other lights, and these two when empty, are left alone.
        if ((o->sval == SV_LITE_TORCH || o->sval == SV_LITE_LANTERN) && o->pval > 0)
            o->pval = as16(1 + rand_int(o->pval));
        break;
    case TV_WAND:
        charge_new_wand(o);
        break;
    case TV_STAFF:
        charge_new_staff(o);
        break;
    case TV_ROD:
        o->pval = k.pval;
        break;
    default:
        break;
    }
}

// The ego's own record decides whether the ego item is broken or cursed, and moves its bonuses.
void finish_ego_item(object_type *o) {
    const ego_item_type &e = e_info[o->name2];
    // xtra selects the size of the draw for xtra2: an xtra of 2 gives 0 to 11. Entry 0 only fills
    // the unused index, and an xtra above 3 is stored without a draw.
    if (e.xtra) {
        constexpr int choices[] = {0, 6, 12, 8};  // sustains, resistances, abilities
        o->xtra1 = e.xtra;
        if (e.xtra < std::size(choices)) o->xtra2 = static_cast<uint8_t>(rand_int(choices[e.xtra]));
    }
    if (e.cost <= 0) o->ident |= IDENT_BROKEN;
    if (e.flags3 & TR3_LIGHT_CURSE) o->ident |= IDENT_CURSED;

    // Depends on the marks set just above and on any curse the enchanting routine left, so it must
    // be worked out after both. A cursed or broken item has the ego's bonuses subtracted.
    int sign = (cursed_p(o) || broken_p(o)) ? -1 : 1;
    auto shift = [sign](int16_t &value, int max) {
        // A max of 10 moves the value by 1 to 10; a max of 0 leaves it alone and makes no draw.
        if (max) value = as16(value + sign * (1 + rand_int(max)));
    };
    shift(o->to_h, e.max_to_h);
    shift(o->to_d, e.max_to_d);
    shift(o->to_a, e.max_to_a);
    shift(o->pval, e.max_pval);

    note_object(o, e.rating);
}

void finish_artifact(object_type *o) {
    // Not const, because cur_num records here that the artifact now exists. The record's values
    // replace those of the kind instead of adding to them.
    artifact_type &a = a_info[o->name1];
    a.cur_num = 1;
    o->pval = a.pval;
    o->ac = a.ac;
    o->dd = a.dd;
    o->ds = a.ds;
    o->to_a = a.to_a;
    o->to_h = a.to_h;
    o->to_d = a.to_d;
    o->weight = a.weight;
    if (a.cost <= 0) o->ident |= IDENT_BROKEN;
    if (a.flags3 & TR3_LIGHT_CURSE) o->ident |= IDENT_CURSED;
    good_item_made = true;
    // A cost above 50000 doubles the rating, from 10 to 20.
    note_object(o, a.cost > 50000 ? 20 : 10);
}

}  // namespace

// Draws around max * level / 128 and clamps to 0 to max. For max 10 and level 50, t is 500: the
// centre is 3, raised to 4 with chance 116 in 128, and the spread is 2, raised to 3 with chance 2
// in 4. Random rounding keeps the fractions that integer division would lose.
int magic_bonus(int max, int level) {
    level = std::min(level, MAX_MAGIC_LEVEL);
    int t = max * level;
    int bonus = t / 128;
    if (rand_int(128) < t % 128) ++bonus;
    int spread = max / 4;
    if (rand_int(4) < max % 4) ++spread;
    int value = Rand_normal(bonus, spread);
    return std::clamp(value, 0, max);
}

void charge_new_wand(object_type *o) { charge_by_table(o, wand_charges); }
void charge_new_staff(object_type *o) { charge_by_table(o, staff_charges); }

// Returns 0 when no ego fits, and otherwise sets name2 and returns 2, or -2 for a cursed ego,
// which the caller takes as its new power.
int pick_ego_kind(object_type *o, bool only_good) {
    if (o->name1 || o->name2) return 0;
    // Uses the global allocation level, not the level given to apply_magic.
    int level = object_alloc_level;
    // One time in 20 the level is raised, usually a little and rarely a lot: level 20 becomes 21
    // when the draw is 127 and 2561 when it is 0.
    if (level > 0 && rand_int(20) == 0) level = 1 + level * 128 / (rand_int(128) + 1);

    int32_t total = 0;
    for (int i = 0; i < ego_alloc_count; ++i) {
        alloc_table_entry &entry = ego_alloc[i];
        // Reset before any test can skip the entry, so that no weight from an earlier call
        // survives into the pick below.
        entry.prob3 = 0;
        if (entry.level > level) continue;
        const ego_item_type &e = e_info[entry.index];
        if (only_good && (e.flags3 & TR3_LIGHT_CURSE)) continue;
        for (int j = 0; j < EGO_TVALS; ++j) {
            // The break makes an entry count once even if several of its tval ranges match.
            if (e.tval[j] == o->tval && e.min_sval[j] <= o->sval && o->sval <= e.max_sval[j]) {
                entry.prob3 = entry.prob2;
                break;
            }
        }
        total += entry.prob3;
    }
    if (total <= 0) return 0;

    // Walks the weights until value falls inside one. With weights 5, 0 and 10, a value of 7
    // becomes 2 after the first, passes the empty second and lands on the third. As value is below
    // total, an entry of weight 0 is never picked.
    int32_t value = rand_int(total);
    int i = 0;
    for (; i < ego_alloc_count - 1; ++i) {
        if (value < ego_alloc[i].prob3) break;
        value -= ego_alloc[i].prob3;
    }
    o->name2 = static_cast<uint8_t>(ego_alloc[i].index);
    return (e_info[o->name2].flags3 & TR3_LIGHT_CURSE) ? -2 : 2;
}

void apply_magic(object_type *o, int level, bool okay, bool good, bool great) {
    level = std::min(level, MAX_MAGIC_LEVEL);
    // f1 is the percent chance of a good roll, and again of a bad one if that fails; f2 is the
    // chance of the stronger degree. Level 30 gives 40 and 20: 40% good, a fifth of them great,
    // and 40% of the other 60%, or 24%, bad.
    int f1 = std::min(level + 10, 75);
    int f2 = std::min(f1 / 2, 20);

    int power = 0;
    if (good || rand_int(100) < f1) {
        power = 1;
        if (great || rand_int(100) < f2) power = 2;
    } else if (rand_int(100) < f1) {
        power = -1;
        if (rand_int(100) < f2) power = -2;
    }

    int rolls = 0;
    // A great object gets four tries at becoming an artifact and a power of 2 earned by the dice
    // gets one. One that is already an artifact gets none and goes straight to finish_artifact.
    if (okay && !artifact_p(o)) rolls = great ? 4 : (power == 2 ? 1 : 0);
    for (int i = 0; i < rolls; ++i) {
        if (make_normal_artifact(o)) break;
    }

    if (artifact_p(o)) {
        finish_artifact(o);
        return;
    }

    auto try_ego = [&] {
        if (power != 2 && power != -2) return;
        // Asking for good or great rules out cursed egos.
        int ego = pick_ego_kind(o, good || great);
        // Runs before the enchanting because the ego can reverse the power: a roll of 2 that meets
        // a cursed ego becomes -2, and -2 can become 2. If no ego fits, the power stays and the
        // object gets ordinary magic.
        if (ego) power = ego;
    };
    if (tval_is_ammo(o->tval) || o->tval == TV_BOW || tval_is_weapon(o->tval)) {
        try_ego();
        if (power) enchant_weapon_magic(o, level, power);
    } else if (tval_is_armour(o->tval)) {
        try_ego();
        if (power) enchant_armour_magic(o, level, power);
    } else if (o->tval == TV_LITE) {
        try_ego();
        enchant_other_magic(o);
    } else if (o->tval == TV_AMULET || o->tval == TV_RING) {
        // Half of the jewellery with no power turns bad. The rest goes on with 0, which the
        // jewellery routines treat as good, since they only test for below zero.
        if (power == 0 && rand_int(100) < 50) power = -1;
        enchant_jewellery_magic(o, level, power);
    } else {
        enchant_other_magic(o);
    }

    // Ego items return here, so the kind's own cost and curse flag do not mark them.
    if (ego_item_p(o)) {
        finish_ego_item(o);
        return;
    }

    const object_kind &k = k_info[o->k_idx];
    // These marks are added to any curse the enchanting already set, never cleared.
    if (k.cost <= 0) o->ident |= IDENT_BROKEN;
    if (k.flags3 & TR3_LIGHT_CURSE) o->ident |= IDENT_CURSED;
}

// Takes the object as const and only prints, so announcing it leaves the object unchanged.
// Artifacts are tested first, in the same order as apply_magic finishes them.
void mention_object(const object_type *o) {
    char name[80];
    object_desc_as_known(name, sizeof name, o, false, 3);
    const char *pattern = artifact_p(o) ? "伝説のアイテム (%s)" : ego_item_p(o) ? "名のあるアイテム (%s)" : "アイテム (%s)";
    msg_print(format_shared(pattern, name));
}
