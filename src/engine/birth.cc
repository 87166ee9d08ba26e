// Character creation: sex, race, class, statistics, history, gold and starting kit.
#include "engine/birth.h"

#include "data/records.h"
#include "foundation/strings.h"
#include "player/player.h"

// Makes a fixed character without menus: the creation screens come later.
void create_character() {
    if (!op_ptr->full_name[0]) copy_bounded(op_ptr->full_name, "PLAYER", sizeof(op_ptr->full_name));
    if (pr_info) rp_ptr = &pr_info[0];
    if (pc_info) {
        cp_ptr = &pc_info[0];
        mp_ptr = &pc_info[0].spells;
    }
    for (int i = 0; i < A_MAX; ++i) player.stat_cur[i] = player.stat_max[i] = 10;
    player.player_hp[0] = 10;
    player.lev = player.max_lev = 1;
    player.mhp = player.chp = 10;
    player.pspeed = 110;
    player.food = 5000;
    player.sc = 1;
    player.age = 20;
}
