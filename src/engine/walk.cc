// A step of the player: fights, walls in the way, searching, picking up, shops and traps on arrival.
#include <cstdint>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/disturb.h"
#include "dungeon/map_display.h"
#include "engine/move_commands.h"
#include "foundation/random.h"
#include "object/make.h"
#include "monster/monster.h"
#include "object/object.h"
#include "player/attack.h"
#include "player/player.h"
#include "term/message.h"
#include "ui/options.h"

namespace {

void bump_into_wall(int y, int x) {
    disturb_player(false);
    int t = grid_terrain[y][x];
    bool known = grid_flags[y][x] & GRID_MEMO;
    if (t == TERRAIN_RUBBLE) {
        message(MSG_HITWALL, 0, known ? "岩石が行く手をはばんでいる。" : "岩石が行く手をはばんでいるようだ。");
    } else if (t >= TERRAIN_SECRET_DOOR) {
        message(MSG_HITWALL, 0, known ? "壁が行く手をはばんでいる。" : "壁が行く手をはばんでいるようだ。");
    } else {
        message(MSG_HITWALL, 0, known ? "ドアが行く手をはばんでいる。" : "ドアが行く手をはばんでいるようだ。");
    }
    if (!known) {
        grid_flags[y][x] |= GRID_MEMO;
        redraw_grid(y, x);
    }
}

}  // namespace

void move_player(int dir, bool jumping) {
    int y = player.py + dir_row_step[dir];
    int x = player.px + dir_col_step[dir];
    if (!in_bounds(y, x)) return;
    if (grid_monster[y][x] > 0) {
        attack_monster(y, x);
        return;
    }
    int t = grid_terrain[y][x];
    if (op_ptr->opt[OPT_easy_alter] && !jumping && (grid_flags[y][x] & GRID_MEMO) && t >= TERRAIN_TRAP_FIRST &&
        t <= TERRAIN_JAMMED_DOOR_LAST) {
        if (!player.command_rep && op_ptr->opt[OPT_always_repeat] && player.command_arg <= 0) {
            player.command_rep = 99;
            player.redraw |= PR_STATE;
            player.command_arg = 0;
        }
        do_cmd_alter();
        return;
    }
    if (grid_flags[y][x] & GRID_WALL) {
        bump_into_wall(y, x);
        return;
    }

    monster_swap(player.py, player.px, y, x);
    if (player.skill_fos >= 50 || rand_int(50 - player.skill_fos) == 0) search_around();
    if (player.searching) search_around();
    pick_up_here(jumping != op_ptr->opt[OPT_always_pickup]);

    t = grid_terrain[y][x];
    if (t >= TERRAIN_SHOP_FIRST && t <= TERRAIN_SHOP_LAST) {
        disturb_player(false);
        player.command_new = '_';
        player.energy_use = 0;
    } else if (t == TERRAIN_HIDDEN_TRAP) {
        disturb_player(false);
        msg_print("トラップだ！");
        pick_trap(y, x);
        hit_trap(y, x);
    } else if (t >= TERRAIN_TRAP_FIRST && t <= TERRAIN_TRAP_LAST) {
        disturb_player(false);
        hit_trap(y, x);
    }
}

void search_around() {
    int chance = adjusted_skill(player.skill_srh);
    for (int y = player.py - 1; y <= player.py + 1; ++y) {
        for (int x = player.px - 1; x <= player.px + 1; ++x) {
            if (!in_bounds(y, x) || rand_int(100) >= chance) continue;
            if (grid_terrain[y][x] == TERRAIN_HIDDEN_TRAP) {
                pick_trap(y, x);
                msg_print("トラップを発見した。");
                disturb_player(false);
            } else if (grid_terrain[y][x] == TERRAIN_SECRET_DOOR) {
                msg_print("隠しドアを発見した。");
                place_closed_door(y, x);
                disturb_player(false);
            }
            search_chests_at(y, x);
        }
    }
}

// Names the pile only: the pack, gold and the pick-up rules come with the object model.
void pick_up_here(bool pick_up) {
    int count = 0;
    int last = 0;
    for (int o = grid_object[player.py][player.px]; o; o = o_list[o].next_o_idx) {
        disturb_player(false);
        ++count;
        last = o;
    }
    if (count == 1) {
        msg_print_fmt("%sがある。", k_name + k_info[o_list[last].k_idx].jp_name);
    } else if (count > 1) {
        msg_print_fmt("%d個のアイテムの山がある。", count);
    }
}

// Carries nothing yet: the pack comes later.
void pick_up_object(int o_idx) {}
