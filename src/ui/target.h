// Targeting and looking around.
#pragma once

constexpr int TARGET_MODE_KILL = 1;
constexpr int TARGET_MODE_LOOK = 2;

// Picks a target interactively; true when a target is set afterwards.
bool target_interactive(int mode);

// The target still stands; a monster target's position is copied into the target grid.
bool target_is_valid();
// Asks for a direction to aim in, 5 meaning the target; false when cancelled.
bool get_aim_dir(int *dir);
