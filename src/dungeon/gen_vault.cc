// Vaults: choosing a plan of the wanted kind and stamping it onto the level with its contents.
#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "monster/place.h"
#include "object/make.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

constexpr int KIND_LESSER_VAULT = 7;
constexpr int KIND_GREATER_VAULT = 8;

// A random plan of the kind. Content without one would make the draw loop for ever, so it ends the program.
int choose_plan(int kind) {
    int count = 0;
    for (int i = 0; i < limits->max_vaults; ++i) count += vault_info[i].kind == kind;
    if (!count) fatal_error(format_shared("種類%dの建築物がありません (vault.txt)。", kind));
    for (;;) {
        // Drawing again until the kind matches gives each plan of that kind the same chance,
        // wherever it stands in the table.
        int i = rand_int(limits->max_vaults);
        if (vault_info[i].kind == kind) return i;
    }
}

void build_vault(int yc, int xc, int kind, const char *cheat_format) {
    int i = choose_plan(kind);
    const vault_plan &plan = vault_info[i];
    // Noted only while a room is being built; the pointer may be null.
    if (room_in_progress) room_in_progress->plan = static_cast<int16_t>(i);
    if (op_ptr->opt[OPT_cheat_room]) msg_print(format_shared(cheat_format, vault_name + plan.name));
    level_rating += plan.rating;
    int depth = player.depth;
    // Certain down to depth 50. At depth 60 the chance is 399 in 401, at depth 80 it is 399 in
    // 1601.
    if (depth <= 50 || randint((depth - 40) * (depth - 40) + 1) < 400) good_item_made = true;
    build_vault_plan(yc, xc, plan.height, plan.width, vault_text + plan.text);
}

// A monster raised by the given levels, asleep with its group.
void vault_monster_at(int y, int x, int raise) {
    monster_alloc_level = player.depth + raise;
    place_monster(y, x, true, true);
    // Goes back to the player's depth, not to the previous value, so a raise set by a caller would
    // be lost; vault_object_at does the same for objects.
    monster_alloc_level = player.depth;
}

void vault_object_at(int y, int x, int raise, bool good, bool great) {
    object_alloc_level = player.depth + raise;
    place_object(y, x, good, great);
    object_alloc_level = player.depth;
}

}  // namespace

void build_lesser_vault(int yc, int xc) { build_vault(yc, xc, KIND_LESSER_VAULT, "Lesser vault (%s)"); }

void build_greater_vault(int yc, int xc) { build_vault(yc, xc, KIND_GREATER_VAULT, "Greater vault (%s)"); }

// The map is read row by row, height times width characters with no separators. Sizes are halved
// rounding down: height 11 covers yc - 5 to yc + 5, height 4 covers yc - 2 to yc + 1.
void build_vault_plan(int yc, int xc, int height, int width, const char *map) {
    int top = yc - height / 2, left = xc - width / 2;
    // Grids past the level's edge are skipped: a plan too large for its blocks must not write outside the grid.
    auto each_grid = [&](auto &&visit) {
        const char *t = map;
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j, ++t) {
                // A map shorter than its stated size ends the pass early instead of reading past
                // the text.
                if (!*t) return;
                int y = top + i, x = left + j;
                // A space leaves the grid as it was, with neither floor nor vault flags. Skipped
                // grids still advance the text, so the map stays aligned.
                if (*t == ' ' || !in_bounds(y, x)) continue;
                visit(y, x, *t);
            }
        }
    };

    each_grid([](int y, int x, char c) {
        // Floor goes down before the symbol is looked at, which also prepares the grids whose
        // symbols matter only in the second pass.
        set_terrain(y, x, TERRAIN_FLOOR);
        grid_flags[y][x] |= GRID_ROOM | GRID_VAULT;
        switch (c) {
        case '#': set_terrain(y, x, TERRAIN_GRANITE_INNER); break;
        case '%': set_terrain(y, x, TERRAIN_GRANITE_OUTER); break;
        case 'X': set_terrain(y, x, TERRAIN_PERMANENT_INNER); break;
        case '+': place_secret_door(y, x); break;
        case '^': place_trap(y, x); break;
        case '*':
            // Three in four get an object, the others a trap.
            if (rand_int(100) < 75) place_object(y, x, false, false);
            else place_trap(y, x);
            break;
        default: break;
        }
    });

    // Monsters wait for a second pass because they come with groups: by now the walls are all in
    // place, so a companion cannot be put on a grid that later turns to rock.
    each_grid([](int y, int x, char c) {
        switch (c) {
        case '&': vault_monster_at(y, x, 5); break;
        case '@': vault_monster_at(y, x, 11); break;
        case ',':
            // Two separate rolls: a quarter of these grids get both, a quarter get nothing.
            if (rand_int(100) < 50) vault_monster_at(y, x, 3);
            if (rand_int(100) < 50) vault_object_at(y, x, 7, false, false);
            break;
        case '9':
            vault_monster_at(y, x, 9);
            vault_object_at(y, x, 7, true, false);
            break;
        case '8':
            // The strongest mark: at depth 30 the monster is drawn at level 70 and the object,
            // both good and great, at level 50.
            vault_monster_at(y, x, 40);
            vault_object_at(y, x, 20, true, true);
            break;
        default: break;
        }
    });
}
