// Targeting and looking around: the player's target, the interactive look and target mode, and aiming.
#include "player/target.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "dungeon/tracking.h"
#include "effects/project.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "monster/recall.h"
#include "object/item_lists.h"
#include "object/object.h"
#include "object/object_name.h"
#include "player/player.h"
#include "player/request_command.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/term.h"

// Keeps the player's target and runs the screens that choose it. The visible map is scanned into a
// shared list of interesting grids, nearest first, and the interactive loop walks that list or
// moves a free cursor, describing one grid at a time and acting on the key that ended the
// description. Aiming accepts a replayed, preset or typed direction, with 5 standing for the
// current target. A target is either a monster, whose position is refreshed on checking, or a
// fixed grid. List indexes hold only until the next collection, since scrolling the map rebuilds
// the list.
int interesting_count;
// Parallel arrays: entry i is the grid (interesting_y[i], interesting_x[i]), valid below
// interesting_count.
int interesting_y[INTERESTING_MAX], interesting_x[INTERESTING_MAX];

// Reads as off while no option set is loaded.
static bool option(int index) { return op_ptr && op_ptr->opt[index]; }

// Index 0 means no monster, and a slot with race 0 is empty, so both have to be ruled out before
// the slot is used.
static bool monster_slot_live(int m_idx) { return m_idx > 0 && m_idx < mon_max && mon_list[m_idx].r_idx > 0; }

// A monster can be targeted when it is visible, the player is not hallucinating, and a projection
// from the player can reach its grid.
bool monster_targetable(int m_idx) {
    if (!monster_slot_live(m_idx)) return false;
    const monster_type &m = mon_list[m_idx];
    if (!m.ml || player.image) return false;
    return grid_projectable(player.py, player.px, m.fy, m.fx);
}

// More than a test: for a monster it also copies its present position into the target, so call it
// before using target_row and target_col. A monster that fails is not cleared, and so becomes
// valid again once it is back in reach.
bool target_is_valid() {
    if (!player.target_set) return false;
    // target_who 0 stands for a chosen grid, which stays valid until cleared.
    if (player.target_who == 0) return true;
    if (!monster_targetable(player.target_who)) return false;
    const monster_type &m = mon_list[player.target_who];
    player.target_row = m.fy;
    player.target_col = m.fx;
    return true;
}

static void clear_target() { player.target_set = player.target_who = player.target_row = player.target_col = 0; }

// A monster that cannot be targeted clears the old target instead of leaving it in place.
void set_target_monster(int m_idx) {
    if (!monster_targetable(m_idx)) return clear_target();
    const monster_type &m = mon_list[m_idx];
    player.target_set = 1;
    player.target_who = static_cast<int16_t>(m_idx);
    player.target_row = m.fy;
    player.target_col = m.fx;
}

// A grid on or beyond the outer border clears the target. No line of fire is required.
void set_target_grid(int y, int x) {
    if (!in_bounds_fully(y, x)) return clear_target();
    player.target_set = 1;
    player.target_who = 0;
    player.target_row = static_cast<int16_t>(y);
    player.target_col = static_cast<int16_t>(x);
}

void monster_health_words(char *buffer, size_t size, int m_idx) {
    if (!size) return;
    buffer[0] = 0;
    if (!monster_slot_live(m_idx)) return;
    const monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    // Undead, demons and the three listed symbols get words for damage instead of wounds.
    bool living = !(r.flags3 & (RF3_UNDEAD | RF3_DEMON)) && !std::strchr("Egv", r.d_char);
    const char *words;
    if (m.hp >= m.maxhp) {
        words = living ? "無傷" : "無ダメージ";
    } else {
        // Negative hit points count as 0 and a zero maximum does not divide. 7 of 12 gives 58,
        // which falls in the 25-59 band.
        int pct = m.maxhp > 0 ? 100 * std::max<int>(m.hp, 0) / m.maxhp : 0;
        if (pct >= 60) words = living ? "軽傷" : "小ダメージ";
        else if (pct >= 25) words = living ? "負傷" : "中ダメージ";
        else if (pct >= 10) words = living ? "重傷" : "大ダメージ";
        else words = living ? "半死半生" : "倒れかけ";
    }
    // The position carries from call to call, so each condition is added after the last.
    size_t end = 0;
    format_append(buffer, size, &end, "%s", words);
    if (m.csleep) format_append(buffer, size, &end, "%s", ", 睡眠");
    if (m.confused) format_append(buffer, size, &end, "%s", ", 混乱");
    if (m.monfear) format_append(buffer, size, &end, "%s", ", 恐怖");
    if (m.stunned) format_append(buffer, size, &end, "%s", ", 朦朧");
}

// Relies on terrain numbers running in unbroken ranges: shops form one, traps through jammed doors
// another. Inserting a number inside a range makes it interesting too.
static bool terrain_is_interesting(int t) {
    return t == TERRAIN_GLYPH || t == TERRAIN_OPEN_DOOR || t == TERRAIN_BROKEN_DOOR || t == TERRAIN_UP_STAIR ||
           t == TERRAIN_DOWN_STAIR || (t >= TERRAIN_SHOP_FIRST && t <= TERRAIN_SHOP_LAST) ||
           (t >= TERRAIN_TRAP_FIRST && t <= TERRAIN_JAMMED_DOOR_LAST) || t == TERRAIN_RUBBLE ||
           t == TERRAIN_MAGMA_TREASURE || t == TERRAIN_QUARTZ_TREASURE;
}

// The first object of the grid's pile that the player has noticed, 0 when none.
static int first_seen_object(int y, int x) {
    for (int o = grid_object[y][x]; o; o = o_list[o].next_o_idx)
        if (o_list[o].marked) return o;
    return 0;
}

bool grid_is_interesting(int y, int x) {
    // The player's own grid comes before the hallucination test, so it stays selectable when
    // everything else is hidden.
    if (y == player.py && x == player.px) return true;
    if (player.image) return false;
    int m_idx = grid_monster[y][x];
    if (monster_slot_live(m_idx) && mon_list[m_idx].ml) return true;
    if (first_seen_object(y, x)) return true;
    // Monsters and noticed objects count without map memory; terrain must be remembered, or the
    // list would reveal unexplored features.
    if (!(grid_flags[y][x] & GRID_MEMO)) return false;
    return terrain_is_interesting(grid_terrain[y][x]);
}

// A distance in which the longer axis counts double: 3 rows and 4 columns give 3 + 8 = 11. Used
// only for comparing, so the scale does not matter.
static int look_score(int y, int x) {
    int dy = std::abs(y - player.py), dx = std::abs(x - player.px);
    return std::min(dy, dx) + 2 * std::max(dy, dx);
}

void collect_interesting_grids(int mode) {
    interesting_count = 0;
    // The scan covers the part of the map shown on the main terminal, so its offset and panel size
    // set the limits.
    const term *t = term_list[0];
    if (!t) return;
    int rows = 0, cols = 0;
    panel_size(0, &rows, &cols);
    for (int y = t->map_row_offset; y < t->map_row_offset + rows; ++y) {
        for (int x = t->map_col_offset; x < t->map_col_offset + cols; ++x) {
            if (!in_bounds_fully(y, x)) continue;
            // Grids out of view are skipped unless the expand_look option is on.
            if (!(grid_flags[y][x] & GRID_VIEW) && !option(OPT_expand_look)) continue;
            if (!grid_is_interesting(y, x)) continue;
            // Targeting keeps just the grids whose monster could be hit; looking keeps the rest as
            // well.
            if ((mode & TARGET_MODE_KILL) && !monster_targetable(grid_monster[y][x])) continue;
            // Leaves the row once the arrays are full; later rows stop the same way at their first
            // match.
            if (interesting_count >= INTERESTING_MAX) break;
            interesting_y[interesting_count] = y;
            interesting_x[interesting_count] = x;
            ++interesting_count;
        }
    }
    int order[INTERESTING_MAX];
    for (int i = 0; i < interesting_count; ++i) order[i] = i;
    // Sorts indexes because the coordinates sit in two arrays. Stability keeps grids of equal
    // distance in scan order, top to bottom and left to right.
    std::stable_sort(order, order + interesting_count, [](int a, int b) {
        return look_score(interesting_y[a], interesting_x[a]) < look_score(interesting_y[b], interesting_x[b]);
    });
    // The new order is built in copies, as writing straight into the arrays would overwrite
    // entries still to be read.
    int ys[INTERESTING_MAX], xs[INTERESTING_MAX];
    for (int i = 0; i < interesting_count; ++i) ys[i] = interesting_y[order[i]], xs[i] = interesting_x[order[i]];
    std::copy(ys, ys + interesting_count, interesting_y);
    std::copy(xs, xs + interesting_count, interesting_x);
}

// Finds the nearest entry in the sector of a direction, or -1. It is measured from the given grid,
// not the player.
int pick_interesting_in_direction(int y, int x, int dy, int dx) {
    int best = -1, best_score = 0;
    for (int i = 0; i < interesting_count; ++i) {
        int ry = interesting_y[i] - y, rx = interesting_x[i] - x;
        // The product is positive only on the side asked for, so the starting grid itself and
        // entries level with it on a required axis drop out.
        if (dx && rx * dx <= 0) continue;
        if (dy && ry * dy <= 0) continue;
        int ay = std::abs(ry), ax = std::abs(rx);
        // A straight direction covers the quarter around its axis. Going right, 2 rows and 3
        // columns away is accepted with score 8, while 3 rows and 2 columns is not.
        if (dy && !dx && ax > ay) continue;
        if (dx && !dy && ay > ax) continue;
        int score = std::min(ay, ax) + 2 * std::max(ay, ax);
        // A strict comparison, so on a tie the entry listed first, which is no farther from the
        // player, wins.
        if (best < 0 || score < best_score) best = i, best_score = score;
    }
    return best;
}

// Shows one line of the description on the top row and reads the answer.
static char describe_line(int y, int x, const char *text) {
    char line[160];
    size_t end = 0;
    format_append(line, sizeof line, &end, "%s", text);
    if (player.wizard) format_append(line, sizeof line, &end, " (%d:%d)", y, x);
    prt(line, 0, 0);
    // Done after printing, so the cursor rests on the described grid while the key is awaited.
    move_cursor_to_grid(y, x);
    return inkey();
}

static bool is_enter(char k) { return k == '\n' || k == '\r'; }

static const char *race_pronoun(const monster_race &r) {
    if (r.flags1 & RF1_FEMALE) return "彼女は";
    if (r.flags1 & RF1_MALE) return "彼は";
    return "それは";
}

// Describes what is on the grid a line at a time; the key that ended the description.
static char describe_grid_interactive(int y, int x, int mode, const char *info) {
    bool look = (mode & TARGET_MODE_LOOK) != 0;
    char out[256];
    // Enter on the terrain line starts the description again from the top.
    for (;;) {
        bool own = y == player.py && x == player.px;
        const char *s1 = own ? "あなたは" : "";
        const char *s3 = own ? "の上" : "";
        const char *s4 = own ? "にいる" : "が見える";
        bool described = false;
        char key = 0;
        // While hallucinating, one vague line replaces the whole description, so nothing real is
        // given away.
        if (player.image) {
            format_into(out, sizeof out, "%s%s%s%s [%s]", s1, "何か奇妙な物", s3, s4, info);
            return describe_line(y, x, out);
        }
        int m_idx = grid_monster[y][x];
        if (monster_slot_live(m_idx) && mon_list[m_idx].ml) {
            const monster_type &m = mon_list[m_idx];
            const monster_race &r = mr_info[m.r_idx];
            // Updates the recall and health displays before the first line is shown.
            track_race(m.r_idx);
            track_health(m_idx);
            handle_stuff();
            described = true;
            bool recall = false;
            char name[80], health[80];
            monster_desc(name, sizeof name, &m, 0x08);
            monster_health_words(health, sizeof health, m_idx);
            // 'r' switches between the one-line description and the full recall; another key
            // leaves with the answer.
            for (;;) {
                if (recall) {
                    screen_save();
                    screen_roff(m.r_idx);
                    format_into(out, sizeof out, "  [r思 %s]", info);
                    Term_add_text(-1, TERM_WHITE, out);
                    key = inkey();
                    screen_load();
                } else {
                    format_into(out, sizeof out, "%s%s(%s)%s%s[r思 %s]", s1, name, health, s3, s4, info);
                    key = describe_line(y, x, out);
                }
                if (key != 'r') break;
                recall = !recall;
            }
            // The empty branches mean carry on to the next line. When targeting, Space is
            // returned, so it moves on to the next target.
            if (is_enter(key)) {
            } else if (key == ' ' && look) {
            } else {
                return key;
            }
            s1 = race_pronoun(r);
            bool first = true;
            for (int o = m.hold_o_idx; o; o = o_list[o].next_o_idx) {
                char oname[160];
                object_desc(oname, sizeof oname, &o_list[o], true, 3);
                format_into(out, sizeof out, "%s%s%s%s[%s]", s1, oname, first ? "を" : "をまた", "持っている", info);
                key = describe_line(y, x, out);
                if (!is_enter(key) && !(key == ' ' && look)) return key;
                first = false;
            }
            s3 = "の上";
            s4 = "にいる";
        }
        int16_t floor[23];
        int floor_num = scan_floor(floor, 23, y, x, 2);
        // With the easy_floor option a pile of two or more shares one line; otherwise each object
        // gets its own.
        if (floor_num > 1 && option(OPT_easy_floor)) {
            described = true;
            for (;;) {
                format_into(out, sizeof out, "%s%d個のアイテムの山%s%s[r思 %s]", s1, floor_num, s3, s4, info);
                key = describe_line(y, x, out);
                if (key != 'r') break;
                screen_save();
                show_floor(floor, floor_num);
                // A key pressed over the list counts as the answer, except 'r', which returns to
                // the pile line.
                key = inkey();
                screen_load();
                if (key != 'r') break;
            }
            if (key == ' ' && !look) return key;
            if (!is_enter(key) && key != ' ') return key;
            s1 = "それは";
            s3 = "の上";
            s4 = "にある";
        } else {
            for (int i = 0; i < floor_num; ++i) {
                const object_type &o = o_list[floor[i]];
                char oname[160];
                object_desc(oname, sizeof oname, &o, true, 3);
                format_into(out, sizeof out, "%s%s%s%s[%s]", s1, oname, s3, s4, info);
                key = describe_line(y, x, out);
                described = true;
                if (!is_enter(key) && !(key == ' ' && look)) return key;
                s1 = o.number > 1 ? "それらは" : "それは";
                s3 = "の上";
                s4 = "に見える";
            }
        }
        // Kept unless the grid is remembered or in sight.
        const char *tname = "未知の地形";
        int shown = grid_terrain[y][x];
        if (grid_flags[y][x] & (GRID_MEMO | GRID_SEEN)) {
            // The name comes from the terrain this one is displayed as, so a disguised feature is
            // described as it looks.
            shown = terrain_info ? terrain_info[grid_terrain[y][x]].shown_as : shown;
            if (terrain_info && terrain_name)
                tname = terrain_name +
                        (option(OPT_english_others) ? terrain_info[shown].name : terrain_info[shown].jp_name);
        }
        // Plain floor under something already described earns no line of its own; the last key is
        // passed on.
        if (described && terrain_floor_like(shown)) return key;
        // s3 is empty for another grid where nothing was described, and then stays empty except at
        // a shop entrance.
        if (*s3 && shown >= TERRAIN_CLOSED_DOOR) s3 = "の中";
        if (shown >= TERRAIN_SHOP_FIRST && shown <= TERRAIN_SHOP_LAST) s3 = "の入口";
        format_into(out, sizeof out, "%s%s%s%s[%s]", s1, tname, s3, s4, info);
        key = describe_line(y, x, out);
        if (!is_enter(key)) return key;
    }
}

// '5' and '0' are taken here before the direction lookup, so they select the target.
static bool key_targets(char k) { return k == '.' || k == '0' || k == '5' || k == 't'; }

// Keeps the cursor inside the outer border, the row and column limits being those of the town at
// depth 0 and of the dungeon elsewhere.
static void clamp_cursor(int *y, int *x) {
    bool town = player.depth == 0;
    int ymax = town ? TOWN_ROWS - 2 : DUNGEON_ROWS - 2, xmax = town ? TOWN_COLS - 2 : DUNGEON_COLS - 2;
    *y = std::clamp(*y, 1, ymax);
    *x = std::clamp(*x, 1, xmax);
}

// Distance here is rows plus columns. An empty list gives 0, which is no valid entry, so callers
// check the count first.
static int nearest_entry(int y, int x) {
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < interesting_count; ++i) {
        int d = std::abs(interesting_y[i] - y) + std::abs(interesting_x[i] - x);
        if (d < best_d) best = i, best_d = d;
    }
    return best;
}

bool target_interactive(int mode) {
    // The old target goes first, so leaving without a choice also leaves no target.
    clear_target();
    collect_interesting_grids(mode);
    int m = 0;
    bool free_mode = false;
    int y = player.py, x = player.px;
    bool done = false;
    while (!done) {
        // The first half walks the list, with m as the current entry. The second moves a free
        // cursor, and also serves when the list is empty.
        if (!free_mode && interesting_count > 0) {
            y = interesting_y[m], x = interesting_x[m];
            bool can_target = monster_targetable(grid_monster[y][x]);
            const char *info = can_target ? "q止 t決 p自 o現 +次 -前 <向>" : "q止 p自 o現 +次 -前 <向>";
            if (panel_follow_grid(y, x)) handle_stuff();
            char key = describe_grid_interactive(y, x, mode, info);
            switch (key) {
            case ESCAPE:
            case 'q':
                done = true;
                break;
            case ' ':
            case '*':
            case '+':
                // Stepping past the end wraps to the first entry, and unless expand_list is on it
                // ends the session too; stepping back past the start mirrors this.
                if (++m == interesting_count) {
                    m = 0;
                    if (!option(OPT_expand_list)) done = true;
                }
                break;
            case '-':
                if (m-- == 0) {
                    m = interesting_count - 1;
                    if (!option(OPT_expand_list)) done = true;
                }
                break;
            case 'p':
                panel_recenter_player();
                handle_stuff();
                y = player.py, x = player.px;
                free_mode = true;
                break;
            case 'o':
                free_mode = true;
                break;
            case 'm':
                break;
            default:
                if (key_targets(key)) {
                    int m_idx = grid_monster[y][x];
                    if (monster_targetable(m_idx)) {
                        track_health(m_idx);
                        // Tracking goes with it so the health display follows the chosen monster.
                        set_target_monster(m_idx);
                        done = true;
                    } else {
                        bell("無効なターゲットです！");
                    }
                    break;
                }
                int d = key_to_direction(key);
                if (!d) {
                    bell("無効なキーです！");
                    break;
                }
                int next = pick_interesting_in_direction(y, x, dir_row_step[d], dir_col_step[d]);
                if (next < 0) {
                    // Nothing lies that way on this panel, so the map scrolls and the search is
                    // repeated on the new list.
                    if (panel_shift(d)) {
                        handle_stuff();
                        collect_interesting_grids(mode);
                        next = pick_interesting_in_direction(y, x, dir_row_step[d], dir_col_step[d]);
                        if (next < 0) {
                            // Opposite directions add up to 10, as 8 and 2 or 7 and 3 do, so this
                            // scrolls back when the new panel has nothing either.
                            panel_shift(10 - d);
                            handle_stuff();
                            collect_interesting_grids(mode);
                        }
                    }
                }
                if (next >= 0) m = next;
                else if (interesting_count > 0) m = nearest_entry(y, x);
                else free_mode = true;
                break;
            }
        } else {
            if (panel_follow_grid(y, x)) {
                handle_stuff();
                // Keeps the list in step with the visible map, so 'm' jumps to a grid on the
                // screen.
                collect_interesting_grids(mode);
            }
            // Look mode is added so that Space reads through the lines here instead of leaving at
            // the first.
            char key = describe_grid_interactive(y, x, mode | TARGET_MODE_LOOK, "q止 t決 p自 m近 +次 -前 <向>");
            switch (key) {
            case ESCAPE:
            case 'q':
                done = true;
                break;
            case 'm':
                if (interesting_count > 0) {
                    m = nearest_entry(y, x);
                    free_mode = false;
                }
                break;
            case ' ':
            case '*':
            case '+':
            case '-':
            case 'o':
                break;
            case 'p':
                if (panel_recenter_player()) collect_interesting_grids(mode);
                handle_stuff();
                y = player.py, x = player.px;
                break;
            default:
                if (key_targets(key)) {
                    // A free cursor targets the place, not a monster that may stand on it, so the
                    // target does not follow movement.
                    set_target_grid(y, x);
                    done = true;
                    break;
                }
                int d = key_to_direction(key);
                if (!d) {
                    bell("無効なキーです！");
                    break;
                }
                y += dir_row_step[d], x += dir_col_step[d];
                clamp_cursor(&y, &x);
                break;
            }
        }
    }
    // The list belongs to this session; emptying it leaves no stale grids behind.
    interesting_count = 0;
    prt("", 0, 0);
    panel_recenter_player();
    handle_stuff();
    return player.target_set != 0;
}

// Returns false only when the prompt is cancelled; dir is then left unwritten.
bool get_aim_dir(int *dir) {
    int d = 0;
    int32_t replayed = 0;
    bool from_repeat = repeat_next(&replayed);
    if (from_repeat) {
        // A replayed 5 needs a target that is still valid. If the answer does not fit, the rest of
        // the replay is dropped, as it depended on this one, and the player is asked.
        if (replayed >= 1 && replayed <= 9 && (replayed != 5 || target_is_valid())) {
            d = replayed;
        } else {
            repeat_discard_rest();
            from_repeat = false;
        }
    }
    if (!d) {
        d = player.command_dir;
        // A valid old target overrides a direction given with the command when the option is on,
        // while a 5 without a target falls back to asking.
        if (option(OPT_use_old_target) && target_is_valid()) d = 5;
        if (d == 5 && !target_is_valid()) d = 0;
        while (!d) {
            const char *prompt = target_is_valid() ? "方向 ('5'でターゲットへ, '*'でターゲット再選択, ESCで中断)? "
                                                   : "方向 ('*'でターゲット選択, ESCで中断)? ";
            char key = 0;
            if (!ask_key(prompt, &key)) return false;
            if (key == '*') {
                // Success means a target was set, so the direction becomes 5; otherwise the loop
                // asks again.
                if (target_interactive(TARGET_MODE_KILL)) d = 5;
            } else if (key_targets(key)) {
                if (target_is_valid()) d = 5;
            } else {
                d = key_to_direction(key);
            }
            // Leaving the target screen is no mistake, so '*' does not ring.
            if (!d && key != '*') bell("無効な方向です！");
        }
    }
    // Keeps the direction the player meant, before confusion changes it.
    player.command_dir = static_cast<int16_t>(d);
    if (player.confused) {
        // Confusion replaces the direction with one of eight, even an aim at the target. The
        // message is held back when the roll happens to match.
        int wild = moving_dirs[rand_int(8)];
        if (wild != d) msg_print("あなたは混乱している。");
        d = wild;
    }
    // A replayed direction is not stored a second time.
    if (!from_repeat) repeat_add(d);
    *dir = d;
    return true;
}
