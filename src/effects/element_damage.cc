// Damage by the four elements, softened by immunity and resistance.
#include "effects/element_damage.h"

#include "player/player.h"
#include "player/timed.h"

namespace {

// Neither armour nor the pack is harmed yet: that comes with the projection effects.
void element_damage(int damage, const char *killer, bool immune, bool resist, bool oppose) {
    if (immune || damage <= 0) return;
    if (resist) damage = (damage + 2) / 3;
    if (oppose) damage = (damage + 2) / 3;
    take_hit(damage, killer);
}

}  // namespace

void acid_dam(int damage, const char *killer) {
    element_damage(damage, killer, player.immune_acid, player.resist_acid, player.oppose_acid);
}

void elec_dam(int damage, const char *killer) {
    element_damage(damage, killer, player.immune_elec, player.resist_elec, player.oppose_elec);
}

void fire_dam(int damage, const char *killer) {
    element_damage(damage, killer, player.immune_fire, player.resist_fire, player.oppose_fire);
}

void cold_dam(int damage, const char *killer) {
    element_damage(damage, killer, player.immune_cold, player.resist_cold, player.oppose_cold);
}
