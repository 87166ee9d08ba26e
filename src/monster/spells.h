// Monster spells and breaths: whether a monster spends its turn casting.
#pragma once

// True when the monster used its turn on a spell, a failed one included.
bool make_attack_spell(int m_idx);
