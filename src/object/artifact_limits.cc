// The bounds and rules every artifact keeps, shared by the content check and the random generator.
#include "object/artifact_limits.h"

#include "data/names.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "object/object_flags.h"

namespace {

// Checks one artifact record against the bounds table and the rules that tie it to its object
// kind, flags and activation. artifact_broken_rules returns a phrase for each rule broken, and an
// empty list for a record that keeps them all or has no name. A kind counts as made by depth when
// one of its chances is not 0.
bool kind_is_allocated(const object_kind &kind) {
    for (uint8_t chance : kind.chance) {
        if (chance) return true;
    }
    return false;
}

}  // namespace

// These two are exempt from the rarity rule and from needing a kind that is made by depth.
bool artifact_is_chosen(int a) { return a == ART_CROWN_OF_DROWNED_BELLS || a == ART_MAUL_OF_LIGHTLESS_TIDES; }

std::vector<std::string> artifact_broken_rules(int a) {
    std::vector<std::string> broken;
    const artifact_type &art = a_info[a];
    if (!art.name) return broken;
    for (const artifact_bound &b : artifact_bounds) {
        int v = b.get(art);
        if (v < b.min || v > b.max)
            broken.push_back("has " + std::string(b.field) + " " + std::to_string(v) + ", outside " +
                             std::to_string(b.min) + " to " + std::to_string(b.max));
    }
    int k = kind_for(art.tval, art.sval);
    if (!k) {
        broken.push_back("stands on no object kind");
        // Stops here because the later rules read k_info[k], which needs a real kind.
        return broken;
    }
    bool chosen = artifact_is_chosen(a);
    if (art.rarity == 0 && !chosen) broken.push_back("has rarity 0 and is never made");
    if (a < ART_MIN_NORMAL && kind_is_allocated(k_info[k]))
        broken.push_back("should stand on a kind of its own, but its kind is made by depth");
    if (a >= ART_MIN_NORMAL && !chosen && !kind_is_allocated(k_info[k]))
        broken.push_back("stands on a kind that is never made, so it is never found");
    if (art.jp_name == art.name) broken.push_back("has no Japanese name");
    // Both directions are checked: a pval of 3 needs a flag from the mask, and such a flag needs a
    // pval other than 0.
    if (((art.flags1 & TR1_PVAL_MASK) != 0) != (art.pval != 0))
        broken.push_back("has a magnitude without a flag it applies to, or such a flag without a magnitude");
    if (art.flags3 & TR3_ACTIVATE) {
        if (art.time == 0 && art.randtime == 0) broken.push_back("activates with no recharge time");
        if (art.activation >= ACT_MAX) broken.push_back("has an activation that does not exist");
    }
    return broken;
}
