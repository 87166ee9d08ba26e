// Monster spells and breaths: whether a monster spends its turn casting, which spell it picks against what
// it knows of the player, and what each spell does.
#pragma once

#include <cstdint>

#include "monster/race_flags.h"

// Spell numbers: bit i of the innate word is 96 + i, of the two spell words 128 + i and 160 + i.
constexpr int SPELL_RF4_FIRST = 96;
constexpr int SPELL_RF5_FIRST = 128;
constexpr int SPELL_RF6_FIRST = 160;

// The unused bits of the innate word: a spell there does nothing.
inline constexpr uint32_t RF4_UNUSED = flag_bit(rf4_names, "XXX2X4") | flag_bit(rf4_names, "XXX3X4") |
                                       flag_bit(rf4_names, "XXX4X4") | flag_bit(rf4_names, "XXX5X4") |
                                       flag_bit(rf4_names, "XXX6X4") | flag_bit(rf4_names, "XXX7X4");

// True when the monster used its turn on a spell, a failed one included.
bool make_attack_spell(int m_idx);
// Drops from the three words the spells the monster knows or suspects will not work on the player.
void remove_useless_spells(int m_idx, uint32_t *f4, uint32_t *f5, uint32_t *f6);
// The spell the monster casts out of the three words, or 0 for none.
int choose_monster_spell(int m_idx, uint32_t f4, uint32_t f5, uint32_t f6);
// Some grid within distance 2 of (y, x), in sight of it, is free for a summoned monster.
bool summon_space_near(int y, int x);
// Carries out the spell; the names are those of make_attack_spell. False only for a number no word holds.
bool cast_monster_spell(int m_idx, int spell, bool seen, bool blind);
