// Making artifacts: those that are kinds of their own, and those made from an object of their kind.
#include "data/game_state.h"
#include "data/records.h"
#include "foundation/random.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/options.h"

namespace {

// Tries to make an artifact, either from nothing, as a kind of its own, or by naming a single
// object already made. Both makers walk their part of a_info in index order, skip artifacts that
// already exist and stop at the first that passes its rolls, so lower indices get the earlier
// chance.
bool artifacts_allowed() { return !op_ptr->opt[OPT_adult_no_artifacts] && player.depth > 0; }

// The depth and rarity tests every artifact passes before it is made.
bool artifact_chance(const artifact_type &a) {
    // An artifact of level 10 at depth 6 passes this test 1 time in 8; the rarity roll comes on
    // top.
    if (a.level > player.depth && rand_int(2 * (a.level - player.depth)) != 0) return false;
    return rand_int(a.rarity) == 0;
}

}  // namespace

bool make_special_artifact(object_type *o) {
    if (!artifacts_allowed()) return false;
    for (int i = 0; i < ART_MIN_NORMAL && i < limits->max_artifacts; ++i) {
        const artifact_type &a = a_info[i];
        if (!a.name || a.cur_num) continue;
        if (!artifact_chance(a)) continue;
        int k_idx = lookup_kind(a.tval, a.sval);
        if (!k_idx) continue;
        int kind_level = k_info[k_idx].level;
        if (kind_level > object_alloc_level && rand_int(5 * (kind_level - object_alloc_level)) != 0) continue;
        // Prepares the object before naming it; until here o is untouched, so a failed search
        // leaves it as it was.
        object_prep(o, k_idx);
        o->name1 = static_cast<uint8_t>(i);
        return true;
    }
    return false;
}

bool make_normal_artifact(object_type *o) {
    if (!artifacts_allowed() || o->number != 1) return false;
    for (int i = ART_MIN_NORMAL; i < limits->max_artifacts; ++i) {
        const artifact_type &a = a_info[i];
        if (!a.name || a.cur_num) continue;
        if (a.tval != o->tval || a.sval != o->sval) continue;
        if (!artifact_chance(a)) continue;
        o->name1 = static_cast<uint8_t>(i);
        return true;
    }
    return false;
}
