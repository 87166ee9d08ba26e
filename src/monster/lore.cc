// What the player knows of each monster race.
#include "monster/lore.h"

monster_lore *lore_list;
