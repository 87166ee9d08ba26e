// Moving, running and terrain commands: walking, stairs, doors, traps, tunnels, resting, searching,
// and what happens on arriving at a grid.
#pragma once

#include <array>
#include <cstdint>

void do_cmd_walk();
void do_cmd_jump();
void do_cmd_hold();
void do_cmd_pickup();
void do_cmd_run();
void do_cmd_go_up();
void do_cmd_go_down();
void do_cmd_search();
void do_cmd_toggle_search();
void do_cmd_rest();
void do_cmd_open();
void do_cmd_close();
void do_cmd_tunnel();
void do_cmd_disarm();
void do_cmd_bash();
void do_cmd_alter();
void do_cmd_spike();

// Safety from a stumble or a thief by dexterity index.
inline constexpr std::array<int16_t, 38> tab_dex_safety = {
    0,  1,  2,  3,  4,  5,  5,  6,  6,  7,  7,   8,   8,   9,   9,   10,  10,  15,  15,
    20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 100, 100, 100, 100, 100, 100, 100};

// Directions: the repeat buffer, the command's own, or the prompt; false when cancelled.
bool ask_direction(int *dir);
// A confused player goes a random way now and then.
void confuse_direction(int *dir);
// How many neighbours (and the own grid when asked) pass the test; the last one found is given.
int count_adjacent_terrain(int *y, int *x, bool (*test)(int y, int x), bool include_own);
// Disarming, lock picking and searching suffer in the dark, blind, confused or hallucinating.
int adjusted_skill(int skill);
// The roll against a lock of the given difficulty, with its message; true when it opened.
bool pick_lock(int difficulty);
// A count given with the command becomes its repetitions.
void count_to_repeats();

// The step in a direction, with fights, walls, searching, picking up, shops and traps.
void move_player(int dir, bool jumping);
void search_around();
// Reports, or picks up, what lies on the player's grid.
void pick_up_here(bool pick_up);

void hit_trap(int y, int x);
// Traps of the floor and of chests call up monsters around a grid.
void summon_near_trap(int y, int x, int count);

void run_start(int dir);
bool run_check();
// The first step with a direction, each further step with 0.
void run_one_step(int dir);
bool wall_seen(int dir, int y, int x);
bool nothing_seen(int dir, int y, int x);

// The grid becomes floor: dug through, with the view, monsters and sound flow updated.
void wall_to_floor(int y, int x);

// Chests lying on the floor; a chest is an index in o_list, 0 for none.
int count_adjacent_chests(int *y, int *x, bool trapped_only);
int chest_at(int y, int x);
// The searching player may notice the traps of the chests on a grid.
void search_chests_at(int y, int x);
void chest_trap_effects(int y, int x, int chest);
void chest_spill(int y, int x, int chest);
// Both give true when the player should try again.
bool open_chest(int y, int x, int chest);
bool disarm_chest(int y, int x, int chest);

