// Character creation: sex, race, class, statistics, history, gold and starting kit.
#include "engine/birth.h"

#include "foundation/strings.h"
#include "player/player.h"

// Makes a fixed character without menus: the creation screens come later.
void create_character() {
    if (!op_ptr->full_name[0]) copy_bounded(op_ptr->full_name, "PLAYER", sizeof(op_ptr->full_name));
    player.lev = player.max_lev = 1;
    player.mhp = player.chp = 10;
    player.pspeed = 110;
    player.food = 5000;
    player.sc = 1;
    player.age = 20;
}
