// Disenchantment: worn equipment losing its bonuses.
#include "effects/disenchant.h"

// Harms no equipment yet.
bool apply_disenchant(int mode) { return false; }
