// A step of the player: fights, walls in the way, searching, picking up, shops and traps on arrival.
#include <cstdint>
#include <cstring>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/disturb.h"
#include "dungeon/map_display.h"
#include "engine/move_commands.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/text_store.h"
#include "monster/monster.h"
#include "object/autopick.h"
#include "object/item_select.h"
#include "object/make.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/attack.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"

namespace {

// Carries out one step of the player and what follows from it. move_player first deals with
// whatever stops the step, in the order map edge, monster, known door or trap to alter, and wall.
// If nothing does, it moves the player, searches, handles the objects on the floor, and last of
// all reacts to a shop or a trap. pick_up_here works through the chain of objects on the player's
// grid, and search_around covers that grid and its eight neighbours.
void bump_into_wall(int y, int x) {
    disturb_player(false);
    int t = grid_terrain[y][x];
    // Read before the flag is set below; it chooses between a plain statement and the "seems to
    // be" wording.
    bool known = grid_flags[y][x] & GRID_MEMO;
    if (t == TERRAIN_RUBBLE) {
        message(MSG_HITWALL, 0, known ? "岩石が行く手をはばんでいる。" : "岩石が行く手をはばんでいるようだ。");
    } else if (t >= TERRAIN_SECRET_DOOR) {
        message(MSG_HITWALL, 0, known ? "壁が行く手をはばんでいる。" : "壁が行く手をはばんでいるようだ。");
    } else {
        message(MSG_HITWALL, 0, known ? "ドアが行く手をはばんでいる。" : "ドアが行く手をはばんでいるようだ。");
    }
    // Bumping into an obstacle is enough to learn it, and the redraw puts it on the map.
    if (!known) {
        grid_flags[y][x] |= GRID_MEMO;
        redraw_grid(y, x);
    }
}

}  // namespace

void move_player(int dir, bool jumping) {
    int y = player.py + dir_row_step[dir];
    int x = player.px + dir_col_step[dir];
    // Must come before the grid arrays are read with these coordinates.
    if (!in_bounds(y, x)) return;
    if (grid_monster[y][x] > 0) {
        attack_monster(y, x);
        return;
    }
    int t = grid_terrain[y][x];
    // Applies to remembered traps and doors only, so an unknown one is met as in a normal step.
    // With jumping set the player can still walk onto a known trap.
    if (op_ptr->opt[OPT_easy_alter] && !jumping && (grid_flags[y][x] & GRID_MEMO) && t >= TERRAIN_TRAP_FIRST &&
        t <= TERRAIN_JAMMED_DOOR_LAST) {
        if (!player.command_rep && op_ptr->opt[OPT_always_repeat] && player.command_arg <= 0) {
            // With always_repeat on and no count given, the alter command is set to repeat, with
            // 99 as the count.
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

    // From here on player.py and player.px are the new grid, which the search and the pick-up
    // below depend on.
    monster_swap(player.py, player.px, y, x);
    // At 50 or more the search is certain, and the short circuit keeps rand_int from getting zero
    // or a negative range. A skill of 40 gives one chance in ten.
    if (player.skill_fos >= 50 || rand_int(50 - player.skill_fos) == 0) search_around();
    if (player.searching) search_around();
    // Jumping reverses the always_pickup option: a jump picks up when the option is off and only
    // looks when it is on.
    pick_up_here(jumping != op_ptr->opt[OPT_always_pickup]);

    // Read again, because the search also covers this grid and may just have uncovered a hidden
    // trap in it.
    t = grid_terrain[y][x];
    if (t >= TERRAIN_SHOP_FIRST && t <= TERRAIN_SHOP_LAST) {
        disturb_player(false);
        // The shop is entered through a queued '_' command, and the step onto it costs no energy.
        player.command_new = '_';
        player.energy_use = 0;
    } else if (t == TERRAIN_HIDDEN_TRAP) {
        disturb_player(false);
        msg_print("トラップだ！");
        // Gives the trap its real kind, which hit_trap needs for its switch.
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
            // Each of the nine grids gets its own roll, and that single roll covers traps, doors
            // and chests alike.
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

namespace {

bool fits_in_pack(const object_type *o) { return inven_carry_okay(o); }

// One of the floor items the pack can take; false when none is left or the prompt was cancelled.
bool choose_floor_item(int *o_idx) {
    item_filter_tval = 0;
    // The filter is global, so it is set just before the prompt and cleared right after, even on a
    // cancel; otherwise it would carry over to later prompts.
    item_filter_hook = fits_in_pack;
    int item = 0;
    bool chosen = get_item(&item, "どのアイテムを拾いますか? ", nullptr, USE_FLOOR);
    item_filter_hook = nullptr;
    // Floor objects come back as negative numbers, so -12 means object 12.
    if (!chosen || item >= 0) return false;
    *o_idx = -item;
    return true;
}

void take_gold(int o_idx) {
    const object_type &o = o_list[o_idx];
    char name[80];
    object_desc(name, sizeof(name), &o, false, 0);
    int32_t value = o.pval;
    // The sound grows with the value: 199 plays the first, 200 the second and 600 the third.
    message_fmt(value < 200 ? MSG_MONEY1 : value < 600 ? MSG_MONEY2 : MSG_MONEY3, 0, " $%ld の価値がある%sを見つけた。",
                value, name);
    player.au += value;
    player.redraw |= PR_GOLD;
    player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    // Deleted last, since o refers straight into o_list.
    delete_object_idx(o_idx);
}

// The mark may stand anywhere in the inscription; an object without one has a null note.
bool inscribed_to_pick_up(const object_type &o) {
    const char *note = text_store_get(o.note);
    return note && std::strstr(note, "=g");
}

void describe_one(const char *format, int o_idx) {
    char name[80];
    object_desc(name, sizeof(name), &o_list[o_idx], true, 3);
    msg_print_fmt(format, name);
}

}  // namespace

// Without easy_floor each object is dealt with and reported as it is met. With it, the loop mostly
// counts, and one menu or summary follows at the end.
void pick_up_here(bool pick_up) {
    bool easy_floor = op_ptr->opt[OPT_easy_floor];
    bool query = op_ptr->opt[OPT_carry_query_flag];
    int lying = 0, last_lying = 0, offered = 0;
    int next = 0;
    for (int o_idx = grid_object[player.py][player.px]; o_idx; o_idx = next) {
        // Fetched before anything else, as taking the object may remove it from the chain.
        next = o_list[o_idx].next_o_idx;
        object_type &o = o_list[o_idx];
        disturb_player(false);
        if (o.tval == TV_GOLD) {
            take_gold(o_idx);
            continue;
        }
        if (auto_pickup_item(o_idx)) continue;
        bool room = inven_carry_okay(&o);
        // This mark, like gold and the automatic pick-up above, works even when pick_up is false,
        // though it needs room in the pack.
        if (room && inscribed_to_pick_up(o)) {
            pick_up_object(o_idx);
            continue;
        }
        if (easy_floor) {
            if (!pick_up || !room) {
                ++lying;
                last_lying = o_idx;
            } else if (query) {
                // Left for the menu after the loop, so the player chooses from all such objects
                // together.
                ++offered;
            } else {
                pick_up_object(o_idx);
            }
            continue;
        }
        if (pick_up && room) {
            char name[80];
            object_desc(name, sizeof(name), &o, true, 3);
            char prompt[160];
            format_into(prompt, sizeof(prompt), "%sを拾いますか? ", name);
            // Without the query option the prompt is skipped and the object is taken at once.
            if (!query || ask_yes_no(prompt)) pick_up_object(o_idx);
        } else if (pick_up) {
            describe_one("ザックには%sを入れる隙間がない。", o_idx);
        } else {
            describe_one("%sがある。", o_idx);
        }
    }
    if (!easy_floor) return;
    // The menu comes back after each pick until it is cancelled or nothing left fits. Objects
    // without room are not summed up in this case.
    if (pick_up && offered) {
        int o_idx = 0;
        while (choose_floor_item(&o_idx)) pick_up_object(o_idx);
    } else if (lying == 1) {
        // When pick_up is set, an object was left lying only for lack of room, so the flag alone
        // selects the right message.
        describe_one(pick_up ? "ザックには%sを入れる隙間がない。" : "%sがある。", last_lying);
    } else if (lying > 1) {
        if (pick_up) {
            msg_print("ザックには床の上のアイテムを入れる隙間が一つもない。");
        } else {
            msg_print_fmt("%d個のアイテムの山がある。", lying);
        }
    }
}

