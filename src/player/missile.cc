// Firing missiles and throwing items: the flight along the path, the hit, and where the missile lands.
#include "player/missile.h"

#include <algorithm>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/map_display.h"
#include "dungeon/sight.h"
#include "dungeon/tracking.h"
#include "effects/project.h"
#include "foundation/random.h"
#include "monster/damage.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "object/flavor.h"
#include "object/item_select.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/attack.h"
#include "player/bonus.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/target.h"
#include "term/message.h"
#include "term/options.h"
#include "term/term.h"

namespace {

// What differs between a shot and a throw once the missile is on its way.
struct missile_flight {
    object_type item;  // the one item in flight
    // Already multiplied by the launcher for a shot, but still without slays and criticals.
    int dam;
    // Skill and bonuses before distance; strike takes off one for every grid between player and
    // monster.
    int chance;
    int range;
    bool sounds;
    // A format that must take two ints: the damage, then the monster's hit points before the blow.
    const char *wizard_text;
};

// Takes one item of the chosen stack into missile: the source loses it. False when the slot is empty.
bool take_one(int item, object_type *missile) {
    object_type *source = item_object(item);
    if (!source || !source->k_idx) return false;
    object_copy(missile, source);
    missile->number = 1;
    // The copy carries the charges of the whole stack, so they must be divided while the source
    // still has its full count, before use_up_item.
    if (source->tval == TV_WAND || source->tval == TV_STAFF || source->tval == TV_ROD)
        split_device_charges(source, missile, 1);
    use_up_item(item, 1, item >= 0);  // a missile from the floor goes without a count message
    return true;
}

void animation_pause() {
    // The delay grows with the square of the option: 3 gives 9 milliseconds, and 0 skips the
    // pause.
    int ms = op_ptr->delay_factor * op_ptr->delay_factor;
    if (ms > 0) Term_action(TERM_ACT_DELAY, ms);
}

// Demons, the undead, mindless monsters and three kinds known by their symbol are reported as
// destroyed instead of killed.
const char *kill_word(const monster_race &race) {
    bool unliving = (race.flags3 & (RF3_DEMON | RF3_UNDEAD)) || (race.flags2 & RF2_STUPID) ||
                    race.d_char == 'E' || race.d_char == 'v' || race.d_char == 'g';
    return unliving ? "を倒した。" : "は死んだ。";
}

void strike(missile_flight &shot, const char *missile_name, int m_idx) {
    monster_type *m = &mon_list[m_idx];
    const monster_race &race = mr_info[m->r_idx];
    int chance = shot.chance - grid_distance(player.py, player.px, m->fy, m->fx);
    // A miss prints nothing here, and fly still ends the flight at this monster.
    if (!test_hit_chance(chance, race.ac, m->ml)) return;

    char name[80];
    monster_desc(name, sizeof(name), m, 0);
    int hit_sound = shot.sounds ? MSG_SHOOT_HIT : MSG_GENERIC;
    // An unseen monster is neither named nor tracked, so the message gives away only that
    // something was hit.
    if (m->ml) {
        message_fmt(hit_sound, 0, "%sが%sに命中した。", missile_name, name);
        track_race(m->r_idx);
        track_health(m_idx);
    } else {
        message_fmt(hit_sound, 0, "%sが敵を捕捉した。", missile_name);
    }
    int dam = slay_multiplier(&shot.item, shot.dam, m);
    // Slays are applied before the critical. Penalties can make the sum negative, so it is raised
    // to 0 before being dealt.
    dam = std::max(critical_missile(shot.item.weight, shot.item.to_h, dam), 0);
    if (player.wizard) msg_print_fmt(shot.wizard_text, dam, static_cast<int>(m->hp));
    bool fear = false;
    // Pain and fear make sense only for a survivor, so a kill ends the strike here.
    if (mon_take_hit(m_idx, dam, &fear, kill_word(race))) return;
    message_pain(m_idx, dam);
    if (fear && m->ml) message_fmt(MSG_FLEE, 0, "%^sは恐怖して逃げ出した！", name);
}

// Sends the missile along its path: it stops before a wall or at the first monster, then lands.
void fly(missile_flight &shot, int dir) {
    char missile_name[80];
    object_desc(missile_name, sizeof(missile_name), &shot.item, false, 3);
    uint8_t attr = object_attr(&shot.item);
    char ch = object_char(&shot.item);

    // Aims 99 steps away so that the path keeps its direction, leaving shot.range to end it.
    int ty = player.py + 99 * dir_row_step[dir];
    int tx = player.px + 99 * dir_col_step[dir];
    if (dir == 5 && target_is_valid()) {
        ty = player.target_row;
        tx = player.target_col;
    }
    uint16_t path[PROJECT_RANGE + 1];
    int grids = projection_path(path, shot.range, player.py, player.px, ty, tx, 0);
    handle_stuff();

    // The last open grid reached, where the missile will land. It starts at the player, so a wall
    // right in front drops the item at the player's feet.
    int y = player.py, x = player.px;
    bool reached_monster = false;
    for (int i = 0; i < grids; ++i) {
        int ny = path_row(path[i]), nx = path_col(path[i]);
        // Tested before y and x move on, so the missile never lands inside a wall.
        if (grid_flags[ny][nx] & GRID_WALL) break;
        y = ny;
        x = nx;
        if (grid_flags[y][x] & GRID_SEEN) {
            show_char_at_grid(attr, ch, y, x);
            move_cursor_to_grid(y, x);
            Term_refresh();
            animation_pause();
            redraw_grid(y, x);
            Term_refresh();
        } else {
            // Grids out of sight take the same time, which keeps the flight's pace even.
            animation_pause();
        }
        if (grid_monster[y][x] > 0) {
            reached_monster = true;
            strike(shot, missile_name, grid_monster[y][x]);
            // The flight ends at the first monster whether strike hit or missed.
            break;
        }
    }
    // Breakage applies once a monster was reached, even on a miss. A missile that met none lands
    // with a chance of 0.
    drop_near(&shot.item, reached_monster ? breakage_chance(&shot.item) : 0, y, x);
}

}  // namespace

int breakage_chance(const object_type *o) {
    switch (o->tval) {
        case TV_BOTTLE:
        case TV_JUNK:
        case TV_POTION:
        case TV_FLASK:
        case TV_FOOD:
            return 100;
        case TV_SKELETON:
        case TV_LITE:
        case TV_SCROLL:
            return 50;
        case TV_ARROW:
            return 35;
        case TV_SPIKE:
        case TV_SHOT:
        case TV_BOLT:
        case TV_WAND:
            return 25;
        default:
            return 10;
    }
}

void fire_command() {
    const object_type *bow = &pack_items[SLOT_BOW];
    if (!bow->k_idx || !player.ammo_tval) {
        msg_print("射撃用の武器を持っていない。");
        return;
    }
    // Limits the choice below to ammunition that fits the launcher.
    item_filter_tval = player.ammo_tval;
    int item = 0;
    if (!get_item(&item, "どれを撃ちますか? ", "発射されるアイテムがありません。", USE_INVEN | USE_FLOOR)) return;
    int dir = 0;
    // Both prompts come before take_one, so cancelling either costs neither the item nor energy.
    if (!get_aim_dir(&dir)) return;

    missile_flight shot{};
    if (!take_one(item, &shot.item)) return;
    sound(MSG_SHOOT);
    // The multiplier covers the dice and both damage bonuses: a roll of 5 with +3 and +2 at
    // multiplier 3 gives 30.
    shot.dam = (damroll(shot.item.dd, shot.item.ds) + shot.item.to_d + bow->to_d) * player.ammo_mult;
    shot.chance = player.skill_thb + (player.to_h + shot.item.to_h + bow->to_h) * TO_HIT_SCALE;
    shot.range = 10 + 5 * player.ammo_mult;
    shot.sounds = true;
    shot.wizard_text = "%d/%d のダメージを与えた。";
    // Two shots per turn cost 50 energy each and three cost 33. The lower limit of 1 prevents a
    // division by zero.
    player.energy_use = static_cast<int16_t>(100 / std::max<int>(player.num_fire, 1));
    fly(shot, dir);
}

void throw_command() {
    int item = 0;
    if (!get_item(&item, "どのアイテムを投げますか? ", "投げるアイテムがない。", USE_INVEN | USE_FLOOR)) return;
    int dir = 0;
    if (!get_aim_dir(&dir)) return;

    missile_flight shot{};
    if (!take_one(item, &shot.item)) return;
    shot.dam = damroll(shot.item.dd, shot.item.ds) + shot.item.to_d;
    // The item's own to_h is left out here, unlike in fire_command, and counts only towards the
    // critical in strike.
    shot.chance = player.skill_tht + player.to_h * TO_HIT_SCALE;
    int strength = std::clamp<int>(player.stat_ind[A_STR], 0, STAT_TABLE_SIZE - 1);
    // Weights under 10 count as 10, which avoids dividing by zero. With a table value of 40,
    // weight 100 gives 600 / 100 = 6 grids, while weight 10 gives 60 and is cut to 10.
    shot.range = std::min((tab_str_blow[strength] + 20) * 10 / std::max<int>(shot.item.weight, 10), 10);
    shot.sounds = false;
    shot.wizard_text = "%d/%dのダメージを与えた。";
    player.energy_use = 100;
    fly(shot, dir);
}
