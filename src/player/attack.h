// Hand-to-hand fighting: the player's blows against a monster.
#pragma once

// One round of melee against the monster in that grid.
void attack_monster(int y, int x);
