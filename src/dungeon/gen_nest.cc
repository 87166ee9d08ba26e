// Monster nests and pits: a large room whose inner room is packed with awake monsters of one theme.
#include <cstring>
#include <iterator>
#include <utility>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/generate.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Each of the 95 inner grids picks one of these 64 draws at random, so a race drawn twice turns up
// about twice as often.
constexpr int NEST_RACES = 64;
// A pit draws 16 races, sorts them by level and keeps every second one. With 8 picks the highest
// index read is 2 * 7 = 14, so raising PIT_PICKS means raising this too.
constexpr int PIT_RACES = 16;
constexpr int PIT_PICKS = 8;

// The filter hook passes only a race index, so the theme has to reach theme_okay through these
// variables.
const char *theme_symbols;     // symbol filter of the theme being drawn, or nullptr
uint32_t theme_flag3;          // flags3 bit the theme needs, or 0
bool theme_breath;             // the theme wants flags4 equal to theme_flag4
uint32_t theme_flag4;

// A race must pass each criterion that is set; a null or zero criterion is skipped. Uniques are
// refused under any theme.
bool theme_okay(int r_idx) {
    const monster_race &race = mr_info[r_idx];
    if (race.flags1 & RF1_UNIQUE) return false;
    // strchr also matches the terminating zero, so a race with no symbol has to be refused first.
    if (theme_symbols && (!race.d_char || !std::strchr(theme_symbols, race.d_char))) return false;
    if (theme_flag3 && !(race.flags3 & theme_flag3)) return false;
    // This is equality, not a bit test: a race that breathes fire but has one more flags4 bit does
    // not fit the fire theme.
    if (theme_breath && race.flags4 != theme_flag4) return false;
    return true;
}

// Replaces all four criteria, so the defaults also clear a breath test left by an earlier dragon
// pit.
void set_theme(const char *symbols, uint32_t flag3, bool breath = false, uint32_t flag4 = 0) {
    theme_symbols = symbols;
    theme_flag3 = flag3;
    theme_breath = breath;
    theme_flag4 = flag4;
}

// Draws count races of the current theme at depth + 10; false when any draw fails.
bool draw_theme_races(int16_t *races, int count) {
    // The hook must be in place before the prep call, and the pair is repeated below with no hook
    // so that later draws are not bound to this theme.
    race_filter_hook = theme_okay;
    get_mon_num_prep();
    bool full = true;
    for (int i = 0; i < count; ++i) {
        races[i] = get_mon_num(player.depth + 10);
        // A failed draw leaves 0 in the array, which is why callers must not use the races after a
        // false result.
        if (!races[i]) full = false;
    }
    race_filter_hook = nullptr;
    get_mon_num_prep();
    return full;
}

// Called only after the draws succeed, so a room left empty does not raise the level rating.
void note_packed_room(const char *format, const char *theme) {
    if (op_ptr->opt[OPT_cheat_room]) msg_print(format_shared(format, theme));
    level_rating += 10;
    int depth = player.depth;
    // At depth 17 the roll is at most 290, so it always passes; at depth 40 it is 299 in 1601, and
    // deeper it is not tried.
    if (depth <= 40 && randint(depth * depth + 1) < 300) good_item_made = true;
}

struct dragon_theme {
    const char *name;
    uint32_t breath;
};

constexpr uint32_t ALL_FIVE_BREATHS = RF4_BR_ACID | RF4_BR_ELEC | RF4_BR_FIRE | RF4_BR_COLD | RF4_BR_POIS;

constexpr dragon_theme dragon_themes[] = {
    {"アシッド・ドラゴン", RF4_BR_ACID},     {"エレクトリック・ドラゴン", RF4_BR_ELEC},
    {"ファイア・ドラゴン", RF4_BR_FIRE},     {"コールド・ドラゴン", RF4_BR_COLD},
    {"ポイズン・ドラゴン", RF4_BR_POIS},     {"万色ドラゴン", ALL_FIVE_BREATHS},
};
// build_monster_pit picks with a literal rand_int(6), so the table cannot change size without that
// call.
static_assert(std::size(dragon_themes) == 6);

}  // namespace

void build_monster_nest(int yc, int xc) {
    build_large_room(yc, xc, false);
    hole_rect(yc - 3, xc - 10, yc + 3, xc + 10, TERRAIN_SECRET_DOOR);

    // The roll stays below the depth, which sets where themes begin: only jellies down to depth
    // 29, animals from 30, undead from 50.
    int t = rand_int(player.depth);
    const char *theme;
    if (t < 29) {
        theme = "ゼリー";
        set_theme("ijm,", 0);
    } else if (t <= 48) {
        theme = "動物";
        set_theme(nullptr, RF3_ANIMAL);
    } else {
        theme = "アンデッド";
        set_theme(nullptr, RF3_UNDEAD);
    }

    int16_t races[NEST_RACES];
    // The room and its secret door already stand at this point; a failed draw leaves them empty.
    if (!draw_theme_races(races, NEST_RACES)) return;

    note_packed_room("モンスター部屋(%s)", theme);
    for (int y = yc - 2; y <= yc + 2; ++y) {
        for (int x = xc - 9; x <= xc + 9; ++x) place_monster_aux(y, x, races[rand_int(NEST_RACES)], false, false);
    }
}

void build_monster_pit(int yc, int xc) {
    build_large_room(yc, xc, false);
    hole_rect(yc - 3, xc - 10, yc + 3, xc + 10, TERRAIN_SECRET_DOOR);

    // The last branch covers rolls 59 to 78, so dragons can appear from depth 60 and demons from
    // depth 80.
    int t = rand_int(player.depth);
    const char *theme;
    if (t < 19) {
        theme = "オーク";
        set_theme("o", 0);
    } else if (t < 39) {
        theme = "トロル";
        set_theme("T", 0);
    } else if (t < 59) {
        theme = "ジャイアント";
        set_theme("P", 0);
    } else if (t >= 79) {
        theme = "デーモン";
        set_theme("U", 0);
    } else {
        const dragon_theme &d = dragon_themes[rand_int(6)];
        theme = d.name;
        set_theme("Dd", 0, true, d.breath);
    }

    int16_t races[PIT_RACES];
    if (!draw_theme_races(races, PIT_RACES)) return;

    // Bubble sort into ascending level: 15 passes are enough for 16 entries.
    for (int pass = 0; pass < PIT_RACES - 1; ++pass) {
        for (int j = 0; j < PIT_RACES - 1; ++j) {
            if (mr_info[races[j]].level > mr_info[races[j + 1]].level) std::swap(races[j], races[j + 1]);
        }
    }
    int16_t pick[PIT_PICKS];
    // Takes entries 0, 2, up to 14, so pick also rises in level and the last sorted entry is left
    // out.
    for (int k = 0; k < PIT_PICKS; ++k) pick[k] = races[2 * k];

    note_packed_room("%sの巣", theme);
    for (int x = xc - 9; x <= xc + 9; ++x) {
        place_monster_aux(yc - 2, x, pick[0], false, false);
        place_monster_aux(yc + 2, x, pick[0], false, false);
    }
    // Levels rise toward the middle. On the left, columns xc-9 to xc-2 get picks 0, 1, 1, 2, 2, 3,
    // 3, 4, and the right side mirrors them, leaving a 3 by 3 centre for picks 5 to 7.
    for (int y = yc - 1; y <= yc + 1; ++y) {
        for (int j = 0; j < 4; ++j) {
            place_monster_aux(y, xc - 9 + 2 * j, pick[j], false, false);
            place_monster_aux(y, xc + 9 - 2 * j, pick[j], false, false);
            place_monster_aux(y, xc - 8 + 2 * j, pick[j + 1], false, false);
            place_monster_aux(y, xc + 8 - 2 * j, pick[j + 1], false, false);
        }
    }
    for (int x = xc - 1; x <= xc + 1; ++x) {
        place_monster_aux(yc + 1, x, pick[5], false, false);
        place_monster_aux(yc - 1, x, pick[5], false, false);
    }
    place_monster_aux(yc, xc + 1, pick[6], false, false);
    place_monster_aux(yc, xc - 1, pick[6], false, false);
    place_monster_aux(yc, xc, pick[7], false, false);
}
