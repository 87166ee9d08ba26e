// The projection engine: paths, the set of grids a bolt, beam or ball affects, its animation, and its elements.
#include "effects/project.h"

#include <algorithm>
#include <array>

#include "data/visuals.h"
#include "dungeon/appearance.h"
#include "dungeon/cave.h"
#include "dungeon/map_display.h"
#include "dungeon/sight.h"
#include "dungeon/tracking.h"
#include "effects/project_effects.h"
#include "monster/monster.h"
#include "player/player.h"
#include "term/options.h"
#include "term/term.h"

// Traces a bolt, beam or ball from its source towards its target, draws it, and hands each grid it
// reaches to the effect functions. project_area follows the path of projection_path, gathers the
// grids by distance from where the path ended and animates them; project then walks that list once
// per kind of target: terrain, objects, monsters, player. The variables here link the layers:
// project clears the count before the monster pass, the monster effect raises it and stores the
// grid, and project reads both afterwards.
int proj_monster_count, proj_monster_y, proj_monster_x;

// Element colours by GF_ number; the unnamed and control elements are white.
static constexpr std::array<uint8_t, 60> element_colour = {
    TERM_WHITE,    TERM_WHITE,   TERM_WHITE,   TERM_VIOLET, TERM_L_DARK,   TERM_L_DARK,  // 0-5
    TERM_ORANGE,   TERM_L_DARK,  TERM_SLATE,   TERM_RED,    TERM_RED,      TERM_WHITE,   // 6-11
    TERM_L_WHITE,  TERM_L_WHITE, TERM_UMBER,   TERM_L_BLUE, TERM_SLATE,    TERM_BLUE,    // 12-17
    TERM_RED,      TERM_WHITE,   TERM_GREEN,   TERM_WHITE,  TERM_ORANGE,   TERM_L_DARK,  // 18-23
    TERM_WHITE,    TERM_L_UMBER, TERM_YELLOW,  TERM_UMBER,  TERM_L_RED,    TERM_L_GREEN, // 24-29
    TERM_VIOLET,   TERM_VIOLET,  TERM_WHITE,   TERM_WHITE,  TERM_WHITE,    TERM_WHITE,   // 30-35
    TERM_WHITE,    TERM_WHITE,   TERM_WHITE,   TERM_WHITE,  TERM_WHITE,    TERM_WHITE,   // 36-41
    TERM_WHITE,    TERM_WHITE,   TERM_WHITE,   TERM_WHITE,  TERM_WHITE,    TERM_WHITE,   // 42-47
    TERM_WHITE,    TERM_WHITE,   TERM_WHITE,   TERM_WHITE,  TERM_WHITE,    TERM_WHITE,   // 48-53
    TERM_WHITE,    TERM_WHITE,   TERM_WHITE,   TERM_WHITE,  TERM_WHITE,    TERM_WHITE,   // 54-59
};

uint8_t projection_colour(int type) {
    if (type < 0 || type >= static_cast<int>(element_colour.size())) return TERM_WHITE;
    return element_colour[type];
}

// Picks the picture from the direction of one step: from (10, 10) to (9, 11) dy is -1 and dx 1, so
// dy == -dx and the missile is drawn as "/". A zero step, or one on no straight or diagonal line,
// keeps the explosion shape.
void bolt_picture(int y, int x, int ny, int nx, int type, uint8_t *attr, char *ch) {
    int dy = ny - y, dx = nx - x;
    int shape = 0x30, step = -1;  // step: 0 vertical, 1 horizontal, 2 "/", 3 "\"; -1 explosion or odd
    if (dy == 0 && dx == 0) {
    } else if (dx == 0) {
        shape = 0x40, step = 0;
    } else if (dy == 0) {
        shape = 0x50, step = 1;
    } else if (dy == -dx) {
        shape = 0x60, step = 2;
    } else if (dy == dx) {
        shape = 0x70, step = 3;
    }
    if (graphics_mode == 3) {
        int entry = step < 0 ? (type >= 0 && type < 64 ? type : 0) : (64 + (type & 0x3f));
        *attr = misc_to_attr[entry];
        *ch = static_cast<char>(misc_to_char[entry] + (step < 0 ? 0 : step));
        return;
    }
    int entry = shape + projection_colour(type);
    *attr = misc_to_attr[entry];
    *ch = misc_to_char[entry];
}

static bool wall_at(int y, int x) { return (grid_flags[y][x] & GRID_WALL) != 0; }

// Steps along the longer axis in whole numbers, moving sideways whenever frac, which grows by m a
// step, reaches half. For 2 rows by 5 columns half is 10, m is 8 and frac starts at 4: the sums
// 12, 0, 8 and 16 put the side steps after the first and fourth grids, so the rows run 0, 1, 1, 1,
// 2.
int projection_path(uint16_t *path, int range, int y1, int x1, int y2, int x2, int flags) {
    if (y1 == y2 && x1 == x2) return 0;
    if (range > PROJECT_RANGE) range = PROJECT_RANGE;
    if (range < 1) return 0;
    int ay = y2 < y1 ? y1 - y2 : y2 - y1, sy = y2 < y1 ? -1 : 1;
    int ax = x2 < x1 ? x1 - x2 : x2 - x1, sx = x2 < x1 ? -1 : 1;
    int half = ay * ax, full = 2 * half;
    int n = 0, k = 0, frac = 0, m = 0;
    int y = y1, x = x1;
    bool diagonal = ay == ax;
    if (ay > ax) {
        frac = ax * ax, m = 2 * frac, y += sy;
    } else if (ax > ay) {
        frac = ay * ay, m = 2 * frac, x += sx;
    } else {
        y += sy, x += sx;
    }
    while (in_bounds(y, x) && n < range) {
        path[n++] = path_grid(y, x);
        if (diagonal) k = n;
        // k counts the diagonal steps, and two of them cost as much as three straight ones: at
        // range 18 a straight path has 18 grids, a purely diagonal one stops at 12, since 12 + 12
        // / 2 is 18.
        if (n + k / 2 >= range) break;
        // The stops are tested after the grid is stored, so the target, wall or monster that ends
        // the path is its last grid.
        if (!(flags & PROJ_PASS_TARGET) && y == y2 && x == x2) break;
        if (wall_at(y, x)) break;
        if ((flags & PROJ_STOP_AT_MONSTER) && grid_monster[y][x] != 0) break;
        if (diagonal) {
            y += sy, x += sx;
            continue;
        }
        // On a straight line m and half are both 0, so the test below would pass at once and push
        // the path sideways.
        if (m) {
            frac += m;
            if (frac >= half) {
                if (ay > ax) x += sx; else y += sy;
                frac -= full;
                ++k;
            }
        }
        if (ay > ax) y += sy; else x += sx;
    }
    return n;
}

// The way back can cross other grids than the way out, so a true answer from one end does not
// settle it from the other.
bool grid_projectable(int y1, int x1, int y2, int x2) {
    uint16_t path[PROJECT_PATH_MAX];
    int n = projection_path(path, PROJECT_RANGE, y1, x1, y2, x2, 0);
    if (n == 0) return y1 == y2 && x1 == x2 && in_bounds(y2, x2) && !wall_at(y2, x2);
    uint16_t last = path[n - 1];
    if (path_row(last) != y2 || path_col(last) != x2) return false;
    return !wall_at(y2, x2);
}

static void projection_delay() {
    int d = op_ptr ? op_ptr->delay_factor : 0;
    if (d) Term_action(TERM_ACT_DELAY, d * d);
}

static void fresh_refresh() {
    if (op_ptr && op_ptr->opt[OPT_fresh_before]) Term_refresh();
}

static void show_picture(int y, int x, int ny, int nx, int typ) {
    uint8_t a = 0;
    char c = 0;
    bolt_picture(y, x, ny, nx, typ, &a, &c);
    show_char_at_grid(a, c, ny, nx);
}

static bool in_view(int y, int x) { return (grid_flags[y][x] & GRID_VIEW) != 0; }

bool project_area(blast_area *area, int who, int rad, int y, int x, int typ, uint8_t flags) {
    area->grids = 0;
    area->centre_y = y, area->centre_x = x;
    if (rad < 0) rad = 0;
    if (rad > PROJECT_RADIUS_MAX) rad = PROJECT_RADIUS_MAX;

    // The start stays on the target when the flag asks for it, when who is 0 or when the monster's
    // entry is unused; the path is then empty and the blast opens where it was aimed.
    int y1 = y, x1 = x;
    if (flags & PROJ_FROM_TARGET) {
        flags &= ~PROJ_FROM_TARGET;
    } else if (who < 0) {
        y1 = player.py, x1 = player.px;
    } else if (who > 0 && who < mon_max && mon_list[who].r_idx) {
        y1 = mon_list[who].fy, x1 = mon_list[who].fx;
    }
    // Aims may lie off the level (the path stops at its edge); the source may not.
    if (!in_bounds(y1, x1)) return false;
    if ((flags & PROJ_PASS_TARGET) && y1 == y && x1 == x) flags &= ~PROJ_PASS_TARGET;

    uint8_t *gy = area->y, *gx = area->x;
    int16_t *gm = area->within;
    std::fill(gm, gm + 16, int16_t{0});
    int grids = 0;
    // Grids beyond PROJECT_BLAST_MAX are dropped without notice, which keeps the arrays from
    // overflowing.
    auto collect = [&](int cy, int cx) {
        if (grids >= PROJECT_BLAST_MAX) return;
        gy[grids] = static_cast<uint8_t>(cy), gx[grids] = static_cast<uint8_t>(cx);
        ++grids;
    };
    bool hidden = (flags & PROJ_HIDDEN) || player.blind;
    bool visual = false;

    if (flags & PROJ_BEAM) collect(y1, x1);

    uint16_t path[PROJECT_PATH_MAX];
    int path_n = projection_path(path, PROJECT_RANGE, y1, x1, y, x, flags);
    handle_stuff();

    int cy = y1, cx = x1;
    for (int i = 0; i < path_n; ++i) {
        int ny = path_row(path[i]), nx = path_col(path[i]);
        // A ball bursts in the last open grid before the wall; a bolt of radius 0 goes on into the
        // wall grid, which becomes its centre.
        if (rad > 0 && wall_at(ny, nx)) break;
        int py = cy, px = cx;
        cy = ny, cx = nx;
        if (flags & PROJ_BEAM) collect(cy, cx);
        if (hidden) continue;
        if (in_view(cy, cx)) {
            show_picture(py, px, cy, cx, typ);
            move_cursor_to_grid(cy, cx);
            fresh_refresh();
            projection_delay();
            redraw_grid(cy, cx);
            fresh_refresh();
            if (flags & PROJ_BEAM) show_picture(cy, cx, cy, cx, typ);
            visual = true;
        } else if (visual) {
            projection_delay();
        }
    }

    // The last beam grid is also the centre, which ring 0 collects again; dropping it here keeps
    // it from being struck twice. A beam over 4 grids with radius 0 thus lists the start and those
    // 4, and within[1] is 5.
    if ((flags & PROJ_BEAM) && grids > 0) --grids;
    for (int dist = 0; dist <= rad; ++dist) {
        for (int yy = cy - dist; yy <= cy + dist; ++yy) {
            for (int xx = cx - dist; xx <= cx + dist; ++xx) {
                if (!in_bounds(yy, xx)) continue;
                if (grid_distance(cy, cx, yy, xx) != dist) continue;
                if (!line_of_sight(cy, cx, yy, xx)) continue;
                collect(yy, xx);
            }
        }
        gm[dist + 1] = static_cast<int16_t>(grids);
    }
    area->grids = grids;
    area->centre_y = cy, area->centre_x = cx;
    if (!grids) return false;

    if (!hidden) {
        bool drawn = false;
        for (int t = 0; t <= rad; ++t) {
            for (int i = gm[t]; i < gm[t + 1]; ++i) {
                if (!in_view(gy[i], gx[i])) continue;
                show_picture(gy[i], gx[i], gy[i], gx[i], typ);
                drawn = true;
            }
            move_cursor_to_grid(cy, cx);
            fresh_refresh();
            if (player.window) window_stuff();
            if (visual || drawn) projection_delay();
        }
        if (drawn) {
            for (int i = 0; i < grids; ++i)
                if (in_view(gy[i], gx[i])) redraw_grid(gy[i], gx[i]);
            move_cursor_to_grid(cy, cx);
            fresh_refresh();
        }
    }
    return true;
}

bool project(int who, int rad, int y, int x, int dam, int typ, uint8_t flags) {
    blast_area area;
    if (!project_area(&area, who, rad, y, x, typ, flags)) return false;
    // project_area limited its own copy of rad; the same limit is needed here because rad bounds
    // the index into within.
    if (rad < 0) rad = 0;
    if (rad > PROJECT_RADIUS_MAX) rad = PROJECT_RADIUS_MAX;
    const int grids = area.grids;
    const uint8_t *gy = area.y, *gx = area.x;
    const int16_t *gm = area.within;
    bool notice = false;

    // A ring left empty by walls shares its count with the next, so the distance may jump by more than one.
    auto each_grid = [&](auto &&effect) {
        // With within[1] and within[2] both 1 and within[3] 9, grid 0 has distance 0 and grid 1
        // goes straight to 2.
        int dist = 0;
        for (int i = 0; i < grids; ++i) {
            while (dist < rad && i >= gm[dist + 1]) ++dist;
            if (effect(dist, gy[i], gx[i])) return;
        }
    };
    if (flags & PROJ_AFFECT_GRIDS) {
        each_grid([&](int r, int gy1, int gx1) {
            if (project_grid_effect(who, r, gy1, gx1, dam, typ)) notice = true;
            return false;
        });
        // Pending updates are carried out before the later passes, which then meet the terrain as
        // this one left it.
        if (player.update) update_stuff();
    }
    if (flags & PROJ_AFFECT_OBJECTS) {
        each_grid([&](int r, int gy1, int gx1) {
            if (project_object_effect(who, r, gy1, gx1, dam, typ)) notice = true;
            return false;
        });
    }
    if (flags & PROJ_AFFECT_MONSTERS) {
        proj_monster_count = 0;
        each_grid([&](int r, int gy1, int gx1) {
            if (project_monster_effect(who, r, gy1, gx1, dam, typ)) notice = true;
            return false;
        });
        // Tracked only when exactly one monster was left standing. The index is read from the grid
        // the effect stored, as the monster may have been moved or replaced.
        if (who < 0 && proj_monster_count == 1 && in_bounds(proj_monster_y, proj_monster_x)) {
            int m_idx = grid_monster[proj_monster_y][proj_monster_x];
            if (m_idx > 0 && mon_list[m_idx].ml) {
                track_race(mon_list[m_idx].r_idx);
                track_health(m_idx);
            }
        }
        each_grid([&](int r, int gy1, int gx1) {
            if (!project_player_effect(who, r, gy1, gx1, dam, typ)) return false;
            notice = true;
            return true;
        });
    }
    return notice;
}
