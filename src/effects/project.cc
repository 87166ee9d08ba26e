// Projections: the grids a bolt or missile passes on its way.
#include "effects/project.h"

#include <cstdlib>

#include "dungeon/cave.h"

int projection_path(uint16_t *path, int range, int y1, int x1, int y2, int x2, int flags) {
    if (y1 == y2 && x1 == x2) return 0;
    if (range > PROJECT_RANGE) range = PROJECT_RANGE;
    if (range < 1) return 0;
    int ay = std::abs(y2 - y1), ax = std::abs(x2 - x1);
    int sy = y2 < y1 ? -1 : 1, sx = x2 < x1 ? -1 : 1;
    int half = ay * ax, full = half * 2;
    int n = 0, k = 0;
    int y = y1, x = x1, frac = 0, m = 0;
    bool vertical = ay > ax, diagonal = ay == ax;
    if (diagonal) {
        y += sy;
        x += sx;
    } else if (vertical) {
        frac = ax * ax;
        m = frac * 2;
        y += sy;
    } else {
        frac = ay * ay;
        m = frac * 2;
        x += sx;
    }
    while (true) {
        if (!in_bounds(y, x)) break;
        path[n++] = static_cast<uint16_t>(y * 256 + x);
        // A diagonal step covers as much ground as one and a half straight ones.
        if (n + (diagonal ? n : k) / 2 >= range) break;
        if (!(flags & PROJ_PASS_TARGET) && y == y2 && x == x2) break;
        if (grid_flags[y][x] & GRID_WALL) break;
        if ((flags & PROJ_STOP_AT_MONSTER) && grid_monster[y][x] != 0) break;
        if (diagonal) {
            y += sy;
            x += sx;
            continue;
        }
        if (m) {
            frac += m;
            if (frac >= half) {
                if (vertical) x += sx; else y += sy;
                frac -= full;
                ++k;
            }
        }
        if (vertical) y += sy; else x += sx;
    }
    return n;
}
