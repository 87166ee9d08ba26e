// Damage by the four elements, softened by immunity and resistance, with the harm they do to worn armour
// and to the pack.
#include "effects/element_damage.h"

#include <array>

#include "effects/elements.h"
#include "foundation/random.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/player.h"
#include "player/timed.h"
#include "term/message.h"

namespace {

struct player_defence {
    bool player_type::*immune;
    bool player_type::*resist;
    int16_t player_type::*oppose;
};

// The rows stand in the order of the element enum, because element_damage indexes this table with
// the element itself.
constexpr std::array<player_defence, ELEMENT_COUNT> defences = {{
    {&player_type::immune_acid, &player_type::resist_acid, &player_type::oppose_acid},
    {&player_type::immune_elec, &player_type::resist_elec, &player_type::oppose_elec},
    {&player_type::immune_fire, &player_type::resist_fire, &player_type::oppose_fire},
    {&player_type::immune_cold, &player_type::resist_cold, &player_type::oppose_cold},
}};

// The pack items an element may destroy: its families, unless protected.
template <int E>
bool destroyable(const object_type *o) {
    return object_hurt_by(E, o) && !object_ignores(E, o);
}

// damage_inventory hands its test nothing but the object, so the template makes a separate
// function for each element. The order must match the enum here too.
constexpr std::array<bool (*)(const object_type *), ELEMENT_COUNT> pack_tests = {
    destroyable<ELEMENT_ACID>, destroyable<ELEMENT_ELEC>, destroyable<ELEMENT_FIRE>, destroyable<ELEMENT_COLD>};

void element_damage(int element, int damage, const char *killer) {
    const player_defence &d = defences[element];
    if (player.*d.immune || damage <= 0) return;
    // The pack's risk is set by the damage before any reduction: 60 points cut to 20 by resistance
    // still give the items a 3 in 100 chance each.
    int perc = damage < 30 ? 1 : damage < 60 ? 2 : 3;
    // Rounding up keeps a positive hit at 1 or more. Lasting and temporary resistance multiply: 90
    // becomes 30, then 10.
    if (player.*d.resist) damage = (damage + 2) / 3;
    if (player.*d.oppose) damage = (damage + 2) / 3;
    // The element is tested first, so other elements never touch the armour. Armour that ignores
    // acid also makes damage_armour return true, and so halves the hit as well.
    if (element == ELEMENT_ACID && damage_armour()) damage = (damage + 1) / 2;
    take_hit(damage, killer);
    damage_inventory(pack_tests[element], perc);
}

}  // namespace

void acid_dam(int damage, const char *killer) { element_damage(ELEMENT_ACID, damage, killer); }
void elec_dam(int damage, const char *killer) { element_damage(ELEMENT_ELEC, damage, killer); }
void fire_dam(int damage, const char *killer) { element_damage(ELEMENT_FIRE, damage, killer); }
void cold_dam(int damage, const char *killer) { element_damage(ELEMENT_COLD, damage, killer); }

int damage_inventory(bool (*test)(const object_type *o), int perc) {
    int total = 0;
    for (int slot = 0; slot < PACK_SIZE; ++slot) {
        object_type &o = pack_items[slot];
        if (!o.k_idx || artifact_p(&o) || !test(&o)) continue;
        // Counted in ten-thousandths so that the quarter for rods stays a whole number: perc 3
        // gives 300, and 75 for a rod.
        int chance = perc * 100;
        if (o.tval == TV_ROD) chance /= 4;
        int lost = 0;
        // Each item of a stack rolls for itself, so a stack can be lost in part.
        for (int i = 0; i < o.number; ++i)
            if (rand_int(10000) < chance) ++lost;
        if (!lost) continue;
        char name[160];
        object_desc(name, sizeof(name), &o, false, 3);
        const char *amount = o.number == 1 ? "" : lost == o.number ? "全て" : lost == 1 ? "一つ" : "いくつか";
        message_fmt(MSG_DESTROY, 0, "%s(%c)が%s破壊された！", name, index_to_label(slot), amount);
        // Worked out before use_up_item, which lowers the number and may let another item move
        // into the slot that o refers to.
        bool all = lost == o.number;
        // Done while o.number still includes the lost items.
        reduce_device_charges(&o, lost);
        use_up_item(slot, lost, false);
        total += lost;
        if (all) --slot;  // the items below moved up into this slot
    }
    return total;
}

bool damage_armour() {
    static constexpr int slots[] = {SLOT_BODY, SLOT_SHIELD, SLOT_CLOAK, SLOT_HANDS, SLOT_HEAD, SLOT_FEET};
    object_type &o = pack_items[slots[rand_int(static_cast<int>(std::size(slots)))]];
    // The base armour and its bonus count together, so acid can push the bonus below zero, but no
    // further once the sum is 0: base 4 stops at -4. An empty or worn-out slot returns false, and
    // the acid then strikes in full.
    if (!o.k_idx || o.ac + o.to_a <= 0) return false;
    char name[160];
    object_desc(name, sizeof(name), &o, false, 0);
    if (object_ignores(ELEMENT_ACID, &o)) {
        msg_print_fmt("しかし%sには効果がなかった！", name);
        return true;
    }
    msg_print_fmt("%sがダメージを受けた！", name);
    o.to_a--;
    player.update |= PU_BONUS;
    player.window |= PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
    return true;
}
