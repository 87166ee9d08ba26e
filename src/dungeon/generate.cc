// Level generation: the loop that builds the current level until it passes its checks, and the feeling.
#include "dungeon/generate.h"

#include <iterator>

#include "data/game_state.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "dungeon/flow.h"
#include "dungeon/gen_workspace.h"
#include "dungeon/light.h"
#include "dungeon/map_display.h"
#include "dungeon/view.h"
#include "foundation/format.h"
#include "foundation/report.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "object/object.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/term.h"

// Builds the current level by trial. Each attempt in generate_level_entry empties the grids and
// list counters, has a script or one of the two built-in generators fill the level, and then turns
// level_rating and good_item_made into level_feeling. The attempt is kept, or its objects and
// monsters are wiped and the loop starts over. Both inputs to the feeling are shared globals, so
// they must be cleared before every attempt.
int16_t level_rating;
bool good_item_made;
int16_t level_feeling;
int32_t last_level_turn;

namespace {

struct rating_step {
    int above;
    int16_t feeling;
};

// Searched from the top for the first threshold the rating exceeds, so the entries must stay in
// descending order. A rating of 45 fails 100, 80 and 60, passes 40 and gives 5; exactly 40 gives
// 6.
constexpr rating_step rating_steps[] = {
    {100, 2}, {80, 3}, {60, 4}, {40, 5}, {30, 6}, {20, 7}, {10, 8}, {0, 9},
};
static_assert(std::size(rating_steps) == 8);

// The feeling a level whose rating rose no higher than this is boring: 10.
int16_t feeling_of_rating(int rating) {
    for (const rating_step &s : rating_steps) {
        if (rating > s.above) return s.feeling;
    }
    return 10;
}

// Highest feeling auto_scum keeps at a depth.
int16_t scum_limit(int depth) {
    // A larger feeling number means a duller level, so the limit tightens with depth. At depth 25
    // the limit is 6, which a level without a special feeling meets only with a rating above 30.
    if (depth >= 40) return 5;
    if (depth >= 20) return 6;
    if (depth >= 10) return 7;
    if (depth >= 5) return 8;
    return 9;
}

bool any_cheat_peeking() {
    return op_ptr->opt[OPT_cheat_peek] || op_ptr->opt[OPT_cheat_hear] || op_ptr->opt[OPT_cheat_room] ||
           op_ptr->opt[OPT_cheat_xtra];
}

// Rebuilding stops here: past the hundred auto_scum tries only the list limits reject a level,
// and this many rejections in a row mean the limits cannot hold a level at all.
constexpr int GENERATION_ATTEMPTS = 1000;

}  // namespace

void generate_level_entry() {
    int depth = player.depth;
    level_exists = false;

    for (int attempt = 0;; ++attempt) {
        // Slot 0 stands for no object or no monster, so a count of 1 is an empty list.
        o_max = 1;
        mon_max = 1;
        wipe_grid_arrays();
        player.py = player.px = 0;
        // These offsets lie past the last row and column. No clamped offset of a panel showing any
        // grids can equal them, so the next set_panel_offsets reports a change and asks for a
        // redraw.
        term_list[0]->map_row_offset = DUNGEON_ROWS;
        term_list[0]->map_col_offset = DUNGEON_COLS;
        monster_alloc_level = object_alloc_level = static_cast<int16_t>(depth);
        good_item_made = false;
        level_rating = 0;

        if (!script_generate_level(depth)) {
            if (depth == 0) town_level_gen();
            else cave_level_gen();
        }

        // The order matters, as each later rule overrides the earlier ones: a good item replaces
        // the rating's feeling, and a quick return or the town replaces both with 0.
        level_feeling = feeling_of_rating(level_rating);
        if (good_item_made && !op_ptr->opt[OPT_adult_preserve]) level_feeling = 1;
        if (game_turn - last_level_turn < 1000 && last_level_turn > 1) level_feeling = 0;
        if (depth == 0) level_feeling = 0;

        const char *why = nullptr;
        bool okay = true;
        if (mon_max >= limits->max_monsters) {
            why = "モンスターが多すぎる";
            okay = false;
        } else if (o_max >= limits->max_objects) {
            why = "アイテムが多すぎる";
            okay = false;
        }
        // Only attempts 0 to 99 can be rejected as dull. A feeling of 0 is under every limit, so
        // the town and quick returns pass this test.
        if (op_ptr->opt[OPT_auto_scum] && attempt < 100 && level_feeling > scum_limit(depth)) {
            if (any_cheat_peeking()) why = "退屈な階";
            okay = false;
        }
        if (okay) break;

        if (attempt + 1 >= GENERATION_ATTEMPTS)
            fatal_error(format_shared("階を生成できません(%s)。limits.txtの上限が小さすぎます。", why ? why : ""));
        if (why) msg_print(format_shared("生成やり直し(%s)", why));
        wipe_o_list();
        wipe_mon_list();
    }

    level_exists = true;
    // Set only after the loop, because every attempt compares against the previous level's turn.
    last_level_turn = game_turn;
}

void level_state_reset() {
    level_exists = false;
    wipe_grid_arrays();
    // Clears the full capacity rather than stopping at o_max, and skips a list that is not
    // allocated yet.
    if (limits && o_list)
        for (int i = 0; i < limits->max_objects; ++i) o_list[i] = object_type{};
    if (limits && mon_list)
        for (int i = 0; i < limits->max_monsters; ++i) mon_list[i] = monster_type{};
    o_max = 1;
    o_cnt = 0;
    mon_max = 1;
    mon_cnt = breeder_count = 0;
    view_count = temp_count = 0;
    flow_counter = 0;
    grid_redraws_held = false;
    gen_work = gen_workspace{};
    room_in_progress = nullptr;
    level_rating = level_feeling = 0;
    good_item_made = false;
}
