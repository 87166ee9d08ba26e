// The monster turn: every monster with enough energy acts.
#include "monster/turn.h"

#include "monster/monster.h"
#include "player/player.h"

void process_monsters(int min_energy) {
    for (int i = mon_max - 1; i >= 1; --i) {
        if (player.leaving) return;
        monster_type &m = mon_list[i];
        if (!m.r_idx || m.energy < min_energy) continue;
        m.energy = static_cast<uint8_t>(m.energy - 100);
        monster_turn(i);  // who may act at all comes with the monster's senses
    }
}

// The monster spends its turn standing still: waking, moving and fighting come later.
void monster_turn(int m_idx) {}
