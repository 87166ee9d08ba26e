// Distance and line of sight between grids, and a random grid in sight of another.
#include "dungeon/sight.h"

#include <cstdlib>

#include "dungeon/cave.h"
#include "foundation/random.h"

// Measures distance and sight between grids and picks random grids by both. grid_distance
// approximates by adding half the shorter axis to the longer, so 3 by 4 gives 4 + 1 = 5.
// line_of_sight handles adjacent, straight and knight's-move cases first and walks the rest in
// integer arithmetic. scatter_grid uses both through scatter_fits, which requires a candidate to
// be in bounds, near enough and visible.
int grid_distance(int y1, int x1, int y2, int x2) {
    int dy = std::abs(y2 - y1);
    int dx = std::abs(x2 - x1);
    return dy > dx ? dy + dx / 2 : dx + dy / 2;
}

static bool wall_at(int y, int x) { return grid_flags[y][x] & GRID_WALL; }

bool line_of_sight(int y1, int x1, int y2, int x2) {
    int dy = y2 - y1, dx = x2 - x1;
    int ay = std::abs(dy), ax = std::abs(dx);

    // Neither end is tested for being a wall, here or in the walks below, so a wall can itself be
    // seen.
    if (ax < 2 && ay < 2) return true;

    if (dx == 0) {
        int step = dy > 0 ? 1 : -1;
        for (int ty = y1 + step; ty != y2; ty += step) {
            if (wall_at(ty, x1)) return false;
        }
        return true;
    }
    if (dy == 0) {
        int step = dx > 0 ? 1 : -1;
        for (int tx = x1 + step; tx != x2; tx += step) {
            if (wall_at(y1, tx)) return false;
        }
        return true;
    }

    int sx = dx < 0 ? -1 : 1;
    int sy = dy < 0 ? -1 : 1;

    // Knight's moves: the one grid beside the start decides.
    if (ax == 1 && ay == 2 && !wall_at(y1 + sy, x1)) return true;
    if (ay == 1 && ax == 2 && !wall_at(y1, x1 + sx)) return true;

    // Scaled units that avoid fractions: f1 is one whole grid and f2 half a grid, the distance
    // from a grid's centre to its edge.
    int f2 = ax * ay;
    int f1 = f2 << 1;

    if (ax >= ay) {
        // qy is the line's height above the centre of row ty at the near edge of column tx, and m
        // is its rise per column. For dy 2 and dx 5: f2 = 10, qy = 4, m = 8, and the grids tested,
        // as (row, column) from the start, are (0,1), (1,1), (1,2), (1,3), (1,4) and (2,4).
        int qy = ay * ay;
        int m = qy << 1;
        int tx = x1 + sx;
        int ty = y1;
        // True only for an exact diagonal, which leaves the start through its corner and so begins
        // one row on.
        if (qy == f2) {
            ty = y1 + sy;
            qy -= f1;
        }
        while (tx != x2) {
            if (wall_at(ty, tx)) return false;
            qy += m;
            if (qy < f2) {
                tx += sx;
            } else if (qy > f2) {
                // The line crosses into the next row within this column, so that grid must be open
                // as well.
                ty += sy;
                if (wall_at(ty, tx)) return false;
                qy -= f1;
                tx += sx;
            } else {
                // The line passes exactly through a corner and touches no extra grid.
                ty += sy;
                qy -= f1;
                tx += sx;
            }
        }
        return true;
    }

    // The same walk with the axes exchanged, since rows are now the longer side.
    int qx = ax * ax;
    int m = qx << 1;
    int ty = y1 + sy;
    int tx = x1;
    if (qx == f2) {
        tx = x1 + sx;
        qx -= f1;
    }
    while (ty != y2) {
        if (wall_at(ty, tx)) return false;
        qx += m;
        if (qx < f2) {
            ty += sy;
        } else if (qx > f2) {
            tx += sx;
            if (wall_at(ty, tx)) return false;
            qx -= f1;
            ty += sy;
        } else {
            tx += sx;
            qx -= f1;
            ty += sy;
        }
    }
    return true;
}

static bool scatter_fits(int y, int x, int y0, int x0, int d) {
    if (!in_bounds_fully(y, x)) return false;
    // Trims the corners of the square: for d = 2 the offset (2,2) measures 3 and is refused. At d
    // = 1 the square already fits.
    if (d > 1 && grid_distance(y0, x0, y, x) > d) return false;
    return line_of_sight(y0, x0, y, x);
}

// Random draws first; should they all miss (a start on the outer ring, say), one of the grids
// that fit is chosen outright, and with none at all the start itself is the answer.
void scatter_grid(int *y, int *x, int y0, int x0, int d) {
    constexpr int DRAWS = 1000;
    for (int i = 0; i < DRAWS; ++i) {
        int ny = y0 - d + rand_int(2 * d + 1);
        int nx = x0 - d + rand_int(2 * d + 1);
        if (scatter_fits(ny, nx, y0, x0, d)) {
            *y = ny;
            *x = nx;
            return;
        }
    }
    int r = d < 0 ? 0 : d;
    int count = 0;
    // The first pass counts the fitting grids and the second, in the same order, stops at the
    // drawn one, so each is equally likely. With pick = 1 the second fitting grid is taken.
    for (int pass = 0; pass < 2; ++pass) {
        int pick = pass ? rand_int(count) : -1;
        for (int ny = y0 - r; ny <= y0 + r; ++ny) {
            for (int nx = x0 - r; nx <= x0 + r; ++nx) {
                if (!scatter_fits(ny, nx, y0, x0, d)) continue;
                if (pass == 0) {
                    ++count;
                } else if (pick-- == 0) {
                    *y = ny;
                    *x = nx;
                    return;
                }
            }
        }
        // Leaves before the second pass would draw from an empty range.
        if (count == 0) break;
    }
    *y = y0;
    *x = x0;
}
