// The ring of power's activation: a gamble between draining the wearer and a great blast of mana.
#include "effects/ring_of_power.h"

#include "data/records.h"
#include "effects/aimed.h"
#include "effects/project.h"
#include "foundation/random.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/stats.h"
#include "term/message.h"

void ring_of_power(int dir) {
    switch (rand_int(10)) {
    case 0:
    case 1:
        msg_print("あなたは悪しきオーラに包み込まれた。");
        for (int stat = 0; stat < A_MAX; ++stat) dec_stat(stat, 50, true);
        player.exp -= player.exp / 4;
        player.max_exp -= player.max_exp / 4;
        check_experience();
        break;
    case 2:
        msg_print("あなたは強力なオーラに包み込まれた。");
        dispel_monsters(1000);
        break;
    case 3:
    case 4:
    case 5: fire_ball(GF_MANA, dir, 300, 3); break;
    default: fire_bolt(GF_MANA, dir, 250); break;
    }
}
