// Keypad directions on the grid: the row and column step of each direction 0-9, and the eight that move.
#pragma once

#include <array>

// 1 down-left, 2 down, 3 down-right, 4 left, 5 none, 6 right, 7 up-left, 8 up, 9 up-right.
inline constexpr std::array<int, 10> dir_row_step = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
inline constexpr std::array<int, 10> dir_col_step = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};

// The eight directions that move, for random steps.
inline constexpr std::array<int, 8> moving_dirs = {2, 8, 6, 4, 3, 1, 9, 7};

// The row or column steps of the eight moving directions, in their order: the order in which scans
// of a grid's neighbours visit them.
constexpr std::array<int, 8> moving_steps(const std::array<int, 10> &step) {
    std::array<int, 8> s{};
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = step[moving_dirs[i]];
    return s;
}
inline constexpr std::array<int, 8> moving_row_step = moving_steps(dir_row_step);
inline constexpr std::array<int, 8> moving_col_step = moving_steps(dir_col_step);

inline bool dir_is_diagonal(int d) { return d % 2 == 1 && d != 5; }

// The direction of the step from (y1, x1) towards the neighbouring grid (y2, x2); 5 for the same grid.
inline int direction_between(int y1, int x1, int y2, int x2) {
    if (y1 == y2 && x1 == x2) return 5;
    if (x1 == x2) return y1 < y2 ? 2 : 8;
    if (y1 == y2) return x1 < x2 ? 6 : 4;
    if (y1 < y2) return x1 < x2 ? 3 : 1;
    return x1 < x2 ? 9 : 7;
}
