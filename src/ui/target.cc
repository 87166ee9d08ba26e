// Targeting and looking around.
#include "ui/target.h"

#include "dungeon/directions.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/repeat.h"
#include "term/request_command.h"
#include "ui/options.h"

// Picks nothing yet: the target stays as it is.
bool target_interactive(int mode) { return player.target_set != 0; }

// Asks only that a monster target is alive and visible; whether a bolt would reach it comes later.
bool target_is_valid() {
    if (!player.target_set) return false;
    // Zero means the target is not a monster; the stored row and column then stand as they are.
    if (player.target_who == 0) return true;
    if (player.target_who < 0 || player.target_who >= mon_max) return false;
    const monster_type &m = mon_list[player.target_who];
    if (!m.r_idx || !m.ml || player.image) return false;
    // The monster may have moved since it was chosen, so the stored position is refreshed on each
    // successful check.
    player.target_row = m.fy;
    player.target_col = m.fx;
    return true;
}

// Takes the direction from the repeat queue, then from the command, and asks only if both give
// none. Returns false, with *dir unset, only when the question is cancelled.
bool get_aim_dir(int *dir) {
    int d = 0;
    int32_t replayed = 0;
    bool from_repeat = repeat_next(&replayed);
    if (from_repeat) {
        // A recorded 5 means the target and counts only while that is valid; otherwise the rest of
        // the recording is dropped and a fresh answer is recorded.
        if (replayed >= 1 && replayed <= 9 && (replayed != 5 || target_is_valid())) {
            d = replayed;
        } else {
            repeat_discard_rest();
            from_repeat = false;
        }
    }
    if (!d) {
        d = player.command_dir;
        if (op_ptr->opt[OPT_use_old_target] && target_is_valid()) d = 5;
    }
    while (!d) {
        bool valid = target_is_valid();
        char key = 0;
        if (!ask_key(valid ? "方向 ('5'でターゲットへ, '*'でターゲット再選択, ESCで中断)? "
                           : "方向 ('*'でターゲット選択, ESCで中断)? ",
                     &key))
            return false;
        if (key == '*') {
            if (target_interactive(TARGET_MODE_KILL)) d = 5;
        } else if (key == '.' || key == '0' || key == '5' || key == 't') {
            if (target_is_valid()) d = 5;
        } else {
            d = key_to_direction(key);
            if (!d) bell("無効な方向です！");
        }
    }
    // Stored before confusion is applied, so the command keeps the direction that was meant.
    player.command_dir = static_cast<int16_t>(d);
    if (player.confused) {
        int random_dir = moving_dirs[rand_int(8)];
        if (random_dir != d) msg_print("あなたは混乱している。");
        d = random_dir;
    }
    // An answer that came from the queue is not added to it again.
    if (!from_repeat) repeat_add(d);
    *dir = d;
    return true;
}
