// The commands that act on a neighbouring grid: open, close, tunnel, disarm, bash, alter and jam.
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/disturb.h"
#include "engine/move_commands.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "object/make.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/pack.h"
#include "player/attack.h"
#include "player/bonus.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/timed.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Carries out the player's commands on one neighbouring grid. Each command finds the target from a
// direction; apart from alter, it gives up before any energy is spent if the grid is not
// remembered or holds nothing suitable. For most commands act_on_grid then charges the turn, lets
// confusion change the direction, and either attacks a monster in the way or runs the action. The
// actions test the grid again, because confusion may have moved the target, and return true when
// the attempt should go on. Alter and spike go through similar steps on their own.
bool remembered(int y, int x) { return grid_flags[y][x] & GRID_MEMO; }

// Plain, locked and jammed doors form one unbroken range, in that order; open_door tells them
// apart by their place in it.
bool is_closed_door(int t) { return t >= TERRAIN_CLOSED_DOOR && t <= TERRAIN_JAMMED_DOOR_LAST; }
bool is_visible_trap(int t) { return t >= TERRAIN_TRAP_FIRST && t <= TERRAIN_TRAP_LAST; }

// Only remembered grids count for the automatic direction, so it cannot give away a door the
// player has not noted.
bool known_closed_door(int y, int x) { return remembered(y, x) && is_closed_door(grid_terrain[y][x]); }
bool known_open_door(int y, int x) { return remembered(y, x) && grid_terrain[y][x] == TERRAIN_OPEN_DOOR; }
bool known_visible_trap(int y, int x) { return remembered(y, x) && is_visible_trap(grid_terrain[y][x]); }

void target_of(int dir, int *y, int *x) {
    *y = player.py + dir_row_step[dir];
    *x = player.px + dir_col_step[dir];
}

// With easy_open, a single target next to the player needs no direction.
void aim_at_single(int count, int y, int x) {
    // With several candidates y and x hold just one of them, so the count has to be exactly 1. The
    // direction is left in player.command_dir, not returned.
    if (op_ptr->opt[OPT_easy_open] && count == 1)
        player.command_dir = static_cast<int16_t>(direction_between(player.py, player.px, y, x));
}

// Comes first in each test and prints its own message, so a refusal tells nothing about what an
// unremembered grid holds.
bool seen_anything(int y, int x) {
    if (remembered(y, x)) return true;
    msg_print("そこには何も見当たらない。");
    return false;
}

bool open_test(int y, int x) {
    if (!seen_anything(y, x)) return false;
    if (is_closed_door(grid_terrain[y][x])) return true;
    message(MSG_NOTHING_TO_OPEN, 0, "そこには開けるものが見当たらない。");
    return false;
}

bool close_test(int y, int x) {
    if (!seen_anything(y, x)) return false;
    int t = grid_terrain[y][x];
    // A broken door passes here so that close_door can give its own message, by which time the
    // turn has been charged.
    if (t == TERRAIN_OPEN_DOOR || t == TERRAIN_BROKEN_DOOR) return true;
    msg_print("そこには閉じるものが見当たらない。");
    return false;
}

bool tunnel_test(int y, int x) {
    if (!seen_anything(y, x)) return false;
    // Goes by the wall flag, not by a terrain range; tunnel sorts out the kinds afterwards.
    if (grid_flags[y][x] & GRID_WALL) return true;
    msg_print("そこには掘るものが見当たらない。");
    return false;
}

bool disarm_test(int y, int x) {
    if (!seen_anything(y, x)) return false;
    if (is_visible_trap(grid_terrain[y][x])) return true;
    msg_print("そこには解除するものが見当たらない。");
    return false;
}

bool bash_test(int y, int x) {
    if (!seen_anything(y, x)) return false;
    if (is_closed_door(grid_terrain[y][x])) return true;
    msg_print("そこには体当たりするものが見当たらない。");
    return false;
}

bool spike_test(int y, int x) {
    if (!seen_anything(y, x)) return false;
    if (is_closed_door(grid_terrain[y][x])) return true;
    msg_print("そこにはくさびを打てるものが見当たらない。");
    return false;
}

// Opening or shutting a door changes what can be seen past it, hence the view and monster updates.
void door_changed(int y, int x, int terrain) {
    set_terrain(y, x, terrain);
    player.update |= PU_UPDATE_VIEW | PU_MONSTERS;
}

// Each action gives true when the player should try again.
bool open_door(int y, int x) {
    if (!open_test(y, x)) return false;
    int t = grid_terrain[y][x];
    if (t >= TERRAIN_JAMMED_DOOR_FIRST) {
        msg_print("ドアはがっちりと閉じられているようだ。");
        return false;
    }
    if (t > TERRAIN_CLOSED_DOOR) {
        // The lock's power is four times the distance from the plain closed door: a door three
        // kinds above it gives 12. A failed pick returns true, so the player tries again.
        if (!pick_lock(4 * (t - TERRAIN_CLOSED_DOOR))) return true;
        door_changed(y, x, TERRAIN_OPEN_DOOR);
        gain_exp(1);
        return false;
    }
    door_changed(y, x, TERRAIN_OPEN_DOOR);
    sound(MSG_OPENDOOR);
    return false;
}

bool close_door(int y, int x) {
    if (!close_test(y, x)) return false;
    if (grid_terrain[y][x] == TERRAIN_BROKEN_DOOR) {
        msg_print("ドアは壊れてしまっている。");
        return false;
    }
    door_changed(y, x, TERRAIN_CLOSED_DOOR);
    sound(MSG_SHUTDOOR);
    return false;
}

// Digging succeeds when the skill beats base + rand_int(spread).
struct dig_rule {
    int base, spread;
    const char *working;
};

// Returns true while the wall still stands, which the callers pass on as "try again". For granite,
// 40 + rand_int(1600) gives 40 to 1639, so a skill of 40 or less never gets through, and a skill
// of 200 succeeds on 160 rolls of 1600, one in ten.
bool dig(int y, int x, const dig_rule &rule) {
    if (player.skill_dig > rule.base + rand_int(rule.spread)) return false;
    msg_print(rule.working);
    return true;
}

bool tunnel(int y, int x) {
    if (!tunnel_test(y, x)) return false;
    // Kept as a copy, because wall_to_floor replaces the terrain before the treasure check. The
    // kinds are tested from the highest value down, and each >= relies on the higher kinds having
    // returned already.
    int t = grid_terrain[y][x];
    if (t >= TERRAIN_PERMANENT) {
        msg_print("この岩は硬すぎて掘れないようだ。");
        return false;
    }
    if (t >= TERRAIN_GRANITE) {
        if (dig(y, x, {40, 1600, "花崗岩の壁に穴を掘っている。"})) return true;
        wall_to_floor(y, x);
        msg_print("穴を掘り終えた。");
        return false;
    }
    if (t >= TERRAIN_MAGMA) {
        // Magma and quartz kinds alternate from TERRAIN_MAGMA on, so an odd offset means quartz,
        // which is twice as hard to dig.
        bool quartz = (t - TERRAIN_MAGMA) % 2 == 1;
        dig_rule rule = quartz ? dig_rule{20, 800, "石英の鉱脈に穴を掘っている。"}
                               : dig_rule{10, 400, "溶岩の鉱脈に穴を掘っている。"};
        if (dig(y, x, rule)) return true;
        wall_to_floor(y, x);
        if (t >= TERRAIN_MAGMA_HIDDEN_TREASURE) {
            place_gold(y, x);
            msg_print("何かを発見した！");
        } else {
            msg_print("穴を掘り終えた。");
        }
        return false;
    }
    if (t == TERRAIN_RUBBLE) {
        if (dig(y, x, {0, 200, "岩石をくずしている。"})) return true;
        wall_to_floor(y, x);
        msg_print("岩石をくずした。");
        if (rand_int(100) < 10) {
            place_object(y, x, false, false);
            // An object turns up in one rubble grid out of ten, but it is announced only when the
            // grid is in sight.
            if (grid_flags[y][x] & GRID_SEEN) msg_print("何かを発見した！");
        }
        return false;
    }
    if (t == TERRAIN_SECRET_DOOR) {
        // Uses the same working message as granite, so digging does not betray the door. Each
        // failed attempt has a 25 percent chance of a search, which may reveal it.
        if (dig(y, x, {30, 1200, "花崗岩の壁に穴を掘っている。"})) {
            if (rand_int(100) < 25) search_around();
            return true;
        }
        wall_to_floor(y, x);
        msg_print("穴を掘り終えた。");
        return false;
    }
    // Last case: the doors, which are as hard to dig through as a secret door.
    if (dig(y, x, {30, 1200, "ドアに穴を開けている。"})) return true;
    wall_to_floor(y, x);
    msg_print("穴を掘り終えた。");
    return false;
}

bool disarm_trap(int y, int x) {
    if (!disarm_test(y, x)) return false;
    const terrain_type &f = terrain_info[grid_terrain[y][x]];
    const char *name = terrain_name + (op_ptr->opt[OPT_english_others] ? f.name : f.jp_name);
    int skill = adjusted_skill(player.skill_dis);
    // Five below the skill, as a percentage: skill 40 gives 35. At 6 or less the chance stays at
    // 2.
    int chance = skill > 6 ? skill - 5 : 2;
    if (rand_int(100) < chance) {
        message_fmt(MSG_DISARM, 0, "%sを解除した。", name);
        gain_exp(5);
        // The memory belongs to the trap, so it is cleared before floor takes its place.
        grid_flags[y][x] &= ~GRID_MEMO;
        set_terrain(y, x, TERRAIN_FLOOR);
        return false;
    }
    // Decides whether a failure is harmless. With skill 20, a roll of 6 to 20 allows another try
    // and 1 to 5 sets the trap off; with skill 5 or less a failure always sets it off.
    if (skill > 5 && randint(skill) > 5) {
        flush_fail();
        msg_print_fmt("%sの解除に失敗した。", name);
        return true;
    }
    msg_print_fmt("%sを作動させてしまった！", name);
    hit_trap(y, x);
    return false;
}

// Holds the index within 0 to 37 for the lookups in bash_door.
int stat_table_index(int stat) {
    int i = player.stat_ind[stat];
    return i < 0 ? 0 : i > 37 ? 37 : i;
}

bool bash_door(int y, int x) {
    if (!bash_test(y, x)) return false;
    int t = grid_terrain[y][x];
    msg_print("ドアに体当たりをした！");
    // The low three bits of the terrain are the door's strength, each point costing 10 percent. A
    // table value of 60 against strength 3 leaves 30, and the floor of 1 below means no door is
    // hopeless.
    int chance = tab_str_blow[stat_table_index(A_STR)] - 10 * (t & 7);
    if (chance < 1) chance = 1;
    if (rand_int(100) < chance) {
        door_changed(y, x, rand_int(100) < 50 ? TERRAIN_BROKEN_DOOR : TERRAIN_OPEN_DOOR);
        message(MSG_OPENDOOR, 0, "ドアを壊した！");
        return false;
    }
    // A second, separate roll for keeping balance. Passing it allows another try; failing it adds
    // 2 or 3 turns of paralysis and ends the attempt.
    if (rand_int(100) < tab_dex_safety[stat_table_index(A_DEX)] + player.lev) {
        msg_print("このドアは頑丈だ。");
        return true;
    }
    msg_print("体のバランスをくずしてしまった。");
    set_paralyzed(player.paralyzed + 2 + rand_int(2));
    return false;
}

// The shared steps after the direction: energy, confusion, the count, a monster in the way, the action.
void act_on_grid(int dir, bool (*action)(int y, int x), bool (*chest_action)(int y, int x, int chest)) {
    player.energy_use = 100;
    // May change dir, so the target is worked out only after it. The caller's test may thus have
    // been made on a different grid.
    confuse_direction(&dir);
    int y, x;
    target_of(dir, &y, &x);
    count_to_repeats();
    bool more = false;
    // A monster comes before a chest, and a chest before the terrain. An attack leaves more false,
    // so the command is not repeated. Commands that pass no chest action ignore chests altogether.
    if (grid_monster[y][x] > 0) {
        msg_print("モンスターが立ちふさがっている！");
        attack_monster(y, x);
    } else if (int chest = chest_action ? chest_at(y, x) : 0) {
        more = chest_action(y, x, chest);
    } else {
        more = action(y, x);
    }
    if (!more) disturb_player(false);
}

// A chest on the grid counts as something to act on.
bool chest_or(bool (*test)(int y, int x), int y, int x) { return chest_at(y, x) || test(y, x); }

}  // namespace

// Forgets the old wall before laying the floor. Unlike door_changed it also asks for a flow
// update.
void wall_to_floor(int y, int x) {
    sound(MSG_DIG);
    grid_flags[y][x] &= ~GRID_MEMO;
    set_terrain(y, x, TERRAIN_FLOOR);
    player.update |= PU_UPDATE_VIEW | PU_MONSTERS | PU_UPDATE_FLOW;
}

void do_cmd_open() {
    int y = 0, x = 0;
    int doors = count_adjacent_terrain(&y, &x, known_closed_door, false);
    int chests = count_adjacent_chests(&y, &x, false);
    // Doors and chests are added together, so one of each counts as two and leaves the direction
    // to the player.
    aim_at_single(doors + chests, y, x);
    int dir = 0;
    if (!ask_direction(&dir)) return;
    target_of(dir, &y, &x);
    if (!chest_or(open_test, y, x)) return;
    act_on_grid(dir, open_door, open_chest);
}

void do_cmd_close() {
    int y = 0, x = 0;
    aim_at_single(count_adjacent_terrain(&y, &x, known_open_door, false), y, x);
    int dir = 0;
    if (!ask_direction(&dir)) return;
    target_of(dir, &y, &x);
    if (!close_test(y, x)) return;
    act_on_grid(dir, close_door, nullptr);
}

void do_cmd_tunnel() {
    int dir = 0, y, x;
    if (!ask_direction(&dir)) return;
    target_of(dir, &y, &x);
    if (!tunnel_test(y, x)) return;
    act_on_grid(dir, tunnel, nullptr);
}

void do_cmd_disarm() {
    int y = 0, x = 0;
    int traps = count_adjacent_terrain(&y, &x, known_visible_trap, true);
    int chests = count_adjacent_chests(&y, &x, true);
    aim_at_single(traps + chests, y, x);
    int dir = 0;
    if (!ask_direction(&dir)) return;
    target_of(dir, &y, &x);
    if (!chest_or(disarm_test, y, x)) return;
    act_on_grid(dir, disarm_trap, disarm_chest);
}

void do_cmd_bash() {
    int dir = 0, y, x;
    if (!ask_direction(&dir)) return;
    target_of(dir, &y, &x);
    if (!bash_test(y, x)) return;
    act_on_grid(dir, bash_door, nullptr);
}

void do_cmd_alter() {
    int dir = 0, y, x;
    if (!ask_direction(&dir)) return;
    target_of(dir, &y, &x);
    // An unremembered grid counts as 0 and ends in the last branch, so nothing about it is
    // revealed. The kind comes from the grid aimed at, before confusion; the action chosen by it
    // tests the final grid itself.
    int t = remembered(y, x) ? grid_terrain[y][x] : 0;
    // Charged before it is known whether there is anything to alter, unlike in the other commands.
    player.energy_use = 100;
    confuse_direction(&dir);
    target_of(dir, &y, &x);
    count_to_repeats();
    bool more = false;
    if (grid_monster[y][x] > 0) {
        attack_monster(y, x);
    } else if (t >= TERRAIN_SECRET_DOOR) {
        more = tunnel(y, x);
    } else if (t >= TERRAIN_CLOSED_DOOR) {
        more = open_door(y, x);
    } else if (t >= TERRAIN_TRAP_FIRST) {
        more = disarm_trap(y, x);
    } else {
        msg_print("おっと...");
    }
    if (!more) disturb_player(false);
}

// The first spike in the pack, -1 when there is none.
static int find_spike() {
    for (int i = 0; i < PACK_SIZE; ++i) {
        if (pack_items[i].k_idx && pack_items[i].tval == TV_SPIKE) return i;
    }
    return -1;
}

void do_cmd_spike() {
    // Looked up first, so that no direction is asked for and no turn spent without a spike.
    int item = find_spike();
    if (item < 0) {
        msg_print("くさびを持っていない！");
        return;
    }
    int dir = 0, y, x;
    if (!ask_direction(&dir)) return;
    target_of(dir, &y, &x);
    if (!spike_test(y, x)) return;
    player.energy_use = 100;
    confuse_direction(&dir);
    target_of(dir, &y, &x);
    if (grid_monster[y][x] > 0) {
        msg_print("モンスターが立ちふさがっている！");
        attack_monster(y, x);
        return;
    }
    // Repeated for the grid confusion may have led to; the turn is already spent here.
    if (!spike_test(y, x)) return;
    msg_print("ドアにくさびを打ち込んだ。");
    int t = grid_terrain[y][x];
    // Adding 8 lifts a plain or locked door towards the jammed kinds and keeps its low three bits,
    // the strength bash_door reads. The next step adds one more, so a plain door of kind n becomes
    // n + 9. A door already at the last kind stays as it is, yet the spike is still used up.
    if (t < TERRAIN_JAMMED_DOOR_FIRST) t += 8;
    if (t < TERRAIN_JAMMED_DOOR_LAST) t++;
    set_terrain(y, x, t);
    use_up_item(item);
}
