// Projections: the grids a bolt or missile passes on its way.
#pragma once

#include <cstdint>

constexpr int PROJECT_RANGE = 18;

enum : int {
    PROJ_FROM_TARGET = 0x01,
    PROJ_BEAM = 0x02,
    PROJ_PASS_TARGET = 0x04,
    PROJ_STOP_AT_MONSTER = 0x08,
    PROJ_AFFECT_GRIDS = 0x10,
    PROJ_AFFECT_OBJECTS = 0x20,
    PROJ_AFFECT_MONSTERS = 0x40,
    PROJ_HIDDEN = 0x80,
};

// A path grid packs row * 256 + column.
inline int path_row(uint16_t g) { return g >> 8; }
inline int path_col(uint16_t g) { return g & 0xFF; }

// The grids from (y1, x1) towards (y2, x2), the start excluded, at most range of them (and at most
// PROJECT_RANGE); the wall grid that stops it is part of the path. The number of grids written.
int projection_path(uint16_t *path, int range, int y1, int x1, int y2, int x2, int flags);
