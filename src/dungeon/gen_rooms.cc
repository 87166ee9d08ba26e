// The ordinary rooms: simple, overlapping, cross-shaped and with an inner room, and the helpers that
// fill rooms with walls, doors, monsters, objects and traps.
#include <initializer_list>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "dungeon/quest.h"
#include "dungeon/sight.h"
#include "foundation/random.h"
#include "monster/place.h"
#include "object/make.h"
#include "player/player.h"

// Also notes the rectangle on the room being built, if there is one. Only two fit in rects, so a
// third would still set its flags but not be recorded.
void mark_room(int y1, int x1, int y2, int x2, bool lit) {
    if (room_in_progress && room_in_progress->rect_count < 2) {
        room_in_progress->rects[room_in_progress->rect_count++] = {static_cast<int16_t>(y1), static_cast<int16_t>(x1),
                                                                   static_cast<int16_t>(y2), static_cast<int16_t>(x2)};
    }
    uint8_t bits = lit ? GRID_ROOM | GRID_GLOW : GRID_ROOM;
    for (int y = y1; y <= y2; ++y) {
        // Bits are only added: where two rooms overlap, an unlit one does not darken grids that a
        // lit one has marked.
        for (int x = x1; x <= x2; ++x) grid_flags[y][x] |= bits;
    }
}

// Both corners are inclusive, here and in the other rectangle helpers.
void fill_rect(int y1, int x1, int y2, int x2, int terrain) {
    for (int y = y1; y <= y2; ++y) set_terrain_span(y, x1, x2, terrain);
}

void draw_rect(int y1, int x1, int y2, int x2, int terrain) {
    for (int y = y1; y <= y2; ++y) {
        set_terrain(y, x1, terrain);
        set_terrain(y, x2, terrain);
    }
    for (int x = x1; x <= x2; ++x) {
        set_terrain(y1, x, terrain);
        set_terrain(y2, x, terrain);
    }
}

// Both arms reach the rectangle's edges. The middle rounds down for positive coordinates: rows 3
// to 6 put the horizontal arm on row 4.
void plus_rect(int y1, int x1, int y2, int x2, int terrain) {
    int ym = (y1 + y2) / 2, xm = (x1 + x2) / 2;
    for (int y = y1; y <= y2; ++y) set_terrain(y, xm, terrain);
    for (int x = x1; x <= x2; ++x) set_terrain(ym, x, terrain);
}

// Changes the middle grid of all four sides, while hole_rect changes just one; neither draws the
// sides, so the wall must already stand.
void open_rect(int y1, int x1, int y2, int x2, int terrain) {
    int ym = (y1 + y2) / 2, xm = (x1 + x2) / 2;
    set_terrain(y1, xm, terrain);
    set_terrain(ym, x1, terrain);
    set_terrain(y2, xm, terrain);
    set_terrain(ym, x2, terrain);
}

// Given the same corners as an earlier draw_rect, this puts a single door in the middle of one
// side, each side being equally likely.
void hole_rect(int y1, int x1, int y2, int x2, int terrain) {
    int ym = (y1 + y2) / 2, xm = (x1 + x2) / 2;
    switch (rand_int(4)) {
    case 0: set_terrain(y1, xm, terrain); break;
    case 1: set_terrain(ym, x1, terrain); break;
    case 2: set_terrain(y2, xm, terrain); break;
    default: set_terrain(ym, x2, terrain); break;
    }
}

bool grid_empty_floor(int y, int x) {
    return grid_terrain[y][x] == TERRAIN_FLOOR && !grid_object[y][x] && !grid_monster[y][x];
}

void vault_monsters(int y, int x, int count) {
    // The raise is relative and taken back at the end, so an early return added between the two
    // would leave later monsters too strong.
    monster_alloc_level += 2;
    for (int k = 0; k < count; ++k) {
        // Each monster gets nine tries at a free grid close by. If all are blocked it is dropped,
        // so count is an upper limit.
        for (int i = 0; i < 9; ++i) {
            int y1, x1;
            scatter_grid(&y1, &x1, y, x, 1);
            if ((grid_flags[y1][x1] & GRID_WALL) || grid_monster[y1][x1]) continue;
            place_monster(y1, x1, true, true);
            break;
        }
    }
    monster_alloc_level -= 2;
}

void vault_objects(int y, int x, int count) {
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < 11; ++i) {
            int y1, x1;
            // Redraws grids off the level without spending one of the eleven tries. Offsets run
            // from -2 to 2 in rows and -3 to 3 in columns.
            do {
                y1 = y - 2 + rand_int(5);
                x1 = x - 3 + rand_int(7);
            } while (!in_bounds(y1, x1));
            if (!grid_empty_floor(y1, x1)) continue;
            // Rolls 75 to 99 give gold, one time in four.
            if (rand_int(100) > 74) place_gold(y1, x1);
            else place_object(y1, x1, false, false);
            break;
        }
    }
}

// Searches yd rows and xd columns either way from the centre. Walls and occupied grids use up a
// try, and a trap that finds no place in six tries is left out.
void vault_traps(int y, int x, int yd, int xd, int count) {
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < 6; ++i) {
            int y1, x1;
            do {
                y1 = y - yd + rand_int(2 * yd + 1);
                x1 = x - xd + rand_int(2 * xd + 1);
            } while (!in_bounds(y1, x1));
            if (!grid_empty_floor(y1, x1)) continue;
            place_trap(y1, x1);
            break;
        }
    }
}

void vault_monster_pairs(int y, int x, int dx, int count) {
    vault_monsters(y, x - dx, randint(count));
    vault_monsters(y, x + dx, randint(count));
}

void place_random_stairs(int y, int x) {
    // An occupied grid gets no stairs, and the caller is not told.
    if (!grid_empty_floor(y, x)) return;
    int depth = player.depth;
    if (depth == 0) set_terrain(y, x, TERRAIN_DOWN_STAIR);
    else if (is_quest_level(depth) || depth > 126) set_terrain(y, x, TERRAIN_UP_STAIR);
    else set_terrain(y, x, rand_int(100) >= 50 ? TERRAIN_UP_STAIR : TERRAIN_DOWN_STAIR);
}

// Depth 1 is always lit, depth 13 in 13 cases of 25, and below depth 25 no room is. Each call
// rolls again, so a builder asks once and passes the answer on.
static bool room_is_lit() { return player.depth <= randint(25); }

void build_simple_room(int yc, int xc) {
    bool lit = room_is_lit();
    // Since randint starts at 1, the floor is at least 3 by 3 around the centre and at most 8 rows
    // by 23 columns.
    int y1 = yc - randint(4);
    int x1 = xc - randint(11);
    int y2 = yc + randint(3);
    int x2 = xc + randint(11);
    // The marked area includes the outer wall, so wall grids carry GRID_ROOM as well; build_tunnel
    // therefore tests for outer wall before it tests the flag.
    mark_room(y1 - 1, x1 - 1, y2 + 1, x2 + 1, lit);
    draw_rect(y1 - 1, x1 - 1, y2 + 1, x2 + 1, TERRAIN_GRANITE_OUTER);
    fill_rect(y1, x1, y2, x2, TERRAIN_FLOOR);
    if (rand_int(20) == 0) {
        // Pillars stand two apart from the top left corner, so none touch. A 3 by 3 floor gets its
        // four corners filled and keeps a plus-shaped space.
        for (int y = y1; y <= y2; y += 2) {
            for (int x = x1; x <= x2; x += 2) set_terrain(y, x, TERRAIN_GRANITE_INNER);
        }
    } else if (rand_int(50) == 0) {
        // Pillars along the edges only, starting two grids in from the corners; a floor three rows
        // high gets none on its left and right sides.
        for (int y = y1 + 2; y <= y2 - 2; y += 2) {
            set_terrain(y, x1, TERRAIN_GRANITE_INNER);
            set_terrain(y, x2, TERRAIN_GRANITE_INNER);
        }
        for (int x = x1 + 2; x <= x2 - 2; x += 2) {
            set_terrain(y1, x, TERRAIN_GRANITE_INNER);
            set_terrain(y2, x, TERRAIN_GRANITE_INNER);
        }
    }
}

// Two floors: each marked and outlined with one-grid margins, the outlines before either floor.
static void build_two_floors(const grid_rect &a, const grid_rect &b, bool lit) {
    // These two marks fill both rectangle slots of the room entry.
    mark_room(a.y1 - 1, a.x1 - 1, a.y2 + 1, a.x2 + 1, lit);
    mark_room(b.y1 - 1, b.x1 - 1, b.y2 + 1, b.x2 + 1, lit);
    draw_rect(a.y1 - 1, a.x1 - 1, a.y2 + 1, a.x2 + 1, TERRAIN_GRANITE_OUTER);
    draw_rect(b.y1 - 1, b.x1 - 1, b.y2 + 1, b.x2 + 1, TERRAIN_GRANITE_OUTER);
    // Filling the floors last cuts away the stretches of outline that run through the other floor,
    // which joins the two into one open space.
    fill_rect(a.y1, a.x1, a.y2, a.x2, TERRAIN_FLOOR);
    fill_rect(b.y1, b.x1, b.y2, b.x2, TERRAIN_FLOOR);
}

// The members are 16-bit, and brace initialization from int needs the explicit casts.
static grid_rect rect(int y1, int x1, int y2, int x2) {
    return {static_cast<int16_t>(y1), static_cast<int16_t>(x1), static_cast<int16_t>(y2), static_cast<int16_t>(x2)};
}

// Both rectangles reach at least one grid from the centre in each direction, so they always share
// a 3 by 3 area. Their limits are mirrored: the first goes up to 4 rows up and 3 down, the second
// 3 up and 4 down.
void build_overlapping_rooms(int yc, int xc) {
    bool lit = room_is_lit();
    int ay1 = yc - randint(4);
    int ax1 = xc - randint(11);
    int ay2 = yc + randint(3);
    int ax2 = xc + randint(10);
    int by1 = yc - randint(3);
    int bx1 = xc - randint(10);
    int by2 = yc + randint(4);
    int bx2 = xc + randint(11);
    build_two_floors(rect(ay1, ax1, ay2, ax2), rect(by1, bx1, by2, bx2), lit);
}

void build_cross_room(int yc, int xc) {
    bool lit = room_is_lit();
    // The arms are three grids wide and cross in a 3 by 3 square. They reach 3 or 4 rows and 3 to
    // 11 columns from the centre.
    int dy = 3 + rand_int(2);
    int dx = 3 + rand_int(9);
    build_two_floors(rect(yc - dy, xc - 1, yc + dy, xc + 1), rect(yc - 1, xc - dx, yc + 1, xc + dx), lit);

    switch (rand_int(4)) {
    case 1:
        fill_rect(yc - 1, xc - 1, yc + 1, xc + 1, TERRAIN_GRANITE_INNER);
        break;
    case 2:
        // The ring leaves one open grid, the centre, which holds the object. The object comes
        // before the traps, whose empty-floor test then keeps them off its grid.
        draw_rect(yc - 1, xc - 1, yc + 1, xc + 1, TERRAIN_GRANITE_INNER);
        hole_rect(yc - 1, xc - 1, yc + 1, xc + 1, TERRAIN_SECRET_DOOR);
        place_object(yc, xc, false, false);
        vault_monsters(yc, xc, rand_int(2) + 3);
        vault_traps(yc, xc, 4, 4, rand_int(3) + 2);
        break;
    case 3:
        // Taken together: a pinched crossing 9 times in 27, an inner plus 6, a single pillar 4,
        // and nothing 8.
        if (rand_int(3) != 0) {
            if (rand_int(3) == 0) plus_rect(yc - 1, xc - 1, yc + 1, xc + 1, TERRAIN_GRANITE_INNER);
            else if (rand_int(3) == 0) set_terrain(yc, xc, TERRAIN_GRANITE_INNER);
        } else {
            // These eight pillars narrow each arm to its middle grid just outside the crossing.
            for (int y : {yc - 1, yc + 1}) {
                set_terrain(y, xc - 2, TERRAIN_GRANITE_INNER);
                set_terrain(y, xc + 2, TERRAIN_GRANITE_INNER);
            }
            for (int x : {xc - 1, xc + 1}) {
                set_terrain(yc - 2, x, TERRAIN_GRANITE_INNER);
                set_terrain(yc + 2, x, TERRAIN_GRANITE_INNER);
            }
            // The side middles of this rectangle are exactly the four gaps left by the pillars, so
            // the doors close off the crossing.
            if (rand_int(3) == 0) open_rect(yc - 2, xc - 2, yc + 2, xc + 2, TERRAIN_SECRET_DOOR);
        }
        break;
    default:
        break;
    }
}

// From outside in: wall at 5 rows and 12 columns from the centre, a one-grid walk, then the inner
// wall at 3 and 10. The inner wall is drawn over the floor and has no opening, so callers must add
// doors. It encloses 5 by 19 grids.
void build_large_room(int yc, int xc, bool lit) {
    mark_room(yc - 5, xc - 12, yc + 5, xc + 12, lit);
    draw_rect(yc - 5, xc - 12, yc + 5, xc + 12, TERRAIN_GRANITE_OUTER);
    fill_rect(yc - 4, xc - 11, yc + 4, xc + 11, TERRAIN_FLOOR);
    draw_rect(yc - 3, xc - 10, yc + 3, xc + 10, TERRAIN_GRANITE_INNER);
}

void build_inner_room(int yc, int xc) {
    build_large_room(yc, xc, room_is_lit());
    // The corners of the inner wall drawn by build_large_room; they must match it for the doors to
    // land in that wall.
    int y1 = yc - 3, x1 = xc - 10, y2 = yc + 3, x2 = xc + 10;

    switch (rand_int(5)) {
    case 0:
        hole_rect(y1, x1, y2, x2, TERRAIN_SECRET_DOOR);
        vault_monsters(yc, xc, 1);
        break;
    case 1: {
        hole_rect(y1, x1, y2, x2, TERRAIN_SECRET_DOOR);
        draw_rect(yc - 1, xc - 1, yc + 1, xc + 1, TERRAIN_GRANITE_INNER);
        // One of seven consecutive door terrains starting at TERRAIN_LOCKED_DOOR_FIRST.
        int lock = TERRAIN_LOCKED_DOOR_FIRST + rand_int(7);
        hole_rect(yc - 1, xc - 1, yc + 1, xc + 1, lock);
        vault_monsters(yc, xc, rand_int(3) + 3);
        if (rand_int(100) < 80) place_object(yc, xc, false, false);
        else place_random_stairs(yc, xc);
        // Four rows either way reaches past the inner wall, so traps can also lie in the walk
        // above and below it.
        vault_traps(yc, xc, 4, 10, rand_int(3) + 3);
        break;
    }
    case 2:
        hole_rect(y1, x1, y2, x2, TERRAIN_SECRET_DOOR);
        fill_rect(yc - 1, xc - 1, yc + 1, xc + 1, TERRAIN_GRANITE_INNER);
        if (rand_int(2) == 0) {
            // With 4 the side blocks cover columns 4 to 6 from the centre, with 5 columns 5 to 7.
            int near = rand_int(100) >= 50 ? 4 : 5;
            fill_rect(yc - 1, xc - near - 2, yc + 1, xc - near, TERRAIN_GRANITE_INNER);
            fill_rect(yc - 1, xc + near, yc + 1, xc + near + 2, TERRAIN_GRANITE_INNER);
        }
        if (rand_int(3) == 0) {
            // The centre block splits this ring into two small cells. A side block at distance 4
            // shortens its cell, but the grids 2 and 3 columns out stay open for the contents and
            // the door.
            draw_rect(yc - 1, xc - 5, yc + 1, xc + 5, TERRAIN_GRANITE_INNER);
            // The row is either yc - 1 or yc + 1, so each cell opens up or down independently of
            // the other.
            place_secret_door(yc - 1 + 2 * rand_int(2), xc - 3);
            place_secret_door(yc - 1 + 2 * rand_int(2), xc + 3);
            vault_monster_pairs(yc, xc, 2, 2);
            if (rand_int(3) == 0) place_object(yc, xc - 2, false, false);
            if (rand_int(3) == 0) place_object(yc, xc + 2, false, false);
        }
        break;
    case 3:
        hole_rect(y1, x1, y2, x2, TERRAIN_SECRET_DOOR);
        for (int y = yc - 2; y <= yc + 2; ++y) {
            for (int x = xc - 9; x <= xc + 9; ++x) {
                // A checkerboard whose open grids touch only at their corners. It follows absolute
                // coordinates, so the centre is open only when yc + xc is even.
                if ((x + y) & 1) set_terrain(y, x, TERRAIN_GRANITE_INNER);
            }
        }
        vault_monster_pairs(yc, xc, 5, 3);
        // The two trap areas overlap in the middle and extend to column 11 on their own side,
        // which takes in the walk outside the inner wall.
        vault_traps(yc, xc - 3, 2, 8, randint(3));
        vault_traps(yc, xc + 3, 2, 8, randint(3));
        vault_objects(yc, xc, 3);
        break;
    default:
        // The arms meet the inner wall and divide the space into four quarters. No hole_rect is
        // used here; four secret doors are placed instead.
        plus_rect(yc - 2, xc - 9, yc + 2, xc + 9, TERRAIN_GRANITE_INNER);
        if (rand_int(100) >= 50) {
            int i = randint(3);
            // With i = 2, for example, both side walls get doors at yc - 2 and yc + 2, one for
            // each quarter.
            for (int y : {yc - i, yc + i}) {
                place_secret_door(y, xc - 10);
                place_secret_door(y, xc + 10);
            }
        } else {
            int i = randint(10);
            for (int x : {xc - i, xc + i}) {
                place_secret_door(yc - 3, x);
                place_secret_door(yc + 3, x);
            }
        }
        vault_objects(yc, xc, rand_int(2) + 3);
        // The two calls aim at one spot in each quarter, with one to four monsters tried at each.
        vault_monster_pairs(yc + 1, xc, 4, 4);
        vault_monster_pairs(yc - 1, xc, 4, 4);
        break;
    }
}
