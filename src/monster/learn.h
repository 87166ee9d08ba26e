// What a monster learns of the player's defences when it meets them.
#pragma once

#include <cstdint>

// The defences a monster may meet.
enum : int {
    LEARN_FREE = 14,
    LEARN_MANA = 15,
    LEARN_RES_ACID = 16,
    LEARN_RES_ELEC = 17,
    LEARN_RES_FIRE = 18,
    LEARN_RES_COLD = 19,
    LEARN_RES_POIS = 20,
    LEARN_RES_FEAR = 21,
    LEARN_RES_LITE = 22,
    LEARN_RES_DARK = 23,
    LEARN_RES_BLIND = 24,
    LEARN_RES_CONFU = 25,
    LEARN_RES_SOUND = 26,
    LEARN_RES_SHARD = 27,
    LEARN_RES_NEXUS = 28,
    LEARN_RES_NETHR = 29,
    LEARN_RES_CHAOS = 30,
    LEARN_RES_DISEN = 31,
};

// Notes in the monster's sm_flags which of the defences of the kind the player has now.
void update_smart_learn(int m_idx, int what);
// Every SM_ bit that is true of the player now.
uint32_t player_smart_flags();
