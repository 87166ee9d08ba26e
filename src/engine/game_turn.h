// The game turn: energy, world processing, the player's turn and command dispatch.
#pragma once

#include <cstdint>

constexpr int PY_REGEN_NORMAL = 197;
constexpr int PY_REGEN_WEAK = 98;
constexpr int PY_REGEN_FAINT = 33;
constexpr int PY_REGEN_HPBASE = 1442;
constexpr int PY_REGEN_MNBASE = 524;

// Runs game turns until the player leaves the level.
void run_game_turns();
// One game turn: the monsters and the player act, the world is processed and everyone gains
// energy; false when the player leaves the level during it.
bool process_game_turn();
void world_tick();
void take_player_turn();

void regenerate_hp(int rate);
void regenerate_mana(int rate);
void regenerate_monsters();
void recharge_items();

struct object_type;
void recharge_notice(const object_type *o);

// The ambient sound of the depth.
void play_ambient_sound();
