// Map memory and light: remembering seen grids, magic mapping, and lighting the level, the town and rooms.
#include "dungeon/light.h"

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/term.h"

// Maintains what the player remembers of the level (GRID_MEMO, and marked on objects) and which
// grids are lit (GRID_GLOW). The whole-level and town functions change flags in bulk and only
// request an update and redraw for later. The room functions act at once: collect_room gathers the
// room into temp_rows and temp_cols, the flags are changed, the view is updated and then each grid
// is redrawn. GRID_TEMP marks grids already in that list, so whoever calls collect_room must clear
// the bit from each of them and reset temp_count.
uint8_t temp_rows[TEMP_GRIDS_MAX];
uint8_t temp_cols[TEMP_GRIDS_MAX];
int temp_count;

// Row and column steps, the four orthogonal ones first.
constexpr int NEIGHBOURS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};

void remember_grid(int y, int x) {
    uint8_t &f = grid_flags[y][x];
    if (!(f & GRID_SEEN)) return;
    // The pile is marked before the GRID_MEMO test, so objects that land on an already remembered
    // grid are still noticed.
    for (int o = grid_object[y][x]; o; o = o_list[o].next_o_idx) o_list[o].marked = 1;
    if (f & GRID_MEMO) return;
    // Anything but floor is always remembered. Floor needs an option: view_torch_grids covers any
    // seen floor, view_perma_grids only floor that glows.
    if (!terrain_floor_like(grid_terrain[y][x]) || op_ptr->opt[OPT_view_torch_grids] ||
        ((f & GRID_GLOW) && op_ptr->opt[OPT_view_perma_grids])) {
        f |= GRID_MEMO;
    }
}

void map_area() {
    int rows = 0, cols = 0;
    panel_size(0, &rows, &cols);
    const term *t = term_list[0];
    int row_offset = t ? t->map_row_offset : 0, col_offset = t ? t->map_col_offset : 0;
    int height = t ? t->height : rows + 2;

    // The box reaches a random distance beyond the panel on each side. With a row offset of 30,
    // the first row falls between 20 and 29.
    int y1 = row_offset - rand_int(10) - 1;
    int y2 = row_offset + height - 1 + rand_int(10);
    int x1 = col_offset - rand_int(20) - 1;
    int x2 = col_offset + cols + 1 + rand_int(20);
    // Keeping the scan off the outer ring lets the neighbour lookups below stay inside the grid
    // arrays.
    if (y1 < 1) y1 = 1;
    if (y2 > DUNGEON_ROWS - 1) y2 = DUNGEON_ROWS - 1;
    if (x1 < 1) x1 = 1;
    if (x2 > DUNGEON_COLS - 1) x2 = DUNGEON_COLS - 1;

    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            // Walls are mapped only as neighbours of a passable grid, so the inside of solid rock
            // stays unknown. Passable grids other than floor are remembered themselves; plain
            // floor is not.
            if (terrain_wall_like(grid_terrain[y][x])) continue;
            if (!terrain_floor_like(grid_terrain[y][x])) grid_flags[y][x] |= GRID_MEMO;
            for (const auto &d : NEIGHBOURS) {
                int ny = y + d[0], nx = x + d[1];
                if (terrain_wall_like(grid_terrain[ny][nx])) grid_flags[ny][nx] |= GRID_MEMO;
            }
        }
    }
    player.redraw |= PR_MAP;
    player.window |= PW_OVERHEAD | PW_MAP;
}

// Only sets request bits; nothing is recomputed or drawn here.
static void request_level_redraw() {
    player.update |= PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS;
    player.redraw |= PR_MAP;
    player.window |= PW_OVERHEAD | PW_MAP | PW_MONLIST;
}

static void mark_floor_objects(uint8_t mark) {
    if (!o_list) return;
    // Skips empty slots and objects carried by monsters, which are not on the floor.
    for (int i = 1; i < o_max; ++i) {
        if (o_list[i].k_idx && !o_list[i].held_m_idx) o_list[i].marked = mark;
    }
}

void wiz_lite() {
    mark_floor_objects(1);
    bool memo_floors = op_ptr->opt[OPT_view_perma_grids] && !op_ptr->opt[OPT_view_torch_grids];
    // Leaving out the border keeps each three-by-three block in bounds. The block lights the
    // passable grid itself and the walls around it.
    for (int y = 1; y < DUNGEON_ROWS - 1; ++y) {
        for (int x = 1; x < DUNGEON_COLS - 1; ++x) {
            if (terrain_wall_like(grid_terrain[y][x])) continue;
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    grid_flags[ny][nx] |= GRID_GLOW;
                    if (!terrain_floor_like(grid_terrain[ny][nx]) || memo_floors) grid_flags[ny][nx] |= GRID_MEMO;
                }
            }
        }
    }
    request_level_redraw();
}

void wiz_dark() {
    // Only the memory bit goes; GRID_GLOW stays, so lit grids remain lit.
    for (auto &row : grid_flags) {
        for (uint8_t &f : row) f &= ~GRID_MEMO;
    }
    mark_floor_objects(0);
    request_level_redraw();
}

void light_town(bool daytime) {
    bool perma = op_ptr->opt[OPT_view_perma_grids];
    for (int y = 0; y < TOWN_ROWS; ++y) {
        for (int x = 0; x < TOWN_COLS; ++x) {
            uint8_t &f = grid_flags[y][x];
            if (!terrain_floor_like(grid_terrain[y][x])) {
                f |= GRID_GLOW | GRID_MEMO;
            } else if (daytime) {
                f |= GRID_GLOW;
                if (perma) f |= GRID_MEMO;
            } else {
                f &= ~GRID_GLOW;
                if (perma) f &= ~GRID_MEMO;
            }
        }
    }
    // A second pass is needed because the first one darkens floor at night. Done in one pass, a
    // floor grid lit by a shop could be darkened again when the scan reached it.
    for (int y = 0; y < TOWN_ROWS; ++y) {
        for (int x = 0; x < TOWN_COLS; ++x) {
            int t = grid_terrain[y][x];
            if (t < TERRAIN_SHOP_FIRST || t > TERRAIN_SHOP_LAST) continue;
            for (const auto &d : NEIGHBOURS) {
                int ny = y + d[0], nx = x + d[1];
                if (!in_bounds(ny, nx)) continue;
                grid_flags[ny][nx] |= GRID_GLOW;
                if (perma) grid_flags[ny][nx] |= GRID_MEMO;
            }
        }
    }
    request_level_redraw();
}

static void add_room_grid(int y, int x) {
    if (!in_bounds(y, x)) return;
    uint8_t &f = grid_flags[y][x];
    // The GRID_TEMP test keeps a grid from being listed twice, which also ends the flood. Once the
    // list is full, further grids are dropped.
    if (!(f & GRID_ROOM) || (f & GRID_TEMP) || temp_count >= TEMP_GRIDS_MAX) return;
    f |= GRID_TEMP;
    temp_rows[temp_count] = static_cast<uint8_t>(y);
    temp_cols[temp_count] = static_cast<uint8_t>(x);
    ++temp_count;
}

static void collect_room(int y, int x) {
    temp_count = 0;
    add_room_grid(y, x);
    // The list doubles as the queue: temp_count grows while the loop runs. Wall grids are listed
    // but not expanded, so the room's walls change with it and the flood stops there. A start
    // outside any room leaves the list empty.
    for (int i = 0; i < temp_count; ++i) {
        int gy = temp_rows[i], gx = temp_cols[i];
        if (grid_flags[gy][gx] & GRID_WALL) continue;
        for (const auto &d : NEIGHBOURS) add_room_grid(gy + d[0], gx + d[1]);
    }
}

// The view and the monsters' visibility change at once, so that the redraws below show the new
// light and a sleeper it reveals is seen waking.
static void update_view_now() {
    player.update |= PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS;
    update_stuff();
}

static void wake_in_light(int y, int x) {
    int m_idx = grid_monster[y][x];
    if (m_idx <= 0 || !mon_list) return;
    monster_type &m = mon_list[m_idx];
    if (m.csleep <= 0) return;
    const monster_race &race = mr_info[m.r_idx];
    // The chance to wake is 25 percent, 10 for a stupid race and 100 for a smart one, with smart
    // winning if both are set. At 100 the roll, at most 99, always wakes it.
    int chance = 25;
    if (race.flags2 & RF2_STUPID) chance = 10;
    if (race.flags2 & RF2_SMART) chance = 100;
    if (rand_int(100) >= chance) return;
    m.csleep = 0;
    // The monster wakes either way; the message appears only if the player can see it.
    if (m.ml) {
        char name[80];
        monster_desc(name, sizeof(name), &m, 0);
        msg_print(format_shared("%^sが目を覚ました。", name));
    }
}

void lite_room(int y, int x) {
    collect_room(y, x);
    for (int i = 0; i < temp_count; ++i) {
        uint8_t &f = grid_flags[temp_rows[i]][temp_cols[i]];
        // Dropping GRID_TEMP here readies the grids for the next collect_room, and the glow must
        // be set before the view update that depends on it.
        f = static_cast<uint8_t>((f & ~GRID_TEMP) | GRID_GLOW);
    }
    update_view_now();
    for (int i = 0; i < temp_count; ++i) {
        redraw_grid(temp_rows[i], temp_cols[i]);
        wake_in_light(temp_rows[i], temp_cols[i]);
    }
    temp_count = 0;
}

void unlite_room(int y, int x) {
    collect_room(y, x);
    for (int i = 0; i < temp_count; ++i) {
        int gy = temp_rows[i], gx = temp_cols[i];
        uint8_t &f = grid_flags[gy][gx];
        f &= ~(GRID_TEMP | GRID_GLOW);
        // Darkened floor is also forgotten, while walls, doors and other features stay on the map.
        if (terrain_floor_like(grid_terrain[gy][gx])) f &= ~GRID_MEMO;
    }
    update_view_now();
    for (int i = 0; i < temp_count; ++i) redraw_grid(temp_rows[i], temp_cols[i]);
    temp_count = 0;
}
