// The sound flow: how many steps each grid is from the player, for monsters that follow by sound.
#pragma once

#include <cstdint>

constexpr int FLOW_QUEUE_SIZE = 2048;
constexpr int FLOW_MAX_COST = 31;  // grids this far are not expanded

extern uint8_t flow_counter;  // the flow's generation; 0 when none was computed on this level

// Spreads the flow from the player's grid (only with the option flow_by_sound).
void compute_flow();
// Forgets every flow of the level.
void clear_flow();
