// The live monsters of the level: the monster record, the level's monster list and what the player sees of it.
#pragma once

#include <cstddef>
#include <cstdint>

struct monster_type {
    int16_t r_idx;  // race in mr_info; 0 marks a free slot
    uint8_t fy, fx;
    int16_t hp, maxhp;
    int16_t csleep;  // 0 = awake
    uint8_t mspeed;  // 110 = normal
    uint8_t energy;
    uint8_t stunned, confused, monfear;  // turns left of each
    uint8_t cdis;    // distance from the player, at most 255
    uint8_t mflag;   // MFLAG_*
    bool ml;         // visible to the player
    int16_t hold_o_idx;  // first object of its hoard in o_list, 0 none
    uint32_t sm_flags;   // SM_*: the player's defences it has met
};

constexpr uint8_t MFLAG_VIEW = 0x01;  // seen by eye, not only sensed
constexpr uint8_t MFLAG_NICE = 0x20;  // casts no spells yet
constexpr uint8_t MFLAG_SHOW = 0x40;  // detected during this player turn
constexpr uint8_t MFLAG_MARK = 0x80;  // detected: counts as visible

// What a monster has learned of the player's defences; the values are also the scripts'.
enum : uint32_t {
    SM_OPP_ACID = 0x1,
    SM_OPP_ELEC = 0x2,
    SM_OPP_FIRE = 0x4,
    SM_OPP_COLD = 0x8,
    SM_OPP_POIS = 0x10,
    SM_IMM_XXX5 = 0x100,
    SM_IMM_XXX6 = 0x200,
    SM_IMM_FREE = 0x400,
    SM_IMM_MANA = 0x800,
    SM_IMM_ACID = 0x1000,
    SM_IMM_ELEC = 0x2000,
    SM_IMM_FIRE = 0x4000,
    SM_IMM_COLD = 0x8000,
    SM_RES_ACID = 0x10000,
    SM_RES_ELEC = 0x20000,
    SM_RES_FIRE = 0x40000,
    SM_RES_COLD = 0x80000,
    SM_RES_POIS = 0x100000,
    SM_RES_FEAR = 0x200000,
    SM_RES_LITE = 0x400000,
    SM_RES_DARK = 0x800000,
    SM_RES_BLIND = 0x1000000,
    SM_RES_CONFU = 0x2000000,
    SM_RES_SOUND = 0x4000000,
    SM_RES_SHARD = 0x8000000,
    SM_RES_NEXUS = 0x10000000,
    SM_RES_NETHR = 0x20000000,
    SM_RES_CHAOS = 0x40000000,
    SM_RES_DISEN = 0x80000000,
};

extern monster_type *mon_list;  // slot 0 is never used
extern int16_t mon_max;         // one past the highest slot handed out since the last wipe
extern int16_t mon_cnt;         // live monsters
extern int16_t breeder_count;   // live monsters whose race multiplies

// Recomputes what the player sees or senses of the monster; with full, its distance first.
void update_mon(int m_idx, bool full);
// update_mon for every live monster.
void update_monsters(bool full);
// Exchanges the occupants of two grids, monsters or the player.
void monster_swap(int y1, int x1, int y2, int x2);

// Mode bits of monster_desc.
enum : int {
    MDESC_OBJE = 0x01,     // objective
    MDESC_POSS = 0x02,     // possessive
    MDESC_IND1 = 0x04,     // indefinite when hidden
    MDESC_IND2 = 0x08,     // indefinite when visible
    MDESC_PRO1 = 0x10,     // a pronoun when hidden
    MDESC_PRO2 = 0x20,     // a pronoun even when visible
    MDESC_HIDE = 0x40,     // treated as hidden
    MDESC_SHOW = 0x80,     // treated as visible
    MDESC_REFLEXIVE = MDESC_OBJE | MDESC_POSS,
};

// Names a monster for a message, as the player may know it.
void monster_desc(char *buffer, size_t size, const monster_type *m, int mode);
// The message of a monster hurt by damage, judged by what it has left.
void message_pain(int m_idx, int damage);
