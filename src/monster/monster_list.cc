// Slots of the level's monster list: taking one, deleting monsters, compacting and wiping the list,
// and the hoards monsters carry.
#include "monster/monster_list.h"

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/map_display.h"
#include "dungeon/tracking.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/message.h"

// Hands out and frees the slots of mon_list while keeping everything that refers to a slot in
// step: the grid, the race and breeder counts, the carried objects, the target and the health bar.
// mon_pop counts a slot as live before it is filled, and the caller must then give it a race,
// since a race of 0 marks it free. Compacting moves monsters to other slots, so an index kept
// across it may name another monster or none.
bool shimmer_pending, repair_nice_pending, repair_mark_pending, clear_show_pending;

namespace {

void forget_target() {
    player.target_set = player.target_who = 0;
    player.target_row = player.target_col = 0;
}

void release_race(monster_race &race) {
    if (race.cur_num > 0) --race.cur_num;
}

// Moves the record in slot from into the empty slot to, keeping every reference to it.
void move_monster_slot(int from, int to) {
    // Without this test the record would be copied onto itself and then wiped by the last line.
    if (from == to) return;
    monster_type &m = mon_list[from];
    grid_monster[m.fy][m.fx] = static_cast<int16_t>(to);
    for (int o = m.hold_o_idx; o; o = o_list[o].next_o_idx) o_list[o].held_m_idx = static_cast<int16_t>(to);
    if (player.target_who == from) player.target_who = static_cast<int16_t>(to);
    if (player.health_who == from) track_health(to);
    mon_list[to] = m;
    mon_list[from] = monster_type{};
}

}  // namespace

int mon_pop() {
    if (mon_max < limits->max_monsters) {
        ++mon_cnt;
        return mon_max++;
    }
    // Gaps are reused only once the list has reached its limit. A second call before the first
    // slot gets its race would return the same slot.
    for (int i = 1; i < mon_max; ++i) {
        if (mon_list[i].r_idx) continue;
        ++mon_cnt;
        return i;
    }
    if (level_exists) msg_print("モンスターが多すぎる！");
    return 0;
}

void delete_monster_idx(int m_idx) {
    monster_type &m = mon_list[m_idx];
    monster_race &race = mr_info[m.r_idx];
    // Kept aside because the record is cleared before the grid is redrawn.
    int y = m.fy, x = m.fx;

    release_race(race);
    if ((race.flags2 & RF2_MULTIPLY) && breeder_count > 0) --breeder_count;
    if (player.target_who == m_idx) forget_target();
    if (player.health_who == m_idx) track_health(0);
    grid_monster[y][x] = 0;

    for (int o = m.hold_o_idx; o;) {
        // The link must be read before the object holding it is deleted.
        int next = o_list[o].next_o_idx;
        delete_object_idx(o);  // carried objects are lost with their carrier, not dropped
        o = next;
    }

    m = monster_type{};
    if (mon_cnt > 0) --mon_cnt;
    redraw_grid(y, x);
}

void delete_monster(int y, int x) {
    if (!in_bounds(y, x)) return;
    // A negative value is the player, who is left alone.
    if (grid_monster[y][x] > 0) delete_monster_idx(grid_monster[y][x]);
}

void compact_monsters(int size) {
    if (size) msg_print("モンスター情報を圧縮しています...");

    for (int deleted = 0, cnt = 1; deleted < size; ++cnt) {
        // Each pass reaches higher levels and nearer monsters: pass 1 takes level 5 or less at
        // distance 95 or more, pass 10 level 50 at distance 50, and from pass 20 distance no
        // longer counts. chance is the percentage that stays.
        int cur_lev = 5 * cnt;
        int cur_dis = 5 * (20 - cnt);
        bool any_live = false;
        for (int i = 1; i < mon_max; ++i) {
            const monster_type &m = mon_list[i];
            if (!m.r_idx) continue;
            any_live = true;
            const monster_race &race = mr_info[m.r_idx];
            if (race.level > cur_lev) continue;
            if (cur_dis > 0 && m.cdis < cur_dis) continue;
            int chance = 90;
            if ((race.flags1 & RF1_QUESTOR) && cnt < 1000) chance = 100;
            if (race.flags1 & RF1_UNIQUE) chance = 99;
            if (rand_int(100) < chance) continue;
            delete_monster_idx(i);
            ++deleted;
        }
        if (!any_live) break;
    }

    // Going down from the top, all slots above i are filled, so the last record can plug the gap.
    // With 2 and 4 empty out of 5, slot 5 moves to 4, then 4 to 2, and mon_max falls from 6 to 4.
    for (int i = mon_max - 1; i >= 1; --i) {
        if (mon_list[i].r_idx) continue;
        move_monster_slot(mon_max - 1, i);
        --mon_max;
    }
}

void wipe_mon_list() {
    for (int i = mon_max - 1; i >= 1; --i) {
        monster_type &m = mon_list[i];
        if (!m.r_idx) continue;
        release_race(mr_info[m.r_idx]);
        grid_monster[m.fy][m.fx] = 0;
        m = monster_type{};
    }
    mon_max = 1;
    mon_cnt = 0;
    breeder_count = 0;
    forget_target();
    track_health(0);
}

int monster_carry(int m_idx, const object_type *o) {
    monster_type &m = mon_list[m_idx];
    for (int this_o = m.hold_o_idx; this_o; this_o = o_list[this_o].next_o_idx) {
        object_type &held = o_list[this_o];
        if (!object_similar(&held, o)) continue;
        object_absorb(&held, o);
        return this_o;
    }
    int16_t o_idx = o_pop();
    if (!o_idx) return 0;
    object_type &n = o_list[o_idx];
    object_copy(&n, o);
    // Set after the copy, which brings the source's own values. The object goes to the head of the
    // hoard, so the old head is linked before it is replaced.
    n.marked = 0;
    n.iy = n.ix = 0;
    n.held_m_idx = static_cast<int16_t>(m_idx);
    n.next_o_idx = m.hold_o_idx;
    m.hold_o_idx = o_idx;
    return o_idx;
}
