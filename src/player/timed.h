// Timed conditions and hit points: the setters that change the player's condition, damage and healing.
#pragma once

#include <cstdint>


constexpr int TIMED_MAX = 10000;
constexpr int PY_FOOD_LIMIT = 20000;

// Each setter stores the new counter and returns whether anything noticeable changed.
bool set_blind(int v);
bool set_confused(int v);
bool set_poisoned(int v);
bool set_afraid(int v);
bool set_paralyzed(int v);
bool set_image(int v);
bool set_fast(int v);
bool set_slow(int v);
bool set_shield(int v);
bool set_blessed(int v);
bool set_hero(int v);
bool set_shero(int v);
bool set_protevil(int v);
bool set_invuln(int v);
bool set_tim_invis(int v);
bool set_tim_infra(int v);
bool set_oppose_acid(int v);
bool set_oppose_elec(int v);
bool set_oppose_fire(int v);
bool set_oppose_cold(int v);
bool set_oppose_pois(int v);
bool set_stun(int v);
bool set_cut(int v);
bool set_food(int v);

// The only place where damage reaches the player and the only place the player dies.
void take_hit(int damage, const char *killer);
// Heals up to the maximum; false when already at full health.
bool hp_player(int amount);

constexpr int PY_FOOD_MAX = 15000;
constexpr int PY_FOOD_FULL = 10000;
constexpr int PY_FOOD_ALERT = 2000;
constexpr int PY_FOOD_WEAK = 1000;
constexpr int PY_FOOD_FAINT = 500;
constexpr int PY_FOOD_STARVE = 100;
