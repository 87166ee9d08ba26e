// The monster turn: who acts, waking and recovering, breeding, choosing a step and taking it.
#pragma once

#include "monster/monster.h"

// Gives a turn to every monster with at least this much energy.
void process_monsters(int min_energy);
// One monster's turn.
void monster_turn(int m_idx);
// The five directions to try, best first; false when the monster has nowhere to go.
bool choose_moves(int m_idx, int mm[5]);
bool monster_should_flee(int m_idx);
// The monster hears or smells the player from where it stands.
bool monster_can_track(int m_idx);
// Sets (*yp, *xp) to the grid to head for when the sound or scent leads the monster to the player.
bool flow_toward_player(int m_idx, int *yp, int *xp);
// The others give the step as monster position minus goal; this one turns a flight vector (*yp, *xp)
// into one along the flow.
bool flow_away_from_player(int m_idx, int *yp, int *xp);
bool find_safe_grid(int m_idx, int *yp, int *xp);
bool find_hiding_grid(int m_idx, int *yp, int *xp);
// A bolt from (y1, x1) would reach (y2, x2), a grid that is not a wall.
bool clear_bolt_path(int y1, int x1, int y2, int x2);
// -1, 0 or 1 as the race of monster a is worth less, as much or more experience than that of b.
int compare_monster_power(const monster_type *a, const monster_type *b);
