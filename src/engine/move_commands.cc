// Moving, running and terrain commands: walking, stairs, doors, traps, tunnels, resting, searching.
// This file holds the direction prompt and the commands that do not act on a neighbouring grid.
#include "engine/move_commands.h"

#include <cstdlib>

#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/disturb.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "player/player.h"
#include "player/request_command.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/term.h"

// Keys never give 5, but easy_open may aim at the player's own grid.
static bool given_direction(int d) { return d >= 1 && d <= 9; }

// Tries the repeat buffer, then the direction stored with the command, then the prompt. On escape
// it returns false and leaves the caller's direction and command_dir untouched.
bool ask_direction(int *dir) {
    int d = 0;
    int32_t replayed = 0;
    bool from_repeat = repeat_next(&replayed);
    if (from_repeat) {
        if (given_direction(replayed)) {
            d = replayed;
        } else {
            // An entry that is no direction means the recording no longer fits the command, so the
            // rest is thrown away and the new answer is recorded instead.
            repeat_discard_rest();
            from_repeat = false;
        }
    }
    if (!d && given_direction(player.command_dir)) d = player.command_dir;
    while (!d) {
        char key = 0;
        if (!ask_key("方向 (ESCで中断)? ", &key)) return false;
        d = key_to_direction(key);
        if (!d) bell("無効な方向です！");
    }
    player.command_dir = static_cast<int16_t>(d);
    // Recorded here, before the caller applies confuse_direction, so a repeat replays what the
    // player chose and not where they stumbled.
    if (!from_repeat) repeat_add(d);
    *dir = d;
    return true;
}

void confuse_direction(int *dir) {
    if (!player.confused) return;
    // Direction 5 is always replaced, others three times in four. The random way may happen to be
    // the chosen one, and the message comes all the same.
    if (*dir == 5 || rand_int(100) < 75) {
        *dir = moving_dirs[rand_int(8)];
        msg_print("あなたは混乱している。");
    }
}

// The position is written only for a grid that passes, so with a result of 0 the caller's y and x
// keep their old values.
int count_adjacent_terrain(int *y, int *x, bool (*test)(int y, int x), bool include_own) {
    int count = 0;
    for (int d = 1; d <= 9; ++d) {
        if (d == 5 && !include_own) continue;
        int yy = player.py + dir_row_step[d];
        int xx = player.px + dir_col_step[d];
        if (!in_bounds(yy, xx) || !test(yy, xx)) continue;
        ++count;
        *y = yy;
        *x = xx;
    }
    return count;
}

int adjusted_skill(int skill) {
    // The two penalties stack and round down: a skill of 75 becomes 7 in the dark, and 0 if the
    // player is confused too.
    if (player.blind || player_in_dark()) skill /= 10;
    if (player.confused || player.image) skill /= 10;
    return skill;
}

bool pick_lock(int difficulty) {
    int chance = adjusted_skill(player.skill_dis) - difficulty;
    // Every lock keeps a 2 in 100 chance. Skill 40 against difficulty 30 gives 10; in the dark the
    // skill is 4, the difference is -26, and the floor applies.
    if (chance < 2) chance = 2;
    if (rand_int(100) >= chance) {
        flush_fail();
        message(MSG_LOCKPICK_FAIL, 0, "鍵をはずせなかった。");
        return false;
    }
    message(MSG_LOCKPICK, 0, "鍵をはずした。");
    return true;
}

// A count given with the command repeats it.
void count_to_repeats() {
    if (player.command_arg <= 0) return;
    // The command now running is the first of the count, so a count of 5 leaves 4 repeats. The
    // count is cleared below so that those repeats do not start it afresh.
    player.command_rep = static_cast<int16_t>(player.command_arg - 1);
    player.redraw |= PR_STATE;
    player.command_arg = 0;
}

namespace {

// False, with the reason, when the player knows the step cannot be taken.
bool walk_test(int y, int x) {
    // A grid the player does not remember is allowed, so the refusal gives away nothing unknown.
    if (!(grid_flags[y][x] & GRID_MEMO)) return true;
    int m = grid_monster[y][x];
    // A visible monster comes before the wall test, so one standing in rock can still be attacked.
    if (m > 0 && mon_list[m].ml) return true;
    if (!(grid_flags[y][x] & GRID_WALL)) return true;
    int t = grid_terrain[y][x];
    if (t == TERRAIN_RUBBLE) {
        message(MSG_HITWALL, 0, "行く手に岩石がある！");
        return false;
    }
    // Secret doors and the terrains numbered after them are reported as wall, so the message does
    // not betray the door. Rubble had to be tested first for its own message.
    if (t >= TERRAIN_SECRET_DOOR) {
        message(MSG_HITWALL, 0, "行く手に壁がある！");
        return false;
    }
    if (op_ptr->opt[OPT_easy_alter]) return true;
    msg_print("行く手にドアがある！");
    return false;
}

void walk_or_jump(bool jumping) {
    int dir = 0;
    if (!ask_direction(&dir)) return;
    // Tested before energy is charged, so a step known to be blocked costs no turn.
    if (!walk_test(player.py + dir_row_step[dir], player.px + dir_col_step[dir])) return;
    player.energy_use = 100;
    confuse_direction(&dir);
    // Confusion may have changed the direction, so the new grid is tested too. The energy is
    // already charged: stumbling against a wall takes the turn.
    if (!walk_test(player.py + dir_row_step[dir], player.px + dir_col_step[dir])) return;
    count_to_repeats();
    move_player(dir, jumping);
}

bool on_shop_entrance() {
    int t = grid_terrain[player.py][player.px];
    return t >= TERRAIN_SHOP_FIRST && t <= TERRAIN_SHOP_LAST;
}

void hold_or_pick_up(bool pick_up) {
    count_to_repeats();
    player.energy_use = 100;
    // From skill 50 on the search is certain, and the first test also keeps rand_int from getting
    // 0 or less. Skill 40 searches one time in 10. Search mode adds a further search of its own.
    if (player.skill_fos >= 50 || rand_int(50 - player.skill_fos) == 0) search_around();
    if (player.searching) search_around();
    pick_up_here(pick_up);
    if (on_shop_entrance()) {
        disturb_player(false);
        // Queues the shop command and takes the energy back, so the loop in take_player_turn goes
        // round again and entering costs no turn.
        player.command_new = '_';
        player.energy_use = 0;
    }
}

}  // namespace

void do_cmd_walk() { walk_or_jump(false); }
void do_cmd_jump() { walk_or_jump(true); }
void do_cmd_hold() { hold_or_pick_up(op_ptr->opt[OPT_always_pickup]); }
// Does the opposite of holding: with always_pickup on, this command leaves the objects lying.
void do_cmd_pickup() { hold_or_pick_up(!op_ptr->opt[OPT_always_pickup]); }

void do_cmd_run() {
    if (player.confused) {
        msg_print("混乱していて走れない！");
        return;
    }
    int dir = 0;
    if (!ask_direction(&dir)) return;
    // No energy is charged here; the first step is left to run_one_step, and take_player_turn
    // makes the later ones by passing 0.
    if (walk_test(player.py + dir_row_step[dir], player.px + dir_col_step[dir])) run_one_step(dir);
}

void do_cmd_go_up() {
    if (grid_terrain[player.py][player.px] != TERRAIN_UP_STAIR) {
        msg_print("ここには上り階段が見当たらない。");
        return;
    }
    // Checked before energy is charged, so the refused climb costs no turn.
    if (op_ptr->opt[OPT_adult_ironman]) {
        msg_print("何も起こらなかった。");
        return;
    }
    player.energy_use = 100;
    message(MSG_STAIRS_UP, 0, "階段を上って新たなる迷宮へと足を踏み入れた。");
    player.create_down_stair = true;
    player.depth--;
    player.leaving = true;
}

void do_cmd_go_down() {
    if (grid_terrain[player.py][player.px] != TERRAIN_DOWN_STAIR) {
        msg_print("ここには下り階段が見当たらない。");
        return;
    }
    player.energy_use = 100;
    message(MSG_STAIRS_DOWN, 0, "階段を下りて新たなる迷宮へと足を踏み入れた。");
    player.create_up_stair = true;
    player.depth++;
    // Ends the turn loops; the new depth must be set by then, because the level is left with it.
    player.leaving = true;
}

void do_cmd_search() {
    count_to_repeats();
    player.energy_use = 100;
    search_around();
}

// Charges no energy, so switching the mode does not use up the turn.
void do_cmd_toggle_search() {
    player.update |= PU_BONUS;
    player.redraw |= PR_STATE;
    if (player.searching) {
        player.searching = 0;
    } else {
        player.searching = 1;
        player.redraw |= PR_SPEED;
    }
}

void do_cmd_rest() {
    if (player.command_arg <= 0) {
        // Room for four characters and the closing zero, enough for 9999; pressing return at once
        // keeps the default of resting as needed.
        char answer[5] = "&";
        if (!ask_string("休憩 (0-9999, '*' で HP/MP, '&' で必要なだけ): ", answer, sizeof(answer))) return;
        if (answer[0] == '&') {
            player.command_arg = -2;
        } else if (answer[0] == '*') {
            player.command_arg = -1;
        } else {
            int turns = std::atoi(answer);
            // atoi gives 0 for text that is no number, so such an answer cancels the rest without
            // using a turn.
            if (turns < 1) return;
            player.command_arg = static_cast<int16_t>(turns);
        }
    }
    if (player.command_arg > 9999) player.command_arg = 9999;
    player.energy_use = 100;
    player.resting = player.command_arg;
    player.command_arg = 0;
    // Resting ends search mode, and the bonuses are recomputed because the mode affects them.
    if (player.searching) {
        player.searching = 0;
        player.update |= PU_BONUS;
    }
    player.redraw |= PR_STATE;
    handle_stuff();
    if (op_ptr->opt[OPT_fresh_before]) Term_refresh();
}
