// Content check: object kinds, artifacts and ego items.
#include <cstring>
#include <string>

#include "check.h"
#include "data/names.h"
#include "data/records.h"
#include "object/artifact_limits.h"
#include "object/make.h"
#include "object/object_constants.h"

namespace {

// Tests object kinds, flavours, starting kits, artifacts and ego items against what the code
// expects of them, mostly by walking the tables from record 1. check_objects leads the way and
// stops at once without the kinds, since the other checks lean on them. Constants that code uses
// by number are expanded from shared lists into tables, so each can be looked up in the data. Each
// check counts its failures in a local broken and prints its summary only when that stays 0.
constexpr int MIN_KINDS = 300, MIN_ARTIFACTS = 100, MIN_EGOS = 110;
// Used for kinds and artifacts alike: at least one of each must reach this level.
constexpr int DEEP_LEVEL = 90;
// The last sub-type allowed: 49 passes and 50 fails.
constexpr int SCROLL_SVAL_MAX = 49;  // one generated title per sub-type
// At this cost the largest pile is 9 * 3639 + 8 = 32759, which fits a signed 16-bit number. One
// more gives 32768, just past the limit of 32767.
constexpr int GOLD_COST_MAX = 3639;  // a pile is at most 9 * cost + 8 coins, in 16 bits
constexpr int MUSHROOM_SVAL_END = SV_FOOD_MIN_ORDINARY;
// The low half of the first flag word: stats, stealth, search, infravision, tunnelling, speed,
// blows, shots and might, the flags a magnitude applies to.
constexpr uint32_t PVAL_FLAGS = 0xFFFF;

// This table and FAMILY_NAMES are expanded from the same list, so one index serves both;
// check_kinds relies on that to name a missing family.
constexpr int FAMILIES[] = {
#define FAMILY_VALUE(name, value) value,
    OBJECT_TVAL_LIST(FAMILY_VALUE)
#undef FAMILY_VALUE
};
constexpr const char *FAMILY_NAMES[] = {
#define FAMILY_NAME(name, value) #name,
    OBJECT_TVAL_LIST(FAMILY_NAME)
#undef FAMILY_NAME
};

// Every sub-type constant, which names exactly one kind.
constexpr struct {
    // The # in the macro turns the constant's own name into text, so a message can show the name
    // used in the code.
    int tval, sval;
    const char *name;
} SVAL_CONSTANTS[] = {
#define SVAL_ENTRY(tval, name, value) {tval, value, #name},
    OBJECT_SVAL_LIST(SVAL_ENTRY)
#undef SVAL_ENTRY
};

// Every ego item constant, which names one ego record.
constexpr struct {
    int index;
    const char *name;
} EGO_CONSTANTS[] = {
#define EGO_ENTRY(name, value) {value, #name},
    OBJECT_EGO_LIST(EGO_ENTRY)
#undef EGO_ENTRY
};

// Families whose unknown kinds take a random flavour, in the order flavours are dealt.
constexpr int FLAVOURED[] = {TV_RING, TV_AMULET, TV_STAFF, TV_WAND, TV_ROD, TV_FOOD, TV_POTION, TV_SCROLL};

// Kinds whose Japanese names the naming rules test, by family.
constexpr struct {
    // The texts are compared byte for byte with the names in the data, so renaming one of these
    // kinds means changing it here as well.
    int tval;
    const char *jp_name;
} SPECIAL_NAMES[] = {
    {TV_POTION, "水"}, {TV_POTION, "塩水"}, {TV_POTION, "酒"}, {TV_POTION, "毒"},
    {TV_POTION, "リンゴジュース"}, {TV_POTION, "霧ウリジュース"}, {TV_FOOD, "毒"},
};

// Sub-types the rules name; each must be a kind of its family.
constexpr struct {
    int tval, sval;
    const char *what;
} NAMED_KINDS[] = {
    {TV_LITE, SV_LITE_TORCH, "SV_LITE_TORCH"},
    {TV_LITE, SV_LITE_LANTERN, "SV_LITE_LANTERN"},
    {TV_RING, SV_RING_SPEED, "SV_RING_SPEED"},
    {TV_AMULET, SV_AMULET_THE_MAGI, "SV_AMULET_THE_MAGI"},
    {TV_AMULET, SV_AMULET_DEVOTION, "SV_AMULET_DEVOTION"},
    {TV_AMULET, SV_AMULET_WEAPONMASTERY, "SV_AMULET_WEAPONMASTERY"},
    {TV_AMULET, SV_AMULET_TRICKERY, "SV_AMULET_TRICKERY"},
    {TV_FLASK, SV_FLASK_OIL, "SV_FLASK_OIL"},
    {TV_SPIKE, SV_SPIKE_IRON, "SV_SPIKE_IRON"},
    {TV_BOW, SV_SLING, "SV_SLING"},
    {TV_BOW, SV_SHORT_BOW, "SV_SHORT_BOW"},
    {TV_BOW, SV_LONG_BOW, "SV_LONG_BOW"},
    {TV_BOW, SV_LIGHT_XBOW, "SV_LIGHT_XBOW"},
    {TV_BOW, SV_HEAVY_XBOW, "SV_HEAVY_XBOW"},
    {ART_MAUL_TVAL, ART_MAUL_SVAL, "the base kind of artifact 111"},
    {ART_CROWN_TVAL, ART_CROWN_SVAL, "the base kind of artifact 34"},
};

// Egos that spells make by number, with the brand each must carry and a family it must fit.
constexpr struct {
    // check_egos reads the ego record at this index directly. The family beside it is a sample:
    // the ego must fit sub-type 1 of it.
    int index;
    const char *brand;
    int tval;
} BRAND_EGOS[] = {
    {EGO_BRAND_FIRE, "BRAND_FIRE", TV_SWORD},  {EGO_BRAND_COLD, "BRAND_COLD", TV_SWORD},
    {EGO_BRAND_POIS, "BRAND_POIS", TV_SWORD},  {EGO_AMMO_VENOM, "BRAND_POIS", TV_ARROW},
    {EGO_FLAME, "BRAND_FIRE", TV_BOLT},        {EGO_FROST, "BRAND_COLD", TV_ARROW},
};

std::string kind_label(int k) {
    return "kind " + std::to_string(k) + " (" + std::to_string(k_info[k].tval) + "," +
           std::to_string(k_info[k].sval) + ")";
}

// True when any slot has a chance above 0; the depth of the slot plays no part.
bool kind_is_allocated(const object_kind &kind) {
    for (uint8_t chance : kind.chance) {
        if (chance) return true;
    }
    return false;
}

int deepest_allocation(const object_kind &kind) {
    // Stays -1 when no slot has a chance. That tells a kind never made at random from one made
    // only at depth 0.
    int deepest = -1;
    for (int slot = 0; slot < KIND_ALLOC_SLOTS; ++slot) {
        // A depth counts only if its slot has a chance. With chances 1 and 0 at depths 20 and 95
        // the answer is 20.
        if (kind.chance[slot] && kind.locale[slot] > deepest) deepest = kind.locale[slot];
    }
    return deepest;
}

// The limits of each range are included. A range of 5 to 10 takes sub-types 5 and 10 but not 4,
// and one matching slot is enough.
bool ego_fits(const ego_item_type &ego, int tval, int sval) {
    for (int t = 0; t < EGO_TVALS; ++t) {
        if (ego.tval[t] == tval && ego.min_sval[t] <= sval && sval <= ego.max_sval[t]) return true;
    }
    return false;
}

// Finds a kind without the message lookup_kind shows, so that a kit check can tell apart the two.
int find_kind(int tval, int sval) {
    // Returns the first match, and check_kinds uses that to spot repeats. Record 0 is left out so
    // that 0 can mean not found.
    for (int k = 1; k < limits->max_kinds; ++k) {
        if (k_info[k].tval == tval && k_info[k].sval == sval) return k;
    }
    return 0;
}

// Takes a plain function, so the callers' lambdas must capture nothing. It returns a record's name
// offset, where 0 is an unused slot; record 0 is not counted.
int count_named(int records, uint32_t info_name_of(int)) {
    int n = 0;
    for (int i = 1; i < records; ++i) {
        if (info_name_of(i)) ++n;
    }
    return n;
}

// Goes from the general to the particular: how many kinds and families there are, then each kind's
// own fields, then the sub-types, books and names that code refers to directly.
void check_kinds() {
    int kinds = count_named(limits->max_kinds, [](int k) { return k_info[k].name; });
    if (kinds < MIN_KINDS)
        content_fail("only " + std::to_string(kinds) + " object kinds, at least " + std::to_string(MIN_KINDS) +
                     " wanted");

    int town = 0, deep = 0, broken = 0;
    for (int f = 0; f < static_cast<int>(std::size(FAMILIES)); ++f) {
        bool found = false;
        for (int k = 1; k < limits->max_kinds && !found; ++k) found = k_info[k].name && k_info[k].tval == FAMILIES[f];
        // The comma ties the count to the message, so both belong to the if without braces. The
        // same form is used throughout these checks, and splitting it would count rules that hold.
        if (!found) content_fail(std::string("no object kind of family ") + FAMILY_NAMES[f]), ++broken;
    }
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        if (!kind.name) continue;
        for (int slot = 0; slot < KIND_ALLOC_SLOTS; ++slot) {
            // Counts slots rather than kinds, which is enough because only zero matters below.
            if (kind.chance[slot] && kind.locale[slot] == 0) ++town;
        }
        if (deepest_allocation(kind) >= DEEP_LEVEL) ++deep;
        // find_kind gives the first kind with these numbers. If kinds 40 and 90 share them, the
        // call for 90 returns 40 and only the later one is reported.
        if (find_kind(kind.tval, kind.sval) != k) {
            content_fail(kind_label(k) + " repeats the family and sub-type of an earlier kind"), ++broken;
        }
        if (kind.jp_name == kind.name) content_fail(kind_label(k) + " has no Japanese name"), ++broken;
        if (kind.tval == TV_ROD && kind.pval <= 0)
            content_fail(kind_label(k) + ": a rod needs a recharge time above 0"), ++broken;
        if (kind.tval == TV_SCROLL && kind.sval > SCROLL_SVAL_MAX)
            content_fail(kind_label(k) + ": scroll sub-types stop at " + std::to_string(SCROLL_SVAL_MAX)), ++broken;
        if (kind.tval == TV_GOLD && (kind.cost < 1 || kind.cost > GOLD_COST_MAX))
            content_fail(kind_label(k) + ": gold is worth 1 to " + std::to_string(GOLD_COST_MAX)), ++broken;
        // An allocated gold kind could be picked as an ordinary object by depth, so none of its
        // slots may have a chance.
        if (kind.tval == TV_GOLD && kind_is_allocated(kind))
            content_fail(kind_label(k) + ": gold is made by make_gold, not by depth"), ++broken;
        if (kind.tval == TV_BOW && kind.sval != SV_SLING && kind.sval != SV_SHORT_BOW && kind.sval != SV_LONG_BOW &&
            kind.sval != SV_LIGHT_XBOW && kind.sval != SV_HEAVY_XBOW)
            content_fail(kind_label(k) + ": a launcher sub-type that fires no ammunition"), ++broken;
        if (kind.tval == TV_LITE && (kind.sval == SV_LITE_TORCH || kind.sval == SV_LITE_LANTERN) && kind.pval <= 0)
            content_fail(kind_label(k) + ": a torch or lantern needs fuel"), ++broken;
        // Only the low two bits matter: sub-type 5 gives 1 and passes, while 4 and 8 give 0 and
        // fail.
        if (kind.tval == TV_CHEST && (kind.sval & 3) == 0)
            content_fail(kind_label(k) + ": a chest whose sub-type spills no items"), ++broken;
    }
    if (town == 0) content_fail("no object kind is made at depth 0 (the town)"), ++broken;
    if (deep == 0) content_fail("no object kind is made at depth 90 or below"), ++broken;

    for (const auto &named : NAMED_KINDS) {
        if (!find_kind(named.tval, named.sval)) content_fail(std::string("no kind for ") + named.what), ++broken;
    }
    // Together with the next loop this makes the match complete: each constant must have a kind
    // here, and each named kind must have a constant there. Adding a kind therefore means changing
    // both the data and the header.
    for (const auto &constant : SVAL_CONSTANTS) {
        if (!find_kind(constant.tval, constant.sval))
            content_fail(std::string(constant.name) + " names no object kind"), ++broken;
    }
    for (int k = 1; k < limits->max_kinds; ++k) {
        bool named = false;
        for (const auto &constant : SVAL_CONSTANTS) {
            named = named || (constant.tval == k_info[k].tval && constant.sval == k_info[k].sval);
        }
        if (k_info[k].name && !named)
            content_fail(kind_label(k) + " has no SV_ constant in object_constants.h"), ++broken;
    }
    // Sub-types must run without a gap from 1 to SV_GOLD_MAX, both included.
    for (int sval = 1; sval <= SV_GOLD_MAX; ++sval) {
        if (!find_kind(TV_GOLD, sval)) content_fail("no gold kind of sub-type " + std::to_string(sval)), ++broken;
    }
    for (int tval : {TV_MAGIC_BOOK, TV_PRAYER_BOOK}) {
        int town_books = 0, deep_books = 0;
        for (int k = 1; k < limits->max_kinds; ++k) {
            if (!k_info[k].name || k_info[k].tval != tval) continue;
            if (k_info[k].sval < SV_BOOK_MIN_GOOD) ++town_books;
            else ++deep_books;
        }
        // Three town books and one deep book are enough, but four deep books with none in town are
        // not.
        if (town_books < 1 || town_books + deep_books < 4)
            content_fail("books of family " + std::to_string(tval) + ": at least four wanted, starting in town"),
                ++broken;
        if (deep_books < 1)
            content_fail("books of family " + std::to_string(tval) + ": none from SV_BOOK_MIN_GOOD up"), ++broken;
    }
    for (const auto &special : SPECIAL_NAMES) {
        bool found = false;
        for (int k = 1; k < limits->max_kinds && !found; ++k) {
            const object_kind &kind = k_info[k];
            // Food counts only below the end of the mushrooms, so an ordinary food with the right
            // name does not satisfy the rule. Potions have no such limit.
            bool mushroom_or_potion = special.tval == TV_POTION || kind.sval < MUSHROOM_SVAL_END;
            found = kind.name && kind.tval == special.tval && mushroom_or_potion &&
                    std::strcmp(k_name + kind.jp_name, special.jp_name) == 0;
        }
        if (!found)
            content_fail("no kind of family " + std::to_string(special.tval) +
                         " with the Japanese name the naming rules test (" + special.jp_name + ")"),
                ++broken;
    }
    if (!broken)
        content_pass(std::to_string(kinds) + " object kinds: every family, fixed sub-types, rods, scrolls, gold, "
                     "books, town and deep kinds, one SV_ constant each");
}

void check_flavours() {
    if (!content_loaded(INFO_FLAVOR)) return;
    int broken = 0;
    for (int tval : FLAVOURED) {
        // Within a family, needed counts the kinds that must draw a random flavour and free counts
        // the flavours open to them.
        int needed = 0, fixed = 0, free = 0;
        for (int k = 1; k < limits->max_kinds; ++k) {
            const object_kind &kind = k_info[k];
            if (!kind.name || kind.tval != tval) continue;
            // Ordinary food takes no flavour and must not add to the demand.
            if (tval == TV_FOOD && kind.sval >= MUSHROOM_SVAL_END) continue;
            bool has_fixed = false;
            for (int f = 1; f < limits->max_flavors; ++f) {
                // A flavour tied to this very sub-type serves the kind, which then needs none from
                // the free ones.
                if (flavor_info[f].tval == tval && flavor_info[f].sval == kind.sval) has_fixed = true;
            }
            if (has_fixed) ++fixed;
            else ++needed;
        }
        for (int f = 1; f < limits->max_flavors; ++f) {
            // Sub-type 255 marks a flavour that any kind of the family may take. Thirty wands with
            // four fixed flavours need 26 of these, so 25 would fail.
            if (flavor_info[f].name && flavor_info[f].tval == tval && flavor_info[f].sval == 255) ++free;
        }
        if (free < needed)
            content_fail("family " + std::to_string(tval) + " needs " + std::to_string(needed) +
                         " free flavours, flavor.txt has " + std::to_string(free)),
                ++broken;
    }
    if (!broken) content_pass("flavours enough for every flavoured family");
}

void check_artifacts() {
    int artifacts = count_named(limits->max_artifacts, [](int a) { return a_info[a].name; });
    int broken = 0, deep = 0;
    if (artifacts < MIN_ARTIFACTS)
        content_fail("only " + std::to_string(artifacts) + " artifacts, at least " + std::to_string(MIN_ARTIFACTS) +
                     " wanted"),
            ++broken;
    for (int a = 1; a < limits->max_artifacts; ++a) {
        const artifact_type &art = a_info[a];
        std::string label = "artifact " + std::to_string(a);
        if (!art.name) {
            // Below ART_MIN_NORMAL an empty slot is a fault; from there on gaps are allowed and
            // simply passed over.
            if (a < ART_MIN_NORMAL) content_fail(label + " is missing: 1 to 15 are all wanted"), ++broken;
            continue;
        }
        if (art.level >= DEEP_LEVEL) ++deep;
        // The rules for a single artifact live in artifact_broken_rules, which gives one text for
        // each rule broken. Each becomes a message of its own, so one artifact may add several to
        // the count.
        for (const std::string &rule : artifact_broken_rules(a)) content_fail(label + " " + rule), ++broken;
    }
    if (a_info[ART_MAUL_OF_LIGHTLESS_TIDES].tval != ART_MAUL_TVAL ||
        a_info[ART_MAUL_OF_LIGHTLESS_TIDES].sval != ART_MAUL_SVAL)
        content_fail("artifact 111 must stand on the hafted kind of sub-type 50"), ++broken;
    if (a_info[ART_CROWN_OF_DROWNED_BELLS].tval != ART_CROWN_TVAL ||
        a_info[ART_CROWN_OF_DROWNED_BELLS].sval != ART_CROWN_SVAL)
        content_fail("artifact 34 must stand on the crown kind of sub-type 50"), ++broken;
    if (deep == 0) content_fail("no artifact of level 90 or deeper"), ++broken;
    if (!broken) content_pass(std::to_string(artifacts) + " artifacts: special kinds, base kinds, the chosen drops");
}

void check_egos() {
    int egos = count_named(limits->max_egos, [](int e) { return e_info[e].name; });
    int broken = 0;
    if (egos < MIN_EGOS)
        content_fail("only " + std::to_string(egos) + " ego items, at least " + std::to_string(MIN_EGOS) + " wanted"),
            ++broken;
    for (int e = 1; e < limits->max_egos; ++e) {
        const ego_item_type &ego = e_info[e];
        if (!ego.name) continue;
        std::string label = "ego item " + std::to_string(e);
        if (ego.jp_name == ego.name) content_fail(label + " has no Japanese name"), ++broken;
        // Only an ego that can be made by chance needs a category. Rarity 0 excuses the ruined
        // egos that code applies by number.
        if (ego.rarity && ego.tval[0] == 0) content_fail(label + " fits no item category"), ++broken;
        // Both sides become true or false and must agree. A speed flag with a cap of 0 fails, and
        // so does a cap of 3 with no flag in the low half; having both or neither passes.
        if (((ego.flags1 & PVAL_FLAGS) != 0) != (ego.max_pval != 0))
            content_fail(label + ": a magnitude cap needs a flag it applies to, and such a flag a cap"), ++broken;
        if (ego.xtra > 3) content_fail(label + " has an unknown extra power kind"), ++broken;
    }
    for (const auto &constant : EGO_CONSTANTS) {
        // The bound is tested first, so a constant past the end of the table is reported instead
        // of being read.
        if (constant.index >= limits->max_egos || !e_info[constant.index].name)
            content_fail(std::string(constant.name) + " names no ego item"), ++broken;
    }
    const uint32_t curse = flag_bit(tr3_names, "LIGHT_CURSE");
    for (const auto &brand : BRAND_EGOS) {
        const ego_item_type &ego = e_info[brand.index];
        std::string label = "ego item " + std::to_string(brand.index);
        // All four conditions share one message: the record exists, carries its brand, fits
        // sub-type 1 of the sample family and has no light curse.
        if (!ego.name || !(ego.flags1 & flag_bit(tr1_names, brand.brand)) || !ego_fits(ego, brand.tval, 1) ||
            (ego.flags3 & curse))
            content_fail(label + " must be an uncursed " + brand.brand + " ego fitting family " +
                         std::to_string(brand.tval)),
                ++broken;
    }
    for (int ruin : {EGO_SHATTERED, EGO_BLASTED}) {
        const ego_item_type &ego = e_info[ruin];
        // Cost and rarity are both required to be 0; rarity 0 is what keeps the ego out of the
        // chance draw.
        if (!ego.name || ego.cost != 0 || ego.rarity != 0)
            content_fail("ego item " + std::to_string(ruin) + " must exist, be worth 0 and never be made by chance"),
                ++broken;
    }
    if (!broken) content_pass(std::to_string(egos) + " ego items: categories, caps, the fixed brand and ruin numbers");
}

void check_starting_kits() {
    if (!content_loaded(INFO_PLAYER_CLASS)) return;
    int broken = 0;
    // Classes are numbered from 0, unlike the kinds, artifacts and egos above, so the first record
    // is checked too.
    for (int c = 0; c < limits->max_classes; ++c) {
        if (!pc_info[c].name) continue;
        for (const start_item &item : pc_info[c].start_items) {
            // A family of 0 is an empty slot in the kit. lookup_kind is used here instead of
            // find_kind so that the kit goes through the game's own lookup, which prints its own
            // message when it finds nothing.
            if (item.tval && !lookup_kind(item.tval, item.sval))
                content_fail("class " + std::to_string(c) + " starts with (" + std::to_string(item.tval) + "," +
                             std::to_string(item.sval) + "), which is no object kind"),
                    ++broken;
        }
    }
    if (!broken) content_pass("every class's starting kit is found by lookup_kind");
}

}  // namespace

void check_objects() {
    // Without the object kinds all the checks below would report faults that only reflect the
    // absent table.
    if (!content_loaded(INFO_OBJECT)) return;
    check_kinds();
    check_flavours();
    check_starting_kits();
    if (content_loaded(INFO_ARTIFACT)) check_artifacts();
    if (content_loaded(INFO_EGO_ITEM)) check_egos();
}
