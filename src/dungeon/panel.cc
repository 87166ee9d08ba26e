// The map panels: which part of the level each map terminal shows, and moving them with the player.
#include "dungeon/panel.h"

#include <algorithm>

#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/map_display.h"
#include "player/player.h"
#include "term/options.h"
#include "term/term.h"

// Decides which part of the level each map terminal shows. The movers each loop over the terminals
// map_terminal accepts, work out a wished offset from panel_size and pass it to set_panel_offsets,
// the one place here that clamps, stores and requests the redraw. They return true when at least
// one panel moved.
term *map_terminal(int slot) {
    term *t = term_list[slot];
    if (!t) return nullptr;
    if (slot == 0) return t;
    return op_ptr && (op_ptr->window_flag[slot] & PW_MAP) ? t : nullptr;
}

void panel_size(int slot, int *rows, int *cols) {
    const term *t = term_list[slot];
    if (!t) {
        *rows = *cols = 0;
        return;
    }
    int r = t->height, c = t->width;
    if (slot == 0) {
        // The margins come off before the halving for big tiles. An 80 by 24 main terminal shows
        // 22 rows and 66 columns, or 33 columns with big tiles.
        r -= MAP_ROW_MARGIN;
        c -= MAP_COL_MARGIN;
    }
    if (use_bigtile) c /= 2;
    *rows = std::max(r, 0);
    *cols = std::max(c, 0);
}

void level_size(int *rows, int *cols) {
    bool town = player.depth == 0;
    *rows = town ? TOWN_ROWS : DUNGEON_ROWS;
    *cols = town ? TOWN_COLS : DUNGEON_COLS;
}

bool set_panel_offsets(int slot, int y, int x) {
    term *t = map_terminal(slot);
    if (!t) return false;
    int rows, cols, level_rows, level_cols;
    panel_size(slot, &rows, &cols);
    level_size(&level_rows, &level_cols);
    // Zero is applied last, so a panel larger than the level starts at 0: 22 level rows in a
    // 30-row panel give -8, then 0.
    y = std::max(0, std::min(y, level_rows - rows));
    x = std::max(0, std::min(x, level_cols - cols));
    // An unchanged offset requests no redraw, so callers may ask on every step.
    if (y == t->map_row_offset && x == t->map_col_offset) return false;
    t->map_row_offset = static_cast<uint8_t>(y);
    t->map_col_offset = static_cast<uint8_t>(x);
    player.redraw |= PR_MAP;
    player.window |= PW_OVERHEAD | PW_MAP;
    return true;
}

// Half a panel, at least one grid, so that a panel one row or column tall still reaches the grid.
static int half_step(int size) { return std::max(size / 2, 1); }

bool panel_follow_grid(int y, int x) {
    bool changed = false;
    for (int slot = 0; slot < TERM_COUNT; ++slot) {
        term *t = map_terminal(slot);
        if (!t) continue;
        int rows, cols;
        panel_size(slot, &rows, &cols);
        if (rows <= 0 || cols <= 0) continue;
        // Moves in half panels until the grid is inside. With 22 rows at offset 0, row 30 needs
        // one step to 11, which shows rows 11 to 32. Overshoot past the level's edge is clamped
        // afterwards.
        int oy = t->map_row_offset, ox = t->map_col_offset;
        while (y >= oy + rows) oy += half_step(rows);
        while (y < oy) oy -= half_step(rows);
        while (x >= ox + cols) ox += half_step(cols);
        while (x < ox) ox -= half_step(cols);
        changed |= set_panel_offsets(slot, oy, ox);
    }
    return changed;
}

bool panel_shift(int direction) {
    // The direction indexes the step tables, so it is checked first.
    if (direction < 1 || direction > 9) return false;
    bool changed = false;
    for (int slot = 0; slot < TERM_COUNT; ++slot) {
        term *t = map_terminal(slot);
        if (!t) continue;
        int rows, cols;
        panel_size(slot, &rows, &cols);
        changed |= set_panel_offsets(slot, t->map_row_offset + dir_row_step[direction] * (rows / 2),
                                     t->map_col_offset + dir_col_step[direction] * (cols / 2));
    }
    return changed;
}

// Keeps the offset while the player is in the middle half of the panel, otherwise centres on them.
// With n = 22 and o = 0, positions 5 to 15 stay and 16 gives 16 - 11 = 5. With center_player on,
// any off-centre position recentres, unless a run is exempted by run_avoid_center.
static int recentred_offset(int p, int o, int n) {
    int h = n / 2;
    bool lazy = !op_ptr->opt[OPT_center_player] || (player.running && op_ptr->opt[OPT_run_avoid_center]) || p == o + h;
    if (lazy && o + n / 4 <= p && p < o + 3 * n / 4) return o;
    return p - h;
}

bool panel_recenter_player() {
    bool changed = false;
    for (int slot = 0; slot < TERM_COUNT; ++slot) {
        term *t = map_terminal(slot);
        if (!t) continue;
        int rows, cols;
        panel_size(slot, &rows, &cols);
        changed |= set_panel_offsets(slot, recentred_offset(player.py, t->map_row_offset, rows),
                                     recentred_offset(player.px, t->map_col_offset, cols));
    }
    return changed;
}
