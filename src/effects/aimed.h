// The player's aimed and area projections: bolts, beams, balls, lines and touch effects, by keypad direction.
#pragma once

// Declares the calls that start the player's projections, each returning whether project reported
// a result; those with a dir take keypad 1 to 9, where 5 means the current target if it is valid.
bool fire_ball(int typ, int dir, int dam, int rad);
bool fire_swarm(int count, int typ, int dir, int dam, int rad);
bool fire_bolt(int typ, int dir, int dam);
bool fire_beam(int typ, int dir, int dam);
bool fire_bolt_or_beam(int chance, int typ, int dir, int dam);
// Strikes each monster standing in a GRID_VIEW grid separately; dam may be a level or a distance
// rather than damage, depending on the effect type.
bool project_los(int typ, int dam);

bool lite_line(int dir);
bool strong_lite_line(int dir);
bool drain_life(int dir, int dam);
bool wall_to_mud(int dir);
bool destroy_door(int dir);
bool disarm_trap(int dir);
bool heal_monster(int dir);
bool speed_monster(int dir);
bool slow_monster(int dir);
bool sleep_monster(int dir);
bool confuse_monster(int dir, int plev);
bool poly_monster(int dir);
bool clone_monster(int dir);
bool fear_monster(int dir, int plev);
bool teleport_monster(int dir);

bool door_creation();
bool trap_creation();
bool destroy_doors_touch();
bool sleep_monsters_touch();

bool speed_monsters();
bool slow_monsters();
bool sleep_monsters();
bool banish_evil(int dist);
bool turn_undead();
bool dispel_undead(int dam);
bool dispel_evil(int dam);
bool dispel_monsters(int dam);
