// A small level for the grid tests: granite all round, info records with one look per terrain,
// and object and monster lists; every global it touches is put back afterwards.
#include "dungeon/cave_fixture.h"

#include <cstring>

#include "data/game_state.h"
#include "dungeon/flow.h"
#include "dungeon/view.h"
#include "term/options.h"
#include "term/term.h"

// Builds the level and the record tables that the grid tests run on. Setup clears the map and the
// player, fills the fixture's own arrays with simple looks, and then points the global tables at
// them, so the code under test reads these records. The helpers afterwards carve rooms and place
// the player, objects and monsters by writing to the same grids and lists. The symbol chosen here
// depends on the order of the checks: 49 is caught before the range up to 53, and 8 to 15 become
// '1' to '8'.
static char terrain_symbol(int t) {
    if (t <= 2) return t == 0 ? ' ' : '.';
    if (t == 3) return ';';
    if (t <= 5) return '\'';
    if (t == 6) return '<';
    if (t == 7) return '>';
    if (t <= 15) return static_cast<char>('1' + t - 8);
    if (t <= 31) return '^';
    if (t <= 47) return '+';
    if (t == 49) return ':';
    if (t <= 53) return '%';
    if (t <= 55) return '*';
    return '#';
}

void cave_test::SetUp() {
    static bool table_built = false;
    // The view table is built once per run and shared by all tests that use the fixture.
    if (!table_built) {
        init_view_table();
        table_built = true;
    }
    wipe_grid_arrays();
    level_exists = false;
    // The granite goes down first, and the permanent border then replaces its outermost rows and
    // columns.
    fill(0, 0, DUNGEON_ROWS - 1, DUNGEON_COLS - 1, TERRAIN_GRANITE);
    for (int x = 0; x < DUNGEON_COLS; ++x) {
        set_terrain(0, x, TERRAIN_PERMANENT_SOLID);
        set_terrain(DUNGEON_ROWS - 1, x, TERRAIN_PERMANENT_SOLID);
    }
    for (int y = 0; y < DUNGEON_ROWS; ++y) {
        set_terrain(y, 0, TERRAIN_PERMANENT_SOLID);
        set_terrain(y, DUNGEON_COLS - 1, TERRAIN_PERMANENT_SOLID);
    }
    view_count = 0;
    flow_counter = 0;
    player = player_type{};
    player.depth = 1;
    // Every option starts off, so a test switches on just those it depends on.
    std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
    std::memset(op_ptr->window_flag, 0, sizeof(op_ptr->window_flag));

    names[1] = 'a';  // offset 1 names every record that needs a name
    test_limits.max_terrain = TERRAINS;
    test_limits.max_kinds = KINDS;
    test_limits.max_monster_races = RACES;
    test_limits.max_flavors = FLAVORS;
    test_limits.max_objects = OBJECTS;
    test_limits.max_monsters = MONSTERS;
    for (int t = 0; t < TERRAINS; ++t) {
        terrain_type &r = terrains[t];
        r.name = r.jp_name = 1;
        r.shown_as = static_cast<uint8_t>(t);
        r.d_attr = r.x_attr = (t >= 16 && t <= 31) ? TERM_RED : (t >= 54 && t <= 55) ? TERM_ORANGE : TERM_WHITE;
        r.d_char = r.x_char = terrain_symbol(t);
    }
    // These two must come after the loop, which makes every terrain show as itself.
    terrains[TERRAIN_HIDDEN_TRAP].shown_as = TERRAIN_FLOOR;
    terrains[TERRAIN_SECRET_DOOR].shown_as = TERRAIN_GRANITE;
    kinds[0].x_attr = kinds[0].d_attr = TERM_L_BLUE;
    kinds[0].x_char = kinds[0].d_char = '&';  // the pile symbol
    for (int k = 1; k < KINDS; ++k) {
        kinds[k].name = kinds[k].jp_name = 1;
        kinds[k].d_attr = kinds[k].x_attr = TERM_L_UMBER;
        kinds[k].d_char = kinds[k].x_char = static_cast<char>('a' + k);  // 'b', 'c', ...
    }
    for (int f = 1; f < FLAVORS; ++f) {
        flavors[f].d_attr = flavors[f].x_attr = TERM_VIOLET;
        flavors[f].d_char = flavors[f].x_char = '?';
    }
    races[0].name = races[0].jp_name = 1;
    races[0].d_attr = races[0].x_attr = TERM_WHITE;
    races[0].d_char = races[0].x_char = '@';
    for (int r = 1; r < RACES; ++r) {
        races[r].name = races[r].jp_name = 1;
        races[r].d_attr = races[r].x_attr = TERM_GREEN;
        races[r].d_char = races[r].x_char = static_cast<char>('k' + r);  // 'l', 'm', 'n'
    }
    // The arrays are members of the test object, so these pointers are good only as long as it
    // lives.
    limits = &test_limits;
    terrain_info = terrains;
    terrain_name = names;
    k_info = kinds;
    k_name = names;
    mr_info = races;
    mr_name = names;
    flavor_info = flavors;
    flavor_name = names;
    o_list = objects;
    // Counting starts at 1 because index 0 stands for no object in a grid or at the end of a pile.
    o_max = 1;
    mon_list = monsters;
    mon_max = 1;
}

void cave_test::TearDown() {
    o_max = 1;
    mon_max = 1;
    level_exists = false;
    view_count = 0;
    player = player_type{};
    std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
    std::memset(op_ptr->window_flag, 0, sizeof(op_ptr->window_flag));
}

void cave_test::fill(int y1, int x1, int y2, int x2, int terrain, uint8_t flags) {
    // Both corners are included. Flags are only added, so filling an area again does not take away
    // flags such as GRID_GLOW.
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            set_terrain(y, x, terrain);
            grid_flags[y][x] |= flags;
        }
    }
}

void cave_test::room(int y1, int x1, int y2, int x2, bool lit) {
    uint8_t flags = GRID_ROOM | (lit ? GRID_GLOW : 0);
    // The larger rectangle comes first and the floor then overwrites its inside, leaving a ring
    // one grid wide. For rows 10 to 20 the ring lies on rows 9 and 21, so the room needs a free
    // grid on every side.
    fill(y1 - 1, x1 - 1, y2 + 1, x2 + 1, TERRAIN_GRANITE_OUTER, flags);
    fill(y1, x1, y2, x2, TERRAIN_FLOOR, flags);
}

void cave_test::place_player(int y, int x) {
    // The old grid is cleared only if it still holds the player's mark, so a monster that was put
    // there since is not erased.
    if (grid_monster[player.py][player.px] == -1) grid_monster[player.py][player.px] = 0;
    player.py = static_cast<int16_t>(y);
    player.px = static_cast<int16_t>(x);
    grid_monster[y][x] = -1;
}

// Links the new object in front of the pile and returns its index. With 16 slots and index 0 left
// out, a test can add 15 objects.
int cave_test::add_object(int y, int x, int k_idx) {
    int i = o_max++;
    objects[i] = object_type{};
    objects[i].k_idx = static_cast<int16_t>(k_idx);
    objects[i].next_o_idx = grid_object[y][x];
    grid_object[y][x] = static_cast<int16_t>(i);
    return i;
}

// The monster and the grid refer to each other, and whatever index the grid held before is
// replaced. There are slots for 7 monsters.
int cave_test::add_monster(int y, int x, int r_idx, bool visible) {
    int i = mon_max++;
    monsters[i] = monster_type{};
    monsters[i].r_idx = static_cast<int16_t>(r_idx);
    monsters[i].fy = static_cast<uint8_t>(y);
    monsters[i].fx = static_cast<uint8_t>(x);
    monsters[i].ml = visible;
    grid_monster[y][x] = static_cast<int16_t>(i);
    return i;
}
