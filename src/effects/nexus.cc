// Nexus: the player thrown about the level or off it, or two statistics swapped.
#include "effects/nexus.h"

#include <utility>

#include "effects/teleport.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "player/player.h"
#include "term/message.h"

namespace {

bool saved() {
    if (rand_int(100) >= player.skill_sav) return false;
    msg_print("しかし効力を跳ね返した！");
    return true;
}

void swap_two_stats() {
    int a = rand_int(STAT_COUNT), b;
    do {
        b = rand_int(STAT_COUNT);
    } while (b == a);
    std::swap(player.stat_max[a], player.stat_max[b]);
    std::swap(player.stat_cur[a], player.stat_cur[b]);
    player.update |= PU_BONUS;
}

}  // namespace

void apply_nexus(int m_idx) {
    switch (rand_int(7)) {
        case 0:
        case 1:
        case 2:
            teleport_player(200);
            break;
        case 3:
        case 4:
            // Without a source the throw is an ordinary long teleport.
            if (m_idx > 0 && mon_list[m_idx].r_idx)
                teleport_player_to(mon_list[m_idx].fy, mon_list[m_idx].fx);
            else
                teleport_player(200);
            break;
        case 5:
            if (!saved()) teleport_player_level();
            break;
        case 6:
            if (saved()) break;
            msg_print("体がねじれ始めた...");
            swap_two_stats();
            break;
    }
}
