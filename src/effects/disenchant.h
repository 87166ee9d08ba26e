// Disenchantment: worn equipment losing its bonuses.
#pragma once

// True when something was noticed; the mode is not used.
bool apply_disenchant(int mode);
