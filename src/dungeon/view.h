// The player's view: the precomputed octant table and the per-turn walk that marks grids in view and lit.
#pragma once

#include <cstdint>

constexpr int SIGHT_RANGE = 20;
constexpr int VIEW_GRIDS_MAX = 1536;
constexpr int VIEW_TABLE_SIZE = 161;
constexpr int VIEW_SLOPES = 126;
constexpr int64_t SLOPE_SCALE = 100000000;

struct view_entry {
    int16_t offsets[8];      // y * 256 + x of this grid in each octant
    uint32_t slope_bits[4];  // the sight slopes through the grid
    uint8_t next_straight;   // entry of (y, x + 1); 0 when beyond sight
    uint8_t next_diagonal;   // entry of (y + 1, x + 1); 0 when beyond sight
    uint8_t row, col;
    uint8_t dist;
    uint8_t axis_dist;
};

extern view_entry view_table[VIEW_TABLE_SIZE];

extern uint16_t view_grids[VIEW_GRIDS_MAX];
extern int view_count;

// Builds view_table; ends the program when the constants above do not fit together.
void init_view_table();
// Marks the grids in view and lit from the player's grid, remembering and redrawing what changed.
void compute_view();
// Forgets the last view: its grids lose GRID_VIEW and GRID_SEEN and are redrawn.
void clear_view();
// Serves the view and flow requests (PU_FORGET_VIEW, PU_UPDATE_VIEW, PU_FORGET_FLOW, PU_UPDATE_FLOW) in that order.
void update_view_requests();
