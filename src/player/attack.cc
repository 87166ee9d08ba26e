// Hand-to-hand fighting: the player's blows against a monster.
#include "player/attack.h"

#include "dungeon/disturb.h"

// Lands no blows yet: it only stops what the player was doing; the round itself comes with melee.
void attack_monster(int y, int x) { disturb_player(false); }
