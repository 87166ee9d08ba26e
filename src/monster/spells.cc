// Monster spells and breaths: whether a monster spends its turn casting.
#include "monster/spells.h"

// Casts nothing yet: every monster walks or fights instead.
bool make_attack_spell(int m_idx) { return false; }
