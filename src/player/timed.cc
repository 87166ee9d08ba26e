// Timed conditions and hit points: the setters that change the player's condition, damage and healing.
#include "player/timed.h"

#include <iterator>

#include "dungeon/disturb.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Turns changes to the player's counters, food and hit points into messages and refresh requests.
// A plain timed effect is a table row that one shared function reads, while stun, cut and food go
// through severity levels computed from limit arrays. These setters clamp the value, compare old
// state with new, store it, and finish through one helper that raises update, redraw and window
// bits and serves them at once. Damage and healing work on hit points directly and only raise
// their bits, leaving the drawing to a later pass.
struct timed_effect {
    // A pointer to member, so one function can work on whichever counter the row names, through
    // player.*counter.
    int16_t player_type::*counter;
    const char *on;
    int on_sound;
    const char *off;
    // Request bits that are ORed into the player's words both when the effect starts and when it
    // ends; 0 asks for nothing.
    uint32_t update, redraw, window;
    bool player_type::*immunity;  // a permanent immunity silences the messages
};

constexpr uint32_t OPPOSE_REDRAW = PR_OPPOSE_ELEMENTS;

// Each value is the index of its row in timed_effects, so the two lists must keep the same order.
enum timed_index {
    TMD_BLIND, TMD_CONFUSED, TMD_POISONED, TMD_AFRAID, TMD_PARALYZED, TMD_IMAGE, TMD_FAST, TMD_SLOW,
    TMD_SHIELD, TMD_BLESSED, TMD_HERO, TMD_SHERO, TMD_PROTEVIL, TMD_INVULN, TMD_TIM_INVIS, TMD_TIM_INFRA,
    TMD_OPPOSE_ACID, TMD_OPPOSE_ELEC, TMD_OPPOSE_FIRE, TMD_OPPOSE_COLD, TMD_OPPOSE_POIS, TMD_COUNT
};

constexpr timed_effect timed_effects[] = {
    {&player_type::blind, "目が見えなくなってしまった！", MSG_BLIND, "やっと目が見えるようになった！",
     PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS, PR_MAP | PR_BLIND, PW_OVERHEAD | PW_MAP, nullptr},
    {&player_type::confused, "あなたは混乱した！", MSG_CONFUSED, "やっと混乱がおさまった。", 0, PR_CONFUSED, 0,
     nullptr},
    {&player_type::poisoned, "毒に侵されてしまった！", MSG_POISONED, "やっと毒の痛みがなくなった。", 0,
     PR_POISONED, 0, nullptr},
    {&player_type::afraid, "何もかも恐くなってきた！", MSG_AFRAID, "やっと恐怖を振り払った。", 0, PR_AFRAID, 0,
     nullptr},
    {&player_type::paralyzed, "体が麻痺してしまった！", MSG_PARALYZED, "やっと動けるようになった。", 0, PR_STATE,
     0, nullptr},
    {&player_type::image, "薬物に侵されてしまった！", MSG_DRUGGED, "やっとはっきりと物が見えるようになった。", 0,
     PR_MAP, PW_OVERHEAD | PW_MAP, nullptr},
    {&player_type::fast, "素早く動けるようになった！", MSG_SPEED, "動きの素早さがなくなったようだ。", PU_BONUS, 0,
     0, nullptr},
    {&player_type::slow, "体の動きが遅くなってしまった！", MSG_SLOW, "動きの遅さがなくなったようだ。", PU_BONUS, 0,
     0, nullptr},
    {&player_type::shield, "神秘のシールドに体が覆われた！", MSG_SHIELD, "神秘のシールドが砕け散った。", PU_BONUS,
     0, 0, nullptr},
    {&player_type::blessed, "高潔な気分になった！", MSG_BLESSED, "高潔な気分が消え失せた。", PU_BONUS, 0, 0,
     nullptr},
    {&player_type::hero, "ヒーローになった気がする！", MSG_HERO, "ヒーローの気分が消え失せた。", PU_BONUS, 0, 0,
     nullptr},
    {&player_type::shero, "殺戮マシーンになった気がする！", MSG_BERSERK, "野蛮な気持ちが消え失せた。", PU_BONUS, 0,
     0, nullptr},
    {&player_type::protevil, "邪悪なる存在から守られているような感じがする！", MSG_PROT_EVIL,
     "邪悪なる存在から守られている感じがなくなった。", 0, 0, 0, nullptr},
    {&player_type::invuln, "誰からも傷つけられない気がする！", MSG_INVULN, "傷つけられない感じがなくなった。",
     PU_BONUS, 0, 0, nullptr},
    {&player_type::tim_invis, "目が非常に敏感になった気がする！", MSG_SEE_INVIS, "目の敏感さがなくなったようだ。",
     PU_BONUS | PU_MONSTERS, 0, 0, nullptr},
    {&player_type::tim_infra, "目がランランと輝き始めた！", MSG_INFRARED, "目の輝きがなくなった。",
     PU_BONUS | PU_MONSTERS, 0, 0, nullptr},
    {&player_type::oppose_acid, "酸への耐性がついた気がする！", MSG_RES_ACID, "酸への耐性が薄れた気がする。", 0,
     OPPOSE_REDRAW, 0, &player_type::immune_acid},
    {&player_type::oppose_elec, "電撃への耐性がついた気がする！", MSG_RES_ELEC, "電撃への耐性が薄れた気がする。",
     0, OPPOSE_REDRAW, 0, &player_type::immune_elec},
    {&player_type::oppose_fire, "火への耐性がついた気がする！", MSG_RES_FIRE, "火への耐性が薄れた気がする。", 0,
     OPPOSE_REDRAW, 0, &player_type::immune_fire},
    {&player_type::oppose_cold, "冷気への耐性がついた気がする！", MSG_RES_COLD, "冷気への耐性が薄れた気がする。",
     0, OPPOSE_REDRAW, 0, &player_type::immune_cold},
    {&player_type::oppose_pois, "毒への耐性がついた気がする！", MSG_RES_POIS, "毒への耐性が薄れた気がする。", 0,
     OPPOSE_REDRAW, 0, nullptr},
};
// Checks only the number of rows: two swapped rows would still compile and give a setter the wrong
// counter and messages.
static_assert(std::size(timed_effects) == TMD_COUNT);

// Values below zero become 0, so a caller may subtract past the end of an effect. Both upper
// limits used here, 10000 and 20000, fit in int16_t, which keeps the later casts lossless.
int clamp(int v, int high) { return v < 0 ? 0 : v > high ? high : v; }

// What every noticed change does: stop the player if asked to, and bring the screen up to date.
bool noticed(uint32_t update, uint32_t redraw, uint32_t window) {
    // Only this interruption depends on the option; the requests below are raised and served
    // either way.
    if (op_ptr->opt[OPT_disturb_state]) disturb_player(false);
    player.update |= update;
    player.redraw |= redraw;
    player.window |= window;
    // Serves the requests immediately, so a setter must have stored its new value before it comes
    // here.
    handle_stuff();
    return true;
}

// Only crossing between zero and non-zero is noticed. Going from 0 to 20 prints the start message
// and returns true; extending 20 to 50 just stores 50 and returns false, with no message,
// disturbance or redraw.
bool set_timed(timed_index which, int v) {
    const timed_effect &e = timed_effects[which];
    v = clamp(v, TIMED_MAX);
    int16_t &counter = player.*e.counter;
    // A null immunity pointer means the row can't be silenced. When silent, the counter is still
    // stored below, but the function returns false and raises no requests.
    bool silent = e.immunity && player.*e.immunity;
    bool notice = false;
    if (!silent && counter == 0 && v > 0) {
        message(e.on_sound, 0, e.on);
        notice = true;
    } else if (!silent && counter > 0 && v == 0) {
        message(MSG_RECOVER, 0, e.off);
        notice = true;
    }
    // Stored after the tests, which need the old value through this reference, and before
    // noticed(), whose recomputation must see the new one.
    counter = static_cast<int16_t>(v);
    if (!notice) return false;
    return noticed(e.update, e.redraw, e.window);
}

// Severity by the upper bound of each step: index i covers values up to limits[i].
template <size_t N>
int level_of(int v, const int (&limits)[N]) {
    // Counts the limits that v exceeds, so the result runs from 0 to N. With the stun limits 0, 50
    // and 100, a value of 50 gives level 1, 51 gives 2 and 101 gives 3.
    int level = 0;
    while (level < static_cast<int>(N) && v > limits[level]) ++level;
    return level;
}

// The leading 0 makes level 0 mean exactly "not stunned", since clamped values can't be negative.
constexpr int stun_limits[] = {0, 50, 100};
constexpr const char *stun_messages[] = {
    "意識がもうろうとしてきた。",
    "意識がひどくもうろうとしてきた。",
    "頭がクラクラして意識が遠のいてきた。",
};
static_assert(std::size(stun_messages) == std::size(stun_limits));

// Seven limits give levels 0 to 7: 1 to 10 is the lightest wound and anything above 1000 the
// gravest.
constexpr int cut_limits[] = {0, 10, 25, 50, 100, 200, 1000};
constexpr const char *cut_messages[] = {
    "かすり傷を負ってしまった。",   "軽い傷を負ってしまった。",     "ひどい傷を負ってしまった。",
    "大変な傷を負ってしまった。",   "重大な傷を負ってしまった。",   "ひどい深手を負ってしまった。",
    "致命的な傷を負ってしまった。",
};
static_assert(std::size(cut_messages) == std::size(cut_limits));

// Shared by stun and cut: a worse level speaks by its number, recovery speaks once, any level change counts.
template <size_t N>
bool set_graded(int16_t &counter, int v, const int (&limits)[N], const char *const (&rising)[N], int sound_type,
                const char *recovered, uint32_t redraw) {
    // Easing to a lower level that isn't 0 prints nothing but still counts: stun from 60 to 40
    // goes from level 2 to 1, refreshes bonuses and display, and returns true.
    v = clamp(v, TIMED_MAX);
    int old_level = level_of(counter, limits), new_level = level_of(v, limits);
    // Stored even when the level stays the same, because the counter itself has moved.
    counter = static_cast<int16_t>(v);
    if (new_level > old_level) {
        // A rise means new_level is at least 1, so the index can't fall below 0.
        message(sound_type, 0, rising[new_level - 1]);
    } else if (new_level < old_level && new_level == 0) {
        message(MSG_RECOVER, 0, recovered);
    } else if (new_level == old_level) {
        return false;
    }
    return noticed(PU_BONUS, redraw, 0);
}

struct food_change {
    const char *text;
    int sound_type;
};

// Each bound is one less than its threshold because level_of treats limits as inclusive: 999 food
// is level 1, and 1000 is already level 2.
constexpr int food_limits[] = {PY_FOOD_FAINT - 1, PY_FOOD_WEAK - 1, PY_FOOD_ALERT - 1, PY_FOOD_FULL - 1,
                               PY_FOOD_MAX - 1};
// Indexed by the level reached minus one, as level 0 can't be reached by rising.
constexpr const char *food_rising[] = {
    "まだ空腹で倒れそうだ。", "まだ空腹だ。", "空腹感がおさまった。", "満腹だ！", "食べ過ぎだ！",
};
// Indexed by the level reached itself, as the top level can't be reached by falling.
constexpr food_change food_falling[] = {
    {"あまりにも空腹で気を失ってしまった！", MSG_NOTICE}, {"お腹が空いて倒れそうだ。", MSG_NOTICE},
    {"お腹が空いてきた。", MSG_HUNGRY},                   {"満腹感がなくなった。", MSG_NOTICE},
    {"やっとお腹がきつくなくなった。", MSG_NOTICE},
};
static_assert(std::size(food_rising) == std::size(food_limits));
static_assert(std::size(food_falling) == std::size(food_limits));

}  // namespace

// This setter and those after it, down to set_oppose_pois, only pick the table row; clamping,
// messages and the return value come from set_timed.
bool set_blind(int v) { return set_timed(TMD_BLIND, v); }
bool set_confused(int v) { return set_timed(TMD_CONFUSED, v); }
bool set_poisoned(int v) { return set_timed(TMD_POISONED, v); }
bool set_afraid(int v) { return set_timed(TMD_AFRAID, v); }
bool set_paralyzed(int v) { return set_timed(TMD_PARALYZED, v); }
bool set_image(int v) { return set_timed(TMD_IMAGE, v); }
bool set_fast(int v) { return set_timed(TMD_FAST, v); }
bool set_slow(int v) { return set_timed(TMD_SLOW, v); }
bool set_shield(int v) { return set_timed(TMD_SHIELD, v); }
bool set_blessed(int v) { return set_timed(TMD_BLESSED, v); }
bool set_hero(int v) { return set_timed(TMD_HERO, v); }
bool set_shero(int v) { return set_timed(TMD_SHERO, v); }
bool set_protevil(int v) { return set_timed(TMD_PROTEVIL, v); }
bool set_invuln(int v) { return set_timed(TMD_INVULN, v); }
bool set_tim_invis(int v) { return set_timed(TMD_TIM_INVIS, v); }
bool set_tim_infra(int v) { return set_timed(TMD_TIM_INFRA, v); }
bool set_oppose_acid(int v) { return set_timed(TMD_OPPOSE_ACID, v); }
bool set_oppose_elec(int v) { return set_timed(TMD_OPPOSE_ELEC, v); }
bool set_oppose_fire(int v) { return set_timed(TMD_OPPOSE_FIRE, v); }
bool set_oppose_cold(int v) { return set_timed(TMD_OPPOSE_COLD, v); }
bool set_oppose_pois(int v) { return set_timed(TMD_OPPOSE_POIS, v); }

bool set_stun(int v) {
    return set_graded(player.stun, v, stun_limits, stun_messages, MSG_STUN, "やっと朦朧状態から回復した。", PR_STUN);
}

bool set_cut(int v) {
    return set_graded(player.cut, v, cut_limits, cut_messages, MSG_CUT, "やっと出血が止まった。", PR_CUT);
}

// Unlike stun and cut, food speaks on a fall to any lower level too. Dropping from 1000 to 999
// goes from level 2 to 1 and prints food_falling[1]; a jump over several levels prints only the
// message of the final one.
bool set_food(int v) {
    v = clamp(v, PY_FOOD_LIMIT);
    int old_level = level_of(player.food, food_limits), new_level = level_of(v, food_limits);
    player.food = static_cast<int16_t>(v);
    if (new_level > old_level) {
        msg_print(food_rising[new_level - 1]);
    } else if (new_level < old_level) {
        message(food_falling[new_level].sound_type, 0, food_falling[new_level].text);
    } else {
        return false;
    }
    return noticed(PU_BONUS, PR_HUNGER, 0);
}

void take_hit(int damage, const char *killer) {
    if (player.is_dead) return;
    // Comes before the invulnerability test, so even a hit that does nothing interrupts the
    // player.
    disturb_player(true);
    // Invulnerability absorbs up to 8999 points; a hit of 9000 or more goes through in full.
    if (player.invuln && damage < 9000) return;
    int old_chp = player.chp;
    int chp = old_chp - damage;
    player.chp = static_cast<int16_t>(chp < -32768 ? -32768 : chp > 32767 ? 32767 : chp);  // no wrap to alive
    player.redraw |= PR_HP;
    player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    // Exactly 0 hit points is still alive; death needs a negative value.
    if (player.chp < 0) {
        message(MSG_DEATH, 0, "あなたは死にました。");
        message_flush();
        // A null killer is recorded as an empty string.
        copy_bounded(player.died_from, killer ? killer : "", sizeof(player.died_from));
        player.total_winner = 0;
        player.is_dead = true;
        player.leaving = true;
        return;
    }
    // The option counts tenths of the maximum, rounded down: 95 maximum hit points with a setting
    // of 3 warn below 28. At 0 no warning can appear, since negative hit points have already
    // returned above.
    int warning = player.mhp * op_ptr->hitpoint_warn / 10;
    if (player.chp < warning) {
        // The bell rings only when this hit started above the threshold, while the message repeats
        // for each hit that ends below it.
        if (old_chp > warning) bell("警告:低ヒット・ポイント！");
        message(MSG_HITPOINT_WARN, 0, "*** 警告:低ヒット・ポイント！ ***");
        message_flush();
    }
}

bool hp_player(int amount) {
    if (player.chp >= player.mhp) return false;
    int chp = player.chp + amount;
    if (chp >= player.mhp) {
        chp = player.mhp;
        // Full health keeps no fraction towards a further point.
        player.chp_frac = 0;
    }
    player.chp = static_cast<int16_t>(chp);
    player.redraw |= PR_HP;
    player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    // The wording follows the amount offered, not the amount gained: healing 40 at 98 of 100
    // restores 2 points but prints the strongest message.
    if (amount < 5) {
        msg_print("少し気分が良くなった。");
    } else if (amount < 15) {
        msg_print("気分が良くなった。");
    } else if (amount < 35) {
        msg_print("とても気分が良くなった。");
    } else {
        msg_print("ひじょうに気分が良くなった。");
    }
    return true;
}
