// Timed conditions, damage and experience: the setters that change the player's condition.
#include "player/timed.h"

#include "foundation/strings.h"
#include "player/player.h"

// Each setter only stores its counter so far: the messages, redraws and notices come later.
static bool store(int16_t &counter, int v) {
    if (v < 0) v = 0;
    if (v > 10000) v = 10000;
    bool changed = (counter == 0) != (v == 0);
    counter = static_cast<int16_t>(v);
    return changed;
}

bool set_blind(int v) { return store(player.blind, v); }
bool set_confused(int v) { return store(player.confused, v); }
bool set_poisoned(int v) { return store(player.poisoned, v); }
bool set_afraid(int v) { return store(player.afraid, v); }
bool set_paralyzed(int v) { return store(player.paralyzed, v); }
bool set_image(int v) { return store(player.image, v); }
bool set_fast(int v) { return store(player.fast, v); }
bool set_slow(int v) { return store(player.slow, v); }
bool set_shield(int v) { return store(player.shield, v); }
bool set_blessed(int v) { return store(player.blessed, v); }
bool set_hero(int v) { return store(player.hero, v); }
bool set_shero(int v) { return store(player.shero, v); }
bool set_protevil(int v) { return store(player.protevil, v); }
bool set_invuln(int v) { return store(player.invuln, v); }
bool set_tim_invis(int v) { return store(player.tim_invis, v); }
bool set_tim_infra(int v) { return store(player.tim_infra, v); }
bool set_oppose_acid(int v) { return store(player.oppose_acid, v); }
bool set_oppose_elec(int v) { return store(player.oppose_elec, v); }
bool set_oppose_fire(int v) { return store(player.oppose_fire, v); }
bool set_oppose_cold(int v) { return store(player.oppose_cold, v); }
bool set_oppose_pois(int v) { return store(player.oppose_pois, v); }
bool set_stun(int v) { return store(player.stun, v); }
bool set_cut(int v) { return store(player.cut, v); }

bool set_food(int v) {
    if (v < 0) v = 0;
    if (v > 20000) v = 20000;
    player.food = static_cast<int16_t>(v);
    return false;
}

// Takes the hit points and ends the game below zero; the warnings and death messages come later.
void take_hit(int damage, const char *killer) {
    if (player.is_dead) return;
    player.chp = static_cast<int16_t>(player.chp - damage);
    player.redraw |= PR_HP;
    if (player.chp < 0) {
        copy_bounded(player.died_from, killer, sizeof(player.died_from));
        player.is_dead = true;
        player.leaving = true;
    }
}

// Nothing to check yet: levels and titles come with experience.
void check_experience() {}
