// What the player knows of each monster race.
#include "monster/lore.h"

#include <algorithm>

#include "data/records.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "player/player.h"

// Keeps one record per race, indexed by race number and so shared by all monsters of that race.
// Each update asks for a redraw of the recall window only if that race is the one on display.
monster_lore *lore_list;

namespace {
void request_recall(int r_idx) {
    if (player.monster_race_idx == r_idx) player.window |= PW_MONSTER;
}
}  // namespace

void lore_do_probe(int m_idx) {
    int r_idx = mon_list[m_idx].r_idx;
    const monster_race &race = mr_info[r_idx];
    monster_lore &lore = lore_list[r_idx];
    lore.flags1 = race.flags1;
    lore.flags2 = race.flags2;
    lore.flags3 = race.flags3;
    request_recall(r_idx);
}

void lore_treasure(int m_idx, int num_item, int num_gold) {
    int r_idx = mon_list[m_idx].r_idx;
    const monster_race &race = mr_info[r_idx];
    monster_lore &lore = lore_list[r_idx];
    // The largest drop seen so far is kept, so a poorer one never lowers it, and the clamp fits it
    // into a byte.
    lore.drop_item = static_cast<uint8_t>(std::clamp(std::max<int>(lore.drop_item, num_item), 0, 255));
    lore.drop_gold = static_cast<uint8_t>(std::clamp(std::max<int>(lore.drop_gold, num_gold), 0, 255));
    lore.flags1 |= race.flags1 & (RF1_DROP_GOOD | RF1_DROP_GREAT);
    request_recall(r_idx);
}
