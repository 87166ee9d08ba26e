// Experience and levels: the level table, gaining, losing and restoring experience.
#include "player/experience.h"

#include "term/message.h"

namespace {

// Keeps experience, level and their recorded maximums in step. Gaining, losing and restoring
// experience each change the totals and then call check_experience, which clamps them and moves
// the level one step at a time. Each step raises update flags and runs handle_stuff at once, so
// derived values follow every level.
constexpr uint32_t LEVEL_UPDATE = PU_BONUS | PU_HP | PU_MANA | PU_SPELLS;
constexpr uint32_t LEVEL_REDRAW = PR_LEV | PR_TITLE;
constexpr uint32_t LEVEL_WINDOW = PW_PLAYER_0 | PW_PLAYER_1;

void level_changed() {
    player.update |= LEVEL_UPDATE;
    player.redraw |= LEVEL_REDRAW;
    player.window |= LEVEL_WINDOW;
}

// Takes 64 bits so that callers can add two 32-bit amounts without overflow before the limit
// applies.
int32_t clamp_exp(int64_t v) { return static_cast<int32_t>(v < 0 ? 0 : v > PY_MAX_EXP ? PY_MAX_EXP : v); }

}  // namespace

int32_t exp_for_level(int lev) {
    if (lev < 1) lev = 1;
    if (lev > PY_MAX_LEVEL) lev = PY_MAX_LEVEL;
    // With an expfact of 150, level 2 needs 10 * 150 / 100 = 15. The product is 64-bit because
    // 5000000 * 430 no longer fits in 32 bits.
    return static_cast<int32_t>(int64_t{player_exp[lev - 1]} * player.expfact / 100);
}

void check_experience() {
    player.exp = clamp_exp(player.exp);
    player.max_exp = clamp_exp(player.max_exp);
    if (player.max_exp < player.exp) player.max_exp = player.exp;
    player.redraw |= PR_EXP;
    handle_stuff();

    while (player.lev > 1 && player.exp < exp_for_level(player.lev - 1)) {
        player.lev--;
        level_changed();
        handle_stuff();
    }
    while (player.lev < PY_MAX_LEVEL && player.exp >= exp_for_level(player.lev)) {
        player.lev++;
        // Regaining a lost level is not a new maximum, so gaining_level stays false and the
        // increases in hit points and mana go unannounced.
        bool new_maximum = player.max_lev < player.lev;
        if (new_maximum) player.max_lev = player.lev;
        message_fmt(MSG_LEVEL, player.lev, "レベル %d にようこそ。", static_cast<int>(player.lev));
        level_changed();
        gaining_level = new_maximum;
        handle_stuff();
        gaining_level = false;
    }
    // The recorded maximum can move alone, as a drained player's max_exp still grows.
    while (player.max_lev < PY_MAX_LEVEL && player.max_exp >= exp_for_level(player.max_lev)) {
        player.max_lev++;
        level_changed();
        gaining_level = true;
        handle_stuff();
        gaining_level = false;
    }
}

void gain_exp(int32_t amount) {
    player.exp = clamp_exp(int64_t{player.exp} + amount);
    // While drained, a tenth also goes to the maximum: a gain of 500 adds 50.
    if (player.exp < player.max_exp) player.max_exp = clamp_exp(int64_t{player.max_exp} + amount / 10);
    check_experience();
}

void lose_exp(int32_t amount) {
    if (amount > player.exp) amount = player.exp;
    player.exp -= amount;
    check_experience();
}

bool restore_level() {
    if (player.exp >= player.max_exp) return false;
    msg_print("生命力が戻ってきた気がする。");
    player.exp = player.max_exp;
    check_experience();
    return true;
}
