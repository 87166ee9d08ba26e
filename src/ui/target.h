// Targeting and looking around.
#pragma once

constexpr int TARGET_MODE_KILL = 1;
constexpr int TARGET_MODE_LOOK = 2;

// Picks a target interactively; true when a target is set afterwards.
bool target_interactive(int mode);
