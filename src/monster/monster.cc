// The live monsters of the level: the monster record and the level's monster list.
#include "monster/monster.h"

#include "data/records.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "ui/options.h"

monster_type *mon_list;
int16_t mon_max = 1;

void monster_desc(char *buffer, size_t size, const monster_type *m, int mode) {
    const monster_race &race = mr_info[m->r_idx];
    copy_bounded(buffer, mr_name + (op_ptr->opt[OPT_english_monster] ? race.name : race.jp_name), size);
}

void update_monsters(bool) {}
