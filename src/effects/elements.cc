// The four elements that harm belongings: the item families each one destroys, the flag that keeps an
// item safe from it, and the player's defences against it.
#include "effects/elements.h"

#include <algorithm>
#include <array>
#include <span>

#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"

namespace {

// These arrays need to last as long as the program, because the spans in element_rows point into
// them and copy nothing. An item type may stand in several lists; a chest is harmed by both acid
// and fire.
constexpr uint8_t acid_families[] = {
    TV_SKELETON, TV_BOTTLE, TV_JUNK,   TV_CHEST, TV_ARROW,  TV_BOLT,      TV_BOW,
    TV_HAFTED,   TV_POLEARM, TV_SWORD, TV_BOOTS, TV_GLOVES, TV_HELM,      TV_CROWN,
    TV_SHIELD,   TV_CLOAK,  TV_SOFT_ARMOR, TV_HARD_ARMOR, TV_DRAG_ARMOR, TV_STAFF, TV_SCROLL,
};
constexpr uint8_t elec_families[] = {TV_RING, TV_WAND, TV_ROD};
constexpr uint8_t fire_families[] = {
    TV_CHEST, TV_ARROW,      TV_BOW,  TV_HAFTED, TV_POLEARM, TV_BOOTS,      TV_GLOVES,
    TV_CLOAK, TV_SOFT_ARMOR, TV_LITE, TV_STAFF,  TV_SCROLL,  TV_MAGIC_BOOK, TV_PRAYER_BOOK,
};
constexpr uint8_t cold_families[] = {TV_BOTTLE, TV_POTION, TV_FLASK};

struct element_row {
    std::span<const uint8_t> families;
    uint32_t ignore;  // TR3_IGNORE_*
};

// Indexed by the element enum, so a new element needs its row in the same position here.
constexpr std::array<element_row, ELEMENT_COUNT> element_rows = {{
    {acid_families, TR3_IGNORE_ACID},
    {elec_families, TR3_IGNORE_ELEC},
    {fire_families, TR3_IGNORE_FIRE},
    {cold_families, TR3_IGNORE_COLD},
}};

}  // namespace

// Looks at the item type alone. A caller that wants to know whether an item can really be lost
// must also ask object_ignores, as destroyable does. The element must be 0 to 3, as the index is
// not checked.
bool object_hurt_by(int element, const object_type *o) {
    const auto &f = element_rows[element].families;
    return std::find(f.begin(), f.end(), o->tval) != f.end();
}

// All three flag words are fetched, but the ignore flags are in the third.
bool object_ignores(int element, const object_type *o) {
    uint32_t f1, f2, f3;
    object_flags_all(o, &f1, &f2, &f3);
    return (f3 & element_rows[element].ignore) != 0;
}

// These four fix the element, which gives them the one-argument shape that an item filter or
// damage_inventory takes.
bool object_hurt_by_acid(const object_type *o) { return object_hurt_by(ELEMENT_ACID, o); }
bool object_hurt_by_elec(const object_type *o) { return object_hurt_by(ELEMENT_ELEC, o); }
bool object_hurt_by_fire(const object_type *o) { return object_hurt_by(ELEMENT_FIRE, o); }
bool object_hurt_by_cold(const object_type *o) { return object_hurt_by(ELEMENT_COLD, o); }
