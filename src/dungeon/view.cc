// The player's view: the precomputed octant table and the per-turn walk that marks grids in view and lit.
#include "dungeon/view.h"

#include <algorithm>

#include "dungeon/cave.h"
#include "dungeon/flow.h"
#include "dungeon/map_display.h"
#include "dungeon/light.h"
#include "dungeon/sight.h"
#include "foundation/report.h"
#include "player/player.h"

// Works out what the player can see by walking eight mirrored octants outward and striking off
// sight slopes as walls block them. init_view_table has to run first: it fills view_table with one
// octant's grids, the slopes through each and the entries that follow it. compute_view follows
// those links from the player's grid, sets GRID_VIEW and GRID_SEEN, and lists the grids in
// view_grids. The next compute_view or clear_view takes the flags off again by that list, so
// view_count and the flags have to stay in step.
view_entry view_table[VIEW_TABLE_SIZE];
uint16_t view_grids[VIEW_GRIDS_MAX];
int view_count;

static uint16_t view_scratch[VIEW_GRIDS_MAX];  // the grids seen last turn, during compute_view

constexpr uint32_t SLOPE_WORD_FULL[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0x3fffffffu};
static_assert(VIEW_SLOPES == 3 * 32 + 30);

struct slope_span {
    int64_t min, max;
};

void init_view_table() {
    int64_t slopes[VIEW_SLOPES];
    int slope_count = 0;
    slope_span span[SIGHT_RANGE + 1][SIGHT_RANGE + 1];
    int grid_count = 0;

    for (int y = 0; y <= SIGHT_RANGE; ++y) {
        for (int x = y; x <= SIGHT_RANGE; ++x) {
            if (grid_distance(0, 0, y, x) > SIGHT_RANGE) continue;
            if (grid_count >= VIEW_TABLE_SIZE) {
                quit_program_fmt("場所が多すぎる(%d >= %d)!", grid_count, VIEW_TABLE_SIZE);
            }
            ++grid_count;
            slope_span &s = span[y][x];
            s.min = 999999999;
            s.max = 0;
            for (int corner = 0; corner < 4; ++corner) {
                // The corners lie half a grid from the centre, and v is the slope dy / dx times
                // 100000. For row 1, column 2 they give 33333, 100000, 20000 and 60000, so the
                // span is 20000 to 100000.
                int64_t top = y * SLOPE_SCALE + (corner & 1 ? 50000000 : -50000000);
                int64_t bottom = x * 1000 + (corner & 2 ? 500 : -500);
                int64_t v = top / bottom;
                s.min = std::min(s.min, v);
                s.max = std::max(s.max, v);
                if (v <= 0 || v > 100000) continue;
                if (std::find(slopes, slopes + slope_count, v) != slopes + slope_count) continue;
                if (slope_count >= VIEW_SLOPES) quit_program_fmt("Too many slopes (%d)!", VIEW_SLOPES);
                slopes[slope_count++] = v;
            }
        }
    }
    if (grid_count < VIEW_TABLE_SIZE) quit_program_fmt("場所が少なすぎる(%d < %d)!", grid_count, VIEW_TABLE_SIZE);
    if (slope_count < VIEW_SLOPES) quit_program_fmt("Too few slopes (%d < %d)!", slope_count, VIEW_SLOPES);
    std::sort(slopes, slopes + slope_count);

    // Breadth-first from (0, 0); an entry is numbered when it is appended.
    int appended = 1;
    view_table[0] = view_entry{};
    view_table[0].row = view_table[0].col = 0;
    for (int i = 0; i < appended; ++i) {
        view_entry &e = view_table[i];
        int y = e.row, x = e.col;
        const int octant_y[8] = {y, x, x, y, -y, -x, -x, -y};
        const int octant_x[8] = {x, y, -y, -x, -x, -y, y, x};
        // The walk adds these to the player's offset. The entry for row 1, column 2 becomes row 1,
        // column -2 in octant 3, which is 256 - 2 = 254.
        for (int o = 0; o < 8; ++o) e.offsets[o] = static_cast<int16_t>(octant_y[o] * GRID_STRIDE + octant_x[o]);
        for (int w = 0; w < 4; ++w) e.slope_bits[w] = 0;
        // Entry 0 keeps no slopes. A link of 0 means no grid, and an entry without slopes fails
        // the mask test in compute_view, so following such a link does nothing.
        if (i != 0) {
            for (int k = 0; k < slope_count; ++k) {
                if (span[y][x].min < slopes[k] && slopes[k] < span[y][x].max) e.slope_bits[k / 32] |= 1u << (k % 32);
            }
        }
        auto append = [&](int ny, int nx) -> uint8_t {
            if (grid_distance(0, 0, ny, nx) > SIGHT_RANGE) return 0;
            // Comparing with the last entry is enough to avoid duplicates: (0, 1) appends (0, 2)
            // and (1, 2), and (1, 1), which comes next, finds (1, 2) still last.
            const view_entry &last = view_table[appended - 1];
            if (!(last.row == ny && last.col == nx)) {
                if (appended >= VIEW_TABLE_SIZE) quit_program_fmt("場所が多すぎる(%d >= %d)!", appended, VIEW_TABLE_SIZE);
                view_entry &n = view_table[appended++];
                n = view_entry{};
                n.row = static_cast<uint8_t>(ny);
                n.col = static_cast<uint8_t>(nx);
            }
            return static_cast<uint8_t>(appended - 1);
        };
        e.next_straight = append(y, x + 1);
        e.next_diagonal = append(y + 1, x + 1);
        // Past entry 0, the grid (y, x + 1) is already the diagonal successor of the entry one row
        // up, so both links are made equal here and push drops the second.
        if (x == y) e.next_straight = e.next_diagonal;
        e.dist = static_cast<uint8_t>(grid_distance(0, 0, y, x));
        e.axis_dist = static_cast<uint8_t>(y == 0 ? x : (x == 0 || x == y) ? y : 0);
    }

    // The walk starts from entries 1 and 2, (0, 1) and (1, 1), so together they must carry every
    // slope. The 45-degree slope is in the second only, since the first one's span ends at exactly
    // 100000.
    for (int w = 0; w < 4; ++w) {
        if ((view_table[1].slope_bits[w] | view_table[2].slope_bits[w]) != SLOPE_WORD_FULL[w]) {
            quit_program("不正なビットマスクです！");
        }
    }
}

// A grid offset reached by the walk lies on the level; beyond the outer wall it does not.
static bool offset_on_level(int g) {
    return static_cast<unsigned>(g) < DUNGEON_ROWS * GRID_STRIDE && (g & (GRID_STRIDE - 1)) < DUNGEON_COLS;
}

static int step_toward(int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

void compute_view() {
    int scratch_count = 0;
    for (int i = 0; i < view_count; ++i) {
        uint8_t &f = grid_flags_at(view_grids[i]);
        // Grids seen last time carry GRID_TEMP until the end, so that gained and lost sight can be
        // told apart once the flags are rebuilt.
        if (f & GRID_SEEN) {
            f |= GRID_TEMP;
            view_scratch[scratch_count++] = view_grids[i];
        }
        f &= ~(GRID_VIEW | GRID_SEEN);
    }

    int radius = player.cur_lite;
    // The tests below use dist < radius, so a light of 2 becomes 3 and reaches distance 2, while a
    // light of 0 stays 0.
    if (radius > 0) ++radius;

    int count = 0;
    const int origin = grid_offset(player.py, player.px);
    uint8_t &here = grid_flags_at(origin);
    here |= GRID_VIEW;
    if (radius > 0 || (here & GRID_GLOW)) here |= GRID_SEEN;
    view_grids[count++] = static_cast<uint16_t>(origin);

    uint8_t queue[2 * VIEW_TABLE_SIZE + 4];
    for (int o = 0; o < 8; ++o) {
        uint32_t mask[4] = {SLOPE_WORD_FULL[0], SLOPE_WORD_FULL[1], SLOPE_WORD_FULL[2], SLOPE_WORD_FULL[3]};
        int head = 0, tail = 0;
        queue[tail++] = 1;
        queue[tail++] = 2;
        uint8_t last = 0;
        auto push = [&](uint8_t entry) {
            if (entry == last || tail >= static_cast<int>(sizeof(queue))) return;
            queue[tail++] = entry;
            last = entry;
        };
        while (head < tail) {
            const view_entry &e = view_table[queue[head++]];
            if (!((e.slope_bits[0] & mask[0]) | (e.slope_bits[1] & mask[1]) | (e.slope_bits[2] & mask[2]) |
                  (e.slope_bits[3] & mask[3]))) {
                continue;
            }
            int g = origin + e.offsets[o];
            if (!offset_on_level(g)) {
                for (int w = 0; w < 4; ++w) mask[w] &= ~e.slope_bits[w];
                continue;
            }
            uint8_t &f = grid_flags_at(g);
            if (f & GRID_WALL) {
                // The slopes are struck off before the GRID_VIEW test because each octant has its
                // own mask, and grids on an axis or diagonal belong to two octants.
                for (int w = 0; w < 4; ++w) mask[w] &= ~e.slope_bits[w];
                if (f & GRID_VIEW) continue;
                f |= GRID_VIEW;
                if (e.dist < radius) {
                    f |= GRID_SEEN;
                } else if (f & GRID_GLOW) {
                    int gy = g / GRID_STRIDE, gx = g % GRID_STRIDE;
                    // A glowing wall beyond the light is seen only if the next grid toward the
                    // player glows too, so a lit room's walls stay unseen from the dark side. With
                    // the player at (10, 10), a wall at (10, 15) depends on (10, 14).
                    if (grid_flags[step_toward(gy, player.py)][step_toward(gx, player.px)] & GRID_GLOW) f |= GRID_SEEN;
                }
            } else {
                push(e.next_straight);
                push(e.next_diagonal);
                if (f & GRID_VIEW) continue;
                f |= GRID_VIEW;
                if (e.dist < radius || (f & GRID_GLOW)) f |= GRID_SEEN;
            }
            if (count < VIEW_GRIDS_MAX) view_grids[count++] = static_cast<uint16_t>(g);
        }
    }

    if (player.blind) {
        // Blindness takes GRID_SEEN but leaves GRID_VIEW, and does so before the comparison below,
        // so that nothing new is remembered.
        for (int i = 0; i < count; ++i) grid_flags_at(view_grids[i]) &= ~GRID_SEEN;
    }

    for (int i = 0; i < count; ++i) {
        uint8_t f = grid_flags_at(view_grids[i]);
        if ((f & GRID_SEEN) && !(f & GRID_TEMP)) {
            int y = view_grids[i] / GRID_STRIDE, x = view_grids[i] % GRID_STRIDE;
            remember_grid(y, x);
            redraw_grid(y, x);
        }
    }
    for (int i = 0; i < scratch_count; ++i) {
        uint8_t &f = grid_flags_at(view_scratch[i]);
        f &= ~GRID_TEMP;
        if (!(f & GRID_SEEN)) redraw_grid(view_scratch[i] / GRID_STRIDE, view_scratch[i] % GRID_STRIDE);
    }
    view_count = count;
}

void clear_view() {
    for (int i = 0; i < view_count; ++i) {
        grid_flags_at(view_grids[i]) &= ~(GRID_VIEW | GRID_SEEN);
        redraw_grid(view_grids[i] / GRID_STRIDE, view_grids[i] % GRID_STRIDE);
    }
    view_count = 0;
}

void update_view_requests() {
    // When both view requests are set, as after an earthquake, forgetting first empties the list,
    // and the update then treats all it sees as new. Each bit is cleared before its work, so a
    // request raised meanwhile is kept.
    if (player.update & PU_FORGET_VIEW) {
        player.update &= ~PU_FORGET_VIEW;
        clear_view();
    }
    if (player.update & PU_UPDATE_VIEW) {
        player.update &= ~PU_UPDATE_VIEW;
        compute_view();
    }
    if (player.update & PU_FORGET_FLOW) {
        player.update &= ~PU_FORGET_FLOW;
        clear_flow();
    }
    if (player.update & PU_UPDATE_FLOW) {
        player.update &= ~PU_UPDATE_FLOW;
        compute_flow();
    }
}
