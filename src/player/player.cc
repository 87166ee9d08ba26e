// The character: the player record and the request words.
#include "player/player.h"

#include "data/records.h"

player_type player;
bool gaining_level;

static player_race no_race;
static player_class no_class;
player_race *rp_ptr = &no_race;
player_class *cp_ptr = &no_class;
player_magic *mp_ptr = &no_class.spells;
