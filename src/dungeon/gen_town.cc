// The town: open ground walled by permanent rock, eight stores laid out from the town's own seed,
// and the down staircase the player starts on.
#include "data/game_state.h"
#include "dungeon/cave.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "dungeon/light.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "monster/place.h"

namespace {

constexpr int STORE_SLOT_ROWS = 2;
constexpr int STORE_SLOT_COLS = 4;
// Slots and stores are equal in number, so place_stores uses up its list exactly.
constexpr int STORES = STORE_SLOT_ROWS * STORE_SLOT_COLS;

void build_store(int n, int row, int col) {
    // Slot centres lie on rows 6 and 15 and columns 12, 26, 40 and 54. Stores reach at most 5
    // columns sideways, so neighbours keep at least three free columns between them.
    int y0 = 9 * row + 6;
    int x0 = 14 * col + 12;
    int y1 = y0 - randint(row == 0 ? 3 : 2);
    int y2 = y0 + randint(row == 1 ? 3 : 2);
    int x1 = x0 - randint(5);
    int x2 = x0 + randint(5);
    fill_rect(y1, x1, y2, x2, TERRAIN_PERMANENT);

    enum { BOTTOM, TOP, RIGHT, LEFT };
    int side = rand_int(4);
    bool faces_edge = (side == BOTTOM && row == 1) || (side == TOP && row == 0) ||
                      (side == RIGHT && col == STORE_SLOT_COLS - 1) || (side == LEFT && col == 0);
    // Rolled again only once, so an edge side remains possible: 1 in 4 for a corner slot, 1 in 16
    // for a middle one.
    if (faces_edge) side = rand_int(4);

    int y, x;
    switch (side) {
    case BOTTOM: y = y2; x = x1 + rand_int(x2 - x1 + 1); break;
    case TOP: y = y1; x = x1 + rand_int(x2 - x1 + 1); break;
    case RIGHT: y = y1 + rand_int(y2 - y1 + 1); x = x2; break;
    default: y = y1 + rand_int(y2 - y1 + 1); x = x1; break;
    }
    set_terrain(y, x, TERRAIN_SHOP_FIRST + n);
}

// Everything here is drawn from town_seed, so the town is laid out the same on every visit.
void place_stores() {
    // While this is on, each draw advances the same seeded sequence, so adding, removing or
    // reordering one shifts the layout after it.
    Rand_quick = true;
    quick_value = town_seed;

    int left[STORES];
    for (int i = 0; i < STORES; ++i) left[i] = i;
    int n = STORES;
    for (int row = 0; row < STORE_SLOT_ROWS; ++row) {
        for (int col = 0; col < STORE_SLOT_COLS; ++col) {
            int k = n > 1 ? rand_int(n) : 0;
            build_store(left[k], row, col);
            // The last unused store fills the gap, so none repeats: picking index 2 of eight moves
            // store 7 there and leaves seven.
            left[k] = left[--n];
        }
    }

    int y, x, tries = 0;
    do {
        // The stores are already up, so the search has to find floor between them; the bound stops
        // it from running for ever.
        if (++tries > GRID_SEARCH_TRIES) fatal_error("町に階段を置く場所がありません。");
        y = 3 + rand_int(16);
        x = 3 + rand_int(60);
    } while (!grid_empty_floor(y, x));
    set_terrain(y, x, TERRAIN_DOWN_STAIR);
    player_place(y, x);

    // Switched back before the monsters are placed, so they do not follow the town's seed.
    Rand_quick = false;
}

}  // namespace

void town_level_gen() {
    // The first half of each 100000 turns is day; night doubles the monsters from 4 to 8.
    bool day = game_turn % 100000 < 50000;
    fill_rect(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID);
    // Leaves a one-grid border of the permanent rock laid by the line before.
    fill_rect(1, 1, TOWN_ROWS - 2, TOWN_COLS - 2, TERRAIN_FLOOR);
    place_stores();
    light_town(day);
    for (int i = 0, n = day ? 4 : 8; i < n; ++i) alloc_monster(3, true);
}
