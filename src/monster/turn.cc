// The monster turn: who acts, waking and recovering, breeding, choosing a step and taking it.
#include "monster/turn.h"

#include <array>
#include <cstdlib>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/disturb.h"
#include "dungeon/sight.h"
#include "dungeon/view.h"
#include "effects/project.h"
#include "foundation/random.h"
#include "monster/lore.h"
#include "monster/melee.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "monster/spells.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Gives monsters their turns. process_monsters picks those with enough energy and a reason to act,
// and monster_turn takes one of them through sleep, stun, confusion and fear, breeding, spells and
// at last a step. The step comes from choose_moves, which reduces hunting, hiding, fleeing or
// surrounding to one offset, monster position minus goal, and looks up five directions for it; a
// staggering monster draws random ones instead. The flow helpers read the shared flow_stamp and
// flow_cost grids, preferring higher stamps. What a step reveals about the race gathers in
// step_notes and reaches the lore only at the end of the turn, if the monster is visible.
constexpr int BREEDER_LIMIT = 100;
constexpr int BREED_CROWD = 8;
constexpr int GLYPH_STRENGTH = 550;
constexpr int FLOW_DEPTH = 32;
constexpr int FLEE_RANGE = SIGHT_RANGE + 5;

struct ring_offset {
    int8_t y, x;
};

// The longer side plus half the shorter, rounded down: an offset of 3 rows and 2 columns is at
// distance 3 + 1 = 4.
constexpr int ring_distance(int dy, int dx) {
    int ay = dy < 0 ? -dy : dy, ax = dx < 0 ? -dx : dx;
    return ay > ax ? ay + ax / 2 : ax + ay / 2;
}

// at[d] holds the offsets at distance d, of which the first count[d] are filled. Ring 0 stays
// empty, and ring 9 fills all 48 places, so a longer ring needs a larger array.
struct distance_ring_table {
    ring_offset at[10][48]{};
    int count[10]{};
};

// Row offsets -1 .. -d, then 0 .. d; in a row the columns -1 .. -d, then 0 .. d.
constexpr distance_ring_table make_distance_rings() {
    // The order within a ring matters: the searches replace their best grid only for a strictly
    // better one, so the earliest offset wins a tie.
    distance_ring_table t{};
    for (int d = 1; d <= 9; ++d) {
        int rows[19]{}, n_rows = 0;
        for (int r = 1; r <= d; ++r) rows[n_rows++] = -r;
        for (int r = 0; r <= d; ++r) rows[n_rows++] = r;
        for (int ri = 0; ri < n_rows; ++ri) {
            int cols[19]{}, n_cols = 0;
            for (int c = 1; c <= d; ++c) cols[n_cols++] = -c;
            for (int c = 0; c <= d; ++c) cols[n_cols++] = c;
            for (int ci = 0; ci < n_cols; ++ci) {
                if (ring_distance(rows[ri], cols[ci]) != d) continue;
                t.at[d][t.count[d]++] = {static_cast<int8_t>(rows[ri]), static_cast<int8_t>(cols[ci])};
            }
        }
    }
    return t;
}

constexpr distance_ring_table distance_rings = make_distance_rings();
static_assert(distance_rings.count[1] == 8 && distance_rings.count[2] == 12 && distance_rings.count[3] == 16 &&
              distance_rings.count[4] == 24 && distance_rings.count[5] == 28 && distance_rings.count[6] == 32 &&
              distance_rings.count[7] == 40 && distance_rings.count[8] == 44 && distance_rings.count[9] == 48);

// Which way a step leans when the monster is off the straight lines.
enum class tie_rule { steeper, dy_negative, dx_negative };

// One row of the direction table, in keypad numbers: 8 is up, 6 right, 2 down, 4 left. first leads
// straight at the goal; the other four follow from when if the rule holds, else from otherwise.
struct move_choice {
    int first;
    tie_rule rule;
    std::array<int, 4> when, otherwise;
};

constexpr move_choice choice_12 = {1, tie_rule::steeper, {2, 4, 3, 7}, {4, 2, 7, 3}};

// Indexed by move_val; the values that cannot arise behave as 12.
constexpr std::array<move_choice, 16> move_choices = {{
    {9, tie_rule::steeper, {8, 6, 7, 3}, {6, 8, 3, 7}},
    {6, tie_rule::dy_negative, {3, 9, 2, 8}, {9, 3, 8, 2}},
    {8, tie_rule::dx_negative, {9, 7, 6, 4}, {7, 9, 4, 6}},
    choice_12,
    {7, tie_rule::steeper, {8, 4, 9, 1}, {4, 8, 1, 9}},
    {4, tie_rule::dy_negative, {1, 7, 2, 8}, {7, 1, 8, 2}},
    {8, tie_rule::dx_negative, {9, 7, 6, 4}, {7, 9, 4, 6}},
    choice_12,
    {3, tie_rule::steeper, {2, 6, 1, 9}, {6, 2, 9, 1}},
    {6, tie_rule::dy_negative, {3, 9, 2, 8}, {9, 3, 8, 2}},
    {2, tie_rule::dx_negative, {3, 1, 6, 4}, {1, 3, 4, 6}},
    choice_12,
    choice_12,
    {4, tie_rule::dy_negative, {1, 7, 2, 8}, {7, 1, 8, 2}},
    {2, tie_rule::dx_negative, {3, 1, 6, 4}, {1, 3, 4, 6}},
    choice_12,
}};

bool option(int index) { return op_ptr->opt[index]; }

bool in_view(int y, int x) { return (grid_flags[y][x] & GRID_VIEW) != 0; }

bool is_wall(int y, int x) { return (grid_flags[y][x] & GRID_WALL) != 0; }

// Rows 1-64 and columns 1-196: the grids a fleeing or hiding monster may aim for.
bool inside_level(int y, int x) { return y >= 1 && y <= DUNGEON_ROWS - 2 && x >= 1 && x <= DUNGEON_COLS - 2; }

// Only the monster whose health is being tracked needs the bar redrawn.
void redraw_health(int m_idx) {
    if (player.health_who == m_idx) player.redraw |= PR_HEALTH;
}

// Stops at 255 so that the count does not wrap back to 0.
void bump_count(uint8_t &count) {
    if (count < 255) ++count;
}

void say_monster(const char *format, const monster_type &m) {
    char name[80];
    monster_desc(name, sizeof(name), &m, 0);
    msg_print_fmt(format, name);
}

// Counts down one of the monster's timed states; the message when it ends and the monster is seen.
void recover(int m_idx, uint8_t &state, int d, const char *message) {
    monster_type &m = mon_list[m_idx];
    if (state > d) {
        state = static_cast<uint8_t>(state - d);
        return;
    }
    state = 0;
    if (m.ml) {
        say_monster(message, m);
        redraw_health(m_idx);
    }
}

// Wakes or soothes the monster by the player's noise; true when it is still asleep.
bool still_asleep(int m_idx) {
    monster_type &m = mon_list[m_idx];
    monster_lore &l = lore_list[m.r_idx];
    if (player.aggravate) {
        m.csleep = 0;
        if (m.ml) {
            say_monster("%^sが目を覚ました。", m);
            redraw_health(m_idx);
        }
        return true;  // waking takes the whole turn
    }
    // The cube of a roll from 0 to 1023 must not exceed the noise, so more noise disturbs more
    // often. It can pass a thousand million, hence the 64 bits.
    int64_t notice = rand_int(1024);
    if (notice * notice * notice > player.noise) return true;
    // A near player wakes it faster: at distance 5 the sleep drops by 20, at 50 or more by 1.
    // Distance 0 is kept out of the division.
    int d = (m.cdis < 50 && m.cdis > 0) ? 100 / m.cdis : 1;
    if (m.csleep > d) {
        m.csleep = static_cast<int16_t>(m.csleep - d);
        if (m.ml) bump_count(l.ignore);
        return true;
    }
    // Unlike waking by aggravation, this returns false, and the monster goes on to act in the same
    // turn.
    m.csleep = 0;
    if (m.ml) {
        say_monster("%^sが目を覚ました。", m);
        redraw_health(m_idx);
        bump_count(l.wake);
    }
    return false;
}

// True when a new monster was placed, which costs the parent its turn. The count covers the 3 by 3
// block, the parent included, and leaves out the player, whose grid is negative. With one
// neighbour k is 2 and the chance 1 in 16; from k = 4 on there is none.
bool try_to_breed(int m_idx) {
    monster_type &m = mon_list[m_idx];
    int k = 0;
    for (int y = m.fy - 1; y <= m.fy + 1; ++y)
        for (int x = m.fx - 1; x <= m.fx + 1; ++x)
            if (in_bounds(y, x) && grid_monster[y][x] > 0) ++k;
    if (k >= 4 || (k != 0 && rand_int(k * BREED_CROWD) != 0)) return false;
    if (!multiply_monster(m_idx)) return false;
    if (m.ml) {
        lore_list[m.r_idx].flags2 |= RF2_MULTIPLY;
        sound(MSG_MULTIPLY);
    }
    return true;
}

// Slays and kills whose mark is on the race make it leave the object alone.
bool object_repels(const object_type &o, const monster_race &r) {
    if (artifact_p(&o)) return true;
    uint32_t f1, f2, f3;
    object_flags_all(&o, &f1, &f2, &f3);
    struct bane {
        uint32_t tr1, rf3;
    };
    static constexpr bane banes[] = {
        {TR1_KILL_DRAGON, RF3_DRAGON}, {TR1_KILL_DEMON, RF3_DEMON}, {TR1_KILL_UNDEAD, RF3_UNDEAD},
        {TR1_SLAY_DRAGON, RF3_DRAGON}, {TR1_SLAY_TROLL, RF3_TROLL}, {TR1_SLAY_GIANT, RF3_GIANT},
        {TR1_SLAY_ORC, RF3_ORC},       {TR1_SLAY_DEMON, RF3_DEMON}, {TR1_SLAY_UNDEAD, RF3_UNDEAD},
        {TR1_SLAY_ANIMAL, RF3_ANIMAL}, {TR1_SLAY_EVIL, RF3_EVIL},
    };
    for (const bane &b : banes)
        if ((f1 & b.tr1) && (r.flags3 & b.rf3)) return true;
    return false;
}

// What the monster did or tried this turn, one flag for each RF2 trait that the player can learn
// from it.
struct step_notes {
    bool open_door = false, bash_door = false, take_item = false, kill_item = false;
    bool move_body = false, kill_body = false, pass_wall = false, kill_wall = false;
};

// The objects on the grid the monster has just entered.
void handle_floor_objects(int m_idx, int y, int x, step_notes &notes) {
    monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    if (!(r.flags2 & (RF2_TAKE_ITEM | RF2_KILL_ITEM))) return;
    int next;
    // The link is read before the object is handled, because taking or destroying it deletes its
    // record.
    for (int o_idx = grid_object[y][x]; o_idx; o_idx = next) {
        object_type &o = o_list[o_idx];
        next = o.next_o_idx;
        if (o.tval == TV_GOLD) continue;
        char m_name[80], o_name[160];
        monster_desc(m_name, sizeof(m_name), &m, MDESC_IND1);
        object_desc(o_name, sizeof(o_name), &o, true, 3);
        if (object_repels(o, r)) {
            if (r.flags2 & RF2_TAKE_ITEM) {
                // Noted even though the attempt fails, since trying already shows the trait. A
                // race that only destroys items passes over the object without a message.
                notes.take_item = true;
                if (m.ml && in_view(y, x)) msg_print_fmt("%^sは%sを拾おうとしたが、だめだった。", m_name, o_name);
            }
        } else if (r.flags2 & RF2_TAKE_ITEM) {
            notes.take_item = true;
            if (in_view(y, x)) msg_print_fmt("%^sが%sを拾った。", m_name, o_name);
            object_type carried;
            // The copy must come before the deletion, which gives up the floor object; the monster
            // then carries the copy. A race with both flags takes the item, as that branch is
            // tested first.
            object_copy(&carried, &o);
            delete_object_idx(o_idx);
            monster_carry(m_idx, &carried);
        } else {
            notes.kill_item = true;
            if (in_view(y, x)) message_fmt(MSG_DESTROY, 0, "%^sが%sを破壊した。", m_name, o_name);
            delete_object_idx(o_idx);
        }
    }
}

// What the step towards a door does; true when the monster may enter the doorway.
bool try_door(int m_idx, int ny, int nx, step_notes &notes, bool &do_view) {
    monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    int feat = grid_terrain[ny][nx];
    bool may_bash = true, opened = false, bashed = false;
    // A closed or secret door is opened, which rules out bashing. A locked one may only be
    // unlocked this turn, becoming a plain closed door. Other doors fall through to the bash
    // below.
    if (r.flags2 & RF2_OPEN_DOOR) {
        if (feat == TERRAIN_CLOSED_DOOR || feat == TERRAIN_SECRET_DOOR) {
            opened = true;
            may_bash = false;
        } else if (feat <= TERRAIN_LOCKED_DOOR_LAST) {
            // The lock's strength is its distance from the plain closed door. At strength 3 a
            // monster with 60 hit points rolls 0 to 5 and needs a 4 or 5.
            if (rand_int(m.hp / 10) > feat - TERRAIN_CLOSED_DOOR) set_terrain(ny, nx, TERRAIN_CLOSED_DOOR);
            may_bash = false;
        }
    }
    if (may_bash && (r.flags2 & RF2_BASH_DOOR)) {
        // The low three bits give a strength of 0 to 7, again to be beaten by a roll on a tenth of
        // the hit points.
        int k = (feat - TERRAIN_CLOSED_DOOR) & 7;
        if (rand_int(m.hp / 10) > k) {
            msg_print("ドアを叩き開ける音がした！");
            if (option(OPT_disturb_minor)) disturb_player(false);
            bashed = true;
        }
    }
    if (opened || bashed) {
        notes.open_door |= opened;
        notes.bash_door |= bashed;
        // A bashed door breaks half the time; otherwise, like an opened one, it is left open.
        set_terrain(ny, nx, bashed && rand_int(100) < 50 ? TERRAIN_BROKEN_DOOR : TERRAIN_OPEN_DOOR);
        if (in_view(ny, nx)) do_view = true;
    }
    // Opening uses up the turn in the doorway's front, so the monster enters later; only a bash
    // carries it through at once.
    return bashed;
}

}  // namespace

bool monster_can_track(int m_idx) {
    const monster_type &m = mon_list[m_idx];
    if (!option(OPT_flow_by_sound)) return false;
    // Equal stamps mean the monster's grid was reached by the same flow as the player's. An older
    // trail does not count here, though flow_toward_player may follow one.
    if (flow_stamp[m.fy][m.fx] != flow_stamp[player.py][player.px]) return false;
    int cost = flow_cost[m.fy][m.fx];
    return cost < FLOW_DEPTH && cost < mr_info[m.r_idx].aaf;
}

void process_monsters(int min_energy) {
    // Runs from the highest index down. A turn can make the player leave the level, so that is
    // tested before each monster.
    for (int i = mon_max - 1; i >= 1; --i) {
        if (player.leaving) return;
        monster_type &m = mon_list[i];
        if (!m.r_idx || m.energy < min_energy) continue;
        // The energy is spent even if the monster then has no reason to act. min_energy must be at
        // least 100, or the subtraction would wrap in the unsigned byte.
        m.energy = static_cast<uint8_t>(m.energy - 100);
        if (m.cdis <= mr_info[m.r_idx].aaf || m.hp < m.maxhp || in_view(m.fy, m.fx) || monster_can_track(i))
            monster_turn(i);
    }
}

int compare_monster_power(const monster_type *a, const monster_type *b) {
    int32_t ea = mr_info[a->r_idx].mexp, eb = mr_info[b->r_idx].mexp;
    return ea < eb ? -1 : ea > eb ? 1 : 0;
}

bool clear_bolt_path(int y1, int x1, int y2, int x2) {
    uint16_t path[PROJECT_RANGE];
    // The path may end early at a monster or an obstacle, so comparing its last grid with the
    // target tells whether the bolt arrives.
    int n = projection_path(path, PROJECT_RANGE, y1, x1, y2, x2, PROJ_STOP_AT_MONSTER);
    if (n == 0) return false;
    int y = path_row(path[n - 1]), x = path_col(path[n - 1]);
    return y == y2 && x == x2 && !is_wall(y, x);
}

bool monster_should_flee(int m_idx) {
    const monster_type &m = mon_list[m_idx];
    // The range test comes first, so even a frightened monster this far off does not flee. Within
    // 5 grids only fear itself makes it run.
    if (m.cdis > FLEE_RANGE) return false;
    if (m.monfear) return true;
    if (m.cdis <= 5) return false;
    unsigned p_lev = static_cast<unsigned>(player.lev);
    // Bit 3 of the index makes some monsters bolder: at race level 10, number 7 counts as 35 and
    // number 8 as 43.
    unsigned m_lev = mr_info[m.r_idx].level + 25u + ((m_idx & 0x08) ? 8u : 0u);
    if (m_lev > p_lev + 4) return false;
    if (m_lev + 4 <= p_lev) return true;
    uint32_t p_val = p_lev * static_cast<uint32_t>(player.mhp) + 4u * static_cast<uint32_t>(player.chp);
    uint32_t m_val = m_lev * static_cast<uint32_t>(m.maxhp) + 4u * static_cast<uint32_t>(m.hp);
    // Cross-multiplied to avoid division, this compares level plus four times the share of health
    // left. A level 40 player at half health is worth 42, a monster counted as 39 at full health
    // 43, so it stays.
    return p_val * static_cast<uint32_t>(m.maxhp) > m_val * static_cast<uint32_t>(player.mhp);
}

// Leaves *yp and *xp untouched when it returns false, which lets choose_moves preset them to the
// player's own grid.
bool flow_toward_player(int m_idx, int *yp, int *xp) {
    const monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    if (!option(OPT_flow_by_sound)) return false;
    // Races that go through walls need no path around them and head straight for the player.
    if (r.flags2 & (RF2_PASS_WALL | RF2_KILL_WALL)) return false;
    int here = flow_stamp[m.fy][m.fx], there = flow_stamp[player.py][player.px];
    // A stamp older than the player's is a scent trail, followed only with the smell option; a
    // stamp of 0 is no trail at all.
    if (here < there && (here == 0 || !option(OPT_flow_by_smell))) return false;
    int cost = flow_cost[m.fy][m.fx];
    if (cost > FLOW_DEPTH || cost > r.aaf) return false;
    if (in_view(m.fy, m.fx)) return false;
    int best_when = 0, best_cost = 999;
    bool found = false;
    for (int i = 7; i >= 0; --i) {
        int y = m.fy + moving_row_step[i], x = m.fx + moving_col_step[i];
        if (!in_bounds(y, x)) continue;
        int when = flow_stamp[y][x];
        if (when == 0 || when < best_when) continue;
        if (flow_cost[y][x] > best_cost) continue;
        // The goal is set 16 grids from the player in the chosen direction, so that this direction
        // outweighs the real offset: for a step up with the player on row 20, the goal is row 4.
        best_when = when;
        best_cost = flow_cost[y][x];
        *yp = player.py + 16 * moving_row_step[i];
        *xp = player.px + 16 * moving_col_step[i];
        found = true;
    }
    return found;
}

bool flow_away_from_player(int m_idx, int *yp, int *xp) {
    const monster_type &m = mon_list[m_idx];
    if (!option(OPT_flow_by_sound)) return false;
    if (flow_stamp[m.fy][m.fx] < flow_stamp[player.py][player.px]) return false;
    int cost = flow_cost[m.fy][m.fx];
    if (cost > FLOW_DEPTH || cost > mr_info[m.r_idx].aaf) return false;
    // Turns the incoming vector, monster minus goal, back into the goal grid. The results written
    // at the end are again monster minus the chosen neighbour.
    int gy = m.fy - *yp, gx = m.fx - *xp;
    int best_when = 0, best_score = -1, by = 0, bx = 0;
    for (int i = 7; i >= 0; --i) {
        int y = m.fy + moving_row_step[i], x = m.fx + moving_col_step[i];
        if (!in_bounds(y, x)) continue;
        int when = flow_stamp[y][x];
        if (when == 0 || when < best_when) continue;
        // Favours neighbours near the goal and penalises a low flow cost, which means near the
        // player. Distance 7 and cost 9 give 500 - 50 = 450.
        int score = 5000 / (grid_distance(y, x, gy, gx) + 3) - 500 / (flow_cost[y][x] + 1);
        if (score < 0) score = 0;
        if (score < best_score) continue;
        best_when = when;
        best_score = score;
        by = y;
        bx = x;
    }
    if (best_score < 0) return false;
    *yp = m.fy - by;
    *xp = m.fx - bx;
    return true;
}

bool find_safe_grid(int m_idx, int *yp, int *xp) {
    const monster_type &m = mon_list[m_idx];
    bool by_sound = option(OPT_flow_by_sound);
    int player_when = flow_stamp[player.py][player.px];
    int my_cost = flow_cost[m.fy][m.fx];
    // The rings are searched outwards and the first with a usable grid decides, so a close refuge
    // beats a better one farther off. Within the ring, the grid farthest from the player wins.
    for (int d = 1; d <= 9; ++d) {
        int gy = 0, gx = 0, gdis = 0;
        for (int i = 0; i < distance_rings.count[d]; ++i) {
            int y = m.fy + distance_rings.at[d][i].y, x = m.fx + distance_rings.at[d][i].x;
            if (!inside_level(y, x) || is_wall(y, x)) continue;
            // With sound flow, a grid must be reached by a flow no older than the player's and
            // cost at most 2 more per ring than the monster's own, which rules out long detours.
            if (by_sound && (flow_stamp[y][x] < player_when || flow_cost[y][x] > my_cost + 2 * d)) continue;
            if (in_view(y, x)) continue;
            int dis = grid_distance(y, x, player.py, player.px);
            if (dis > gdis) {
                gy = y;
                gx = x;
                gdis = dis;
            }
        }
        if (gdis > 0) {
            *yp = m.fy - gy;
            *xp = m.fx - gx;
            return true;
        }
    }
    return false;
}

bool find_hiding_grid(int m_idx, int *yp, int *xp) {
    const monster_type &m = mon_list[m_idx];
    // The lower limit keeps the pack from closing in: from distance 20 a hiding grid must be at
    // least 17 from the player. Among those the nearest to the player is taken.
    int min = grid_distance(player.py, player.px, m.fy, m.fx) * 3 / 4 + 2;
    for (int d = 1; d <= 9; ++d) {
        int gy = 0, gx = 0, gdis = 999;
        for (int i = 0; i < distance_rings.count[d]; ++i) {
            int y = m.fy + distance_rings.at[d][i].y, x = m.fx + distance_rings.at[d][i].x;
            if (!inside_level(y, x) || is_wall(y, x) || grid_monster[y][x] != 0) continue;
            if (in_view(y, x) || !clear_bolt_path(m.fy, m.fx, y, x)) continue;
            int dis = grid_distance(y, x, player.py, player.px);
            if (dis < gdis && dis >= min) {
                gy = y;
                gx = x;
                gdis = dis;
            }
        }
        if (gdis < 999) {
            *yp = m.fy - gy;
            *xp = m.fx - gx;
            return true;
        }
    }
    return false;
}

bool choose_moves(int m_idx, int mm[5]) {
    const monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    int ty = player.py, tx = player.px;
    if (option(OPT_flow_by_sound)) flow_toward_player(m_idx, &ty, &tx);
    int dy = m.fy - ty, dx = m.fx - tx;
    bool done = false;

    if (option(OPT_smart_packs) && (r.flags1 & RF1_FRIENDS) && (r.flags3 & RF3_ANIMAL) &&
        !(r.flags2 & (RF2_PASS_WALL | RF2_KILL_WALL))) {
        // Pack animals lurk out of sight while the player stands where some neighbouring grid is
        // no room grid, as in a corridor, and has over half the hit points. If no hiding grid
        // turns up, the usual choices follow.
        int room = 0;
        for (int i = 0; i < 8; ++i)
            if (grid_flags[player.py + moving_row_step[i]][player.px + moving_col_step[i]] & GRID_ROOM) ++room;
        if (room < 8 && player.chp > player.mhp / 2) {
            int hy, hx;
            if (find_hiding_grid(m_idx, &hy, &hx)) {
                dy = hy;
                dx = hx;
                done = true;
            }
        }
    }

    if (!done && monster_should_flee(m_idx)) {
        int sy, sx;
        if (option(OPT_smart_monsters) && find_safe_grid(m_idx, &sy, &sx)) {
            dy = sy;
            dx = sx;
            // The flow only refines the way to the refuge; if it gives no answer, dy and dx keep
            // the direct offset.
            if (option(OPT_flow_by_sound)) flow_away_from_player(m_idx, &dy, &dx);
        } else {
            dy = -dy;
            dx = -dx;
        }
        done = true;
    }

    if (!done && option(OPT_smart_packs) && (r.flags1 & RF1_FRIENDS)) {
        for (int i = 0; i < 8; ++i) {
            // Starting at a place set by the index sends pack members to different sides: number
            // 10 tries neighbour 2 first. One that already stands on the neighbour being tried
            // turns on the player instead.
            int k = (m_idx + i) & 7;
            ty = player.py + moving_row_step[k];
            tx = player.px + moving_col_step[k];
            if (m.fy == ty && m.fx == tx) {
                ty = player.py;
                tx = player.px;
                break;
            }
            if (!is_wall(ty, tx) && grid_monster[ty][tx] == 0) break;
        }
        dy = m.fy - ty;
        dx = m.fx - tx;
    }

    if (dy == 0 && dx == 0) return false;
    int ay = std::abs(dy), ax = std::abs(dx);
    // Adds 8 when the goal is below, 4 when it is to the left, and 2 or 1 when the vertical or
    // horizontal offset is more than twice the other. For dy = 3, dx = -2 this is 0, and as 3 > 2
    // the directions are 9, 8, 6, 7, 3.
    int move_val = (dy < 0 ? 8 : 0) + (dx > 0 ? 4 : 0) + (ay > 2 * ax ? 2 : ax > 2 * ay ? 1 : 0);
    const move_choice &c = move_choices[move_val];
    bool tie = c.rule == tie_rule::steeper ? ay > ax : c.rule == tie_rule::dy_negative ? dy < 0 : dx < 0;
    mm[0] = c.first;
    for (int i = 0; i < 4; ++i) mm[i + 1] = tie ? c.when[i] : c.otherwise[i];
    return true;
}

void monster_turn(int m_idx) {
    monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    monster_lore &l = lore_list[m.r_idx];

    if (m.csleep && still_asleep(m_idx)) return;
    if (m.csleep) return;

    if (m.stunned) {
        int d = 1;
        // High levels often shake off the whole stun at once: level 50 does so about half the
        // time. A monster that recovers here still acts this turn.
        if (rand_int(5000) <= r.level * r.level) d = m.stunned;
        recover(m_idx, m.stunned, d, "%^sは朦朧状態から立ち直った。");
        if (m.stunned) return;
    }
    if (m.confused) recover(m_idx, m.confused, randint(r.level / 10 + 1), "%^sは混乱から立ち直った。");
    if (m.monfear) recover(m_idx, m.monfear, randint(r.level / 10 + 1), "%^sは勇気を取り戻した。");

    if ((r.flags2 & RF2_MULTIPLY) && breeder_count < BREEDER_LIMIT && try_to_breed(m_idx)) return;

    if (make_attack_spell(m_idx)) return;

    bool stagger = false;
    if (m.confused) {
        stagger = true;
    } else if (r.flags1 & (RF1_RAND_25 | RF1_RAND_50)) {
        uint32_t random_flags = r.flags1 & (RF1_RAND_25 | RF1_RAND_50);
        // The two flags add up, so a race with both staggers 75 times in 100.
        int chance = random_flags == (RF1_RAND_25 | RF1_RAND_50) ? 75 : (random_flags & RF1_RAND_50) ? 50 : 25;
        if (rand_int(100) < chance) {
            stagger = true;
            if (m.ml) l.flags1 |= random_flags;
        }
    }

    int mm[5] = {};
    if (!stagger && !choose_moves(m_idx, mm)) return;

    bool do_turn = false, do_move = false, do_view = false;
    step_notes notes;
    // Tries directions until something uses the turn. A staggering monster draws a new one on each
    // try, so it may repeat a blocked direction.
    for (int i = 0; i < 5 && !do_turn; ++i) {
        int d = stagger ? moving_dirs[rand_int(8)] : mm[i];
        int oy = m.fy, ox = m.fx;
        int ny = oy + dir_row_step[d], nx = ox + dir_col_step[d];
        if (!in_bounds(ny, nx)) continue;
        int feat = grid_terrain[ny][nx];
        do_move = false;

        // Doors count as walls here. A race that passes walls therefore goes through a door
        // without opening it, and one that kills walls turns it into floor.
        if (!is_wall(ny, nx)) {
            do_move = true;
        } else if (feat >= TERRAIN_PERMANENT) {
            // nothing gets through
        } else if (r.flags2 & RF2_PASS_WALL) {
            do_move = true;
            notes.pass_wall = true;
        } else if (r.flags2 & RF2_KILL_WALL) {
            do_move = true;
            notes.kill_wall = true;
            grid_flags[ny][nx] &= static_cast<uint8_t>(~GRID_MEMO);
            set_terrain(ny, nx, TERRAIN_FLOOR);
            if (in_view(ny, nx)) do_view = true;
        } else if (feat >= TERRAIN_CLOSED_DOOR && feat <= TERRAIN_SECRET_DOOR) {
            // Working at a door costs the turn whether or not it succeeds.
            do_turn = true;
            do_move = try_door(m_idx, ny, nx, notes, do_view);
        }

        // Comes before the attack, so a player standing on the glyph cannot be struck until it
        // breaks. A level 55 monster breaks it about one time in ten.
        if (do_move && grid_terrain[ny][nx] == TERRAIN_GLYPH) {
            do_move = false;
            if (randint(GLYPH_STRENGTH) < r.level) {
                if (grid_flags[ny][nx] & GRID_MEMO) msg_print("守りのルーンが壊れた！");
                grid_flags[ny][nx] &= static_cast<uint8_t>(~GRID_MEMO);
                set_terrain(ny, nx, TERRAIN_FLOOR);
                do_move = true;
            }
        }

        // A negative number marks the player's grid. A race that never strikes uses no turn here
        // and goes on to the next direction.
        if (do_move && grid_monster[ny][nx] < 0) {
            if (r.flags1 & RF1_NEVER_BLOW) {
                if (m.ml) l.flags1 |= RF1_NEVER_BLOW;
            } else {
                make_attack_normal(m_idx);
                do_turn = true;
            }
            do_move = false;
        }

        // Tested after the attack, so a monster that never moves can still strike a player beside
        // it.
        if (do_move && (r.flags1 & RF1_NEVER_MOVE)) {
            if (m.ml) l.flags1 |= RF1_NEVER_MOVE;
            do_move = false;
        }

        if (do_move && grid_monster[ny][nx] > 0) {
            const monster_type &other = mon_list[grid_monster[ny][nx]];
            if ((r.flags2 & RF2_KILL_BODY) && compare_monster_power(&m, &other) > 0) {
                notes.kill_body = true;
                // The grid must be emptied before the swap below, which would otherwise move the
                // weaker monster instead of killing it. Equal experience is not enough to kill or
                // push.
                delete_monster(ny, nx);
            } else if ((r.flags2 & RF2_MOVE_BODY) && compare_monster_power(&m, &other) > 0 && !is_wall(oy, ox)) {
                notes.move_body = true;
            } else {
                do_move = false;
            }
        }

        if (!do_move) continue;
        do_turn = true;
        monster_swap(oy, ox, ny, nx);
        if (m.ml && (option(OPT_disturb_move) || ((m.mflag & MFLAG_VIEW) && option(OPT_disturb_near))))
            disturb_player(false);
        handle_floor_objects(m_idx, ny, nx, notes);
    }

    // A smart monster with no way to act gets a second chance to cast.
    if (option(OPT_smart_monsters) && !do_turn && !do_move && make_attack_spell(m_idx)) return;

    // An altered door or wall in view changes both what can be seen and how the flow spreads, so
    // both are rebuilt.
    if (do_view) player.update |= PU_UPDATE_VIEW | PU_MONSTERS | PU_FORGET_FLOW | PU_UPDATE_FLOW;

    if (m.ml) {
        if (notes.open_door) l.flags2 |= RF2_OPEN_DOOR;
        if (notes.bash_door) l.flags2 |= RF2_BASH_DOOR;
        if (notes.take_item) l.flags2 |= RF2_TAKE_ITEM;
        if (notes.kill_item) l.flags2 |= RF2_KILL_ITEM;
        if (notes.move_body) l.flags2 |= RF2_MOVE_BODY;
        if (notes.kill_body) l.flags2 |= RF2_KILL_BODY;
        if (notes.pass_wall) l.flags2 |= RF2_PASS_WALL;
        if (notes.kill_wall) l.flags2 |= RF2_KILL_WALL;
    }

    // A frightened monster that could do nothing is cornered: it loses its fear and can fight from
    // its next turn.
    if (!do_turn && !do_move && m.monfear) {
        m.monfear = 0;
        if (m.ml) say_monster("%^sは戦いを決意した！", m);
    }
}
