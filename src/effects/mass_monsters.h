// Spells over the level's monsters at once: waking and hasting them, banishing them, probing them.
#pragma once

// Wakes the monsters near the player and hastes those in view, all but monster who (0 for none).
void aggravate_monsters(int who);
// Removes every monster of a symbol the player names, uniques excepted; each costs hit points. False
// only when the question was left.
bool banishment();
// Removes every monster but the uniques within 20 grids, each for a few hit points; true when any went.
bool mass_banishment();
// Tells the hit points of every monster in view and teaches its lore; true when any was probed.
bool probing();
