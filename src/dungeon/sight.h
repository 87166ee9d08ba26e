// Distance and line of sight between grids, and a random grid in sight of another.
#pragma once

// dy + dx / 2 when dy > dx, else dx + dy / 2, with dy and dx the absolute differences.
int grid_distance(int y1, int x1, int y2, int x2);
// Only GRID_WALL of the grids strictly between the two ends matters.
bool line_of_sight(int y1, int x1, int y2, int x2);
// A random grid fully inside the level within distance d of (y0, x0) and in sight of it.
void scatter_grid(int *y, int *x, int y0, int x0, int d);
