// Monsters hurt by the player: hit points, panic, death with its message and experience, and drops.
#pragma once

// Applies the damage; true when the monster died (and was deleted). Fear is set when it panics now and
// cleared when its fear ends; otherwise it is left as it was.
// The note, when not empty, follows the monster's name in the death message.
bool mon_take_hit(int m_idx, int dam, bool *fear, const char *note);
// What a dying monster leaves behind; the caller deletes the monster afterwards.
void monster_death(int m_idx);
// The coin sub-type a coin monster ('$') drops, read from its English name; 0 for any coin.
int coin_type_of_race(int r_idx);
// Raises a down staircase on the grid, or on a nearby one when this grid may not change.
void build_quest_stairs(int y, int x);
