// The character: the player record, the player's settings record and the request words.
#include "player/player.h"

#include "data/records.h"

player_type player;
static player_other player_settings;
player_other *op_ptr = &player_settings;
bool gaining_level;

static player_race no_race;
static player_class no_class;
player_race *rp_ptr = &no_race;
player_class *cp_ptr = &no_class;
player_magic *mp_ptr = &no_class.spells;
