// Disenchantment: worn equipment losing its bonuses.
#include "effects/disenchant.h"

#include <iterator>

#include "foundation/random.h"
#include "object/object.h"
#include "object/object_name.h"
#include "player/player.h"
#include "term/message.h"

namespace {

// One point off a positive bonus, and now and then a second off a large one.
void wear_down(int16_t &bonus) {
    if (bonus > 0) bonus--;
    // The test sees the value after the first loss, so two points can go only from 7 or more: 7
    // drops to 6 and then, one time in five, to 5, while 6 stops at 5.
    if (bonus > 5 && rand_int(100) < 20) bonus--;
}

}  // namespace

bool apply_disenchant(int mode) {
    static constexpr int slots[] = {SLOT_WEAPON, SLOT_BOW,  SLOT_BODY,  SLOT_CLOAK,
                                    SLOT_SHIELD, SLOT_HEAD, SLOT_HANDS, SLOT_FEET};
    int slot = slots[rand_int(static_cast<int>(std::size(slots)))];
    object_type &o = pack_items[slot];
    // One slot is drawn and no other is tried: an empty one, or one with no positive bonus, ends
    // the call silently with false.
    if (!o.k_idx || (o.to_h <= 0 && o.to_d <= 0 && o.to_a <= 0)) return false;
    char name[160];
    object_desc(name, sizeof(name), &o, false, 0);
    // An artifact resists 60 times in 100; that still counts as noticed, since a message was
    // shown.
    if (artifact_p(&o) && rand_int(100) < 60) {
        msg_print_fmt("しかし%s(%c)は劣化を跳ね返した！", name, index_to_label(slot));
        return true;
    }
    wear_down(o.to_h);
    wear_down(o.to_d);
    wear_down(o.to_a);
    msg_print_fmt("%s(%c)が劣化された！", name, index_to_label(slot));
    player.update |= PU_BONUS;
    player.window |= PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
    return true;
}
