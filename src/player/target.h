// Targeting and looking around: the player's target, the interactive look and target mode, and aiming.
#pragma once

#include <cstddef>

constexpr int TARGET_MODE_KILL = 1;  // only monsters that can be targeted are interesting
constexpr int TARGET_MODE_LOOK = 2;  // space moves on to the next piece of information

bool monster_targetable(int m_idx);
// Refreshes a monster target's position; false when there is no usable target.
bool target_is_valid();
// 0, or a monster that cannot be targeted, clears the target.
void set_target_monster(int m_idx);
void set_target_grid(int y, int x);
void monster_health_words(char *buffer, size_t size, int m_idx);

// The grids worth looking at on the main map panel, nearest first.
constexpr int INTERESTING_MAX = 1536;
extern int interesting_count;
extern int interesting_y[INTERESTING_MAX], interesting_x[INTERESTING_MAX];
bool grid_is_interesting(int y, int x);
void collect_interesting_grids(int mode);
// The entry to move to from (y, x) for the step (dy, dx), or -1.
int pick_interesting_in_direction(int y, int x, int dy, int dx);

// Picks a target interactively; true when a target is set afterwards.
bool target_interactive(int mode);
// Asks for an aiming direction (5: at the target); false when cancelled.
bool get_aim_dir(int *dir);
