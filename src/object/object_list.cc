// The level's object list: taking and freeing records, piles on the grids and monsters' hoards,
// compaction, and putting objects on the floor.
#include "object/object_list.h"

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/light.h"
#include "dungeon/map_display.h"
#include "dungeon/sight.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "object/object_name.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Keeps the level's objects as records of one array, o_list, where index 0 stands for no object
// and o_max is one past the highest slot handed out. next_o_idx chains the records of a pile or
// hoard; the chain starts in grid_object when held_m_idx is 0, otherwise in the monster's
// hold_o_idx. A record with k_idx 0 is a hole, which o_pop reuses once the array is at its limit
// and compact_objects closes. drop_near picks a grid and leaves the placing to floor_carry, which
// merges or takes a new record.
constexpr int ARTIFACT_WALK_STEPS = 1000;
// Random jumps after the walk; past this many the level has no free floor and the drop fails.
constexpr int ARTIFACT_JUMPS = 200000;

// Holes pass this test too; code that needs a live record checks k_idx itself.
bool valid_object(int o_idx) { return o_list && o_idx > 0 && o_idx < o_max; }

monster_type *holder_of(const object_type *o) {
    if (!o->held_m_idx || !mon_list || o->held_m_idx >= mon_max) return nullptr;
    return &mon_list[o->held_m_idx];
}

// The head of the chain the object belongs to, or nullptr when it lies nowhere.
int16_t *chain_head(const object_type *o) {
    // A held object whose monster cannot be resolved yields nullptr; its coordinates are not tried
    // instead.
    if (o->held_m_idx) {
        monster_type *m = holder_of(o);
        return m ? &m->hold_o_idx : nullptr;
    }
    return in_bounds(o->iy, o->ix) ? &grid_object[o->iy][o->ix] : nullptr;
}

}  // namespace

int16_t o_pop() {
    // Slots are appended until the limit, and only then are holes searched. A reused hole still
    // has k_idx 0 on return, so fill it before the next call or the same slot comes back.
    if (o_max < limits->max_objects) {
        ++o_cnt;
        return o_max++;
    }
    for (int i = 1; i < o_max; ++i) {
        if (o_list[i].k_idx) continue;
        ++o_cnt;
        return static_cast<int16_t>(i);
    }
    if (level_exists) msg_print("アイテムが多すぎる！");
    return 0;
}

void excise_object_idx(int o_idx) {
    if (!valid_object(o_idx)) return;
    object_type *o = &o_list[o_idx];
    int16_t *link = chain_head(o);
    if (!link) return;
    // link points at the index that names the current record, so head and middle are mended alike:
    // in 5, 8, 3, removing 8 writes 3 into record 5. The guard ends the walk on a looped chain.
    for (int guard = 0; *link && guard < o_max; ++guard) {
        if (*link == o_idx) {
            *link = o->next_o_idx;
            o->next_o_idx = 0;
            return;
        }
        if (!valid_object(*link)) return;
        link = &o_list[*link].next_o_idx;
    }
}

void delete_object_idx(int o_idx) {
    if (!valid_object(o_idx)) return;
    object_type *o = &o_list[o_idx];
    excise_object_idx(o_idx);
    // Runs after the unlinking, when the pile no longer holds the object, and before the wipe,
    // while the record's position is still there to read.
    if (!o->held_m_idx && in_bounds(o->iy, o->ix)) redraw_grid(o->iy, o->ix);
    if (o->k_idx) --o_cnt;
    object_wipe(o);
}

void delete_object(int y, int x) {
    if (!in_bounds(y, x)) return;
    for (int guard = 0, i = grid_object[y][x]; valid_object(i) && guard < o_max; ++guard) {
        // The link has to be read before the record is wiped.
        int next = o_list[i].next_o_idx;
        if (o_list[i].k_idx) --o_cnt;
        object_wipe(&o_list[i]);
        i = next;
    }
    grid_object[y][x] = 0;
    redraw_grid(y, x);
}

void move_object_slot(int from, int to) {
    if (from == to || !valid_object(from) || !valid_object(to)) return;
    // Either a predecessor or the chain's head names the record, so both are checked. What was in
    // the target slot is overwritten, and neither o_cnt nor o_max changes here.
    for (int i = 1; i < o_max; ++i) {
        if (o_list[i].k_idx && o_list[i].next_o_idx == from) o_list[i].next_o_idx = static_cast<int16_t>(to);
    }
    object_type *o = &o_list[from];
    int16_t *head = chain_head(o);
    if (head && *head == from) *head = static_cast<int16_t>(to);
    object_copy(&o_list[to], o);
    object_wipe(o);
}

void compact_objects(int size) {
    if (size) {
        msg_print("アイテム情報を圧縮しています...");
        player.redraw |= PR_MAP;
        player.window |= PW_OVERHEAD | PW_MAP;
    }
    for (int cnt = 1, deleted = 0; deleted < size; ++cnt) {
        int live = 0;
        // The limits loosen by round: the first takes kinds up to level 5 at 95 grids or more, the
        // tenth up to level 50 at 50 or more; from round 20 distance no longer counts.
        int distance_floor = 100 - 5 * cnt;
        for (int i = 1; i < o_max; ++i) {
            object_type *o = &o_list[i];
            if (!o->k_idx) continue;
            ++live;
            if (k_info[o->k_idx].level > 5 * cnt) continue;
            int y = o->iy, x = o->ix;
            if (o->held_m_idx) {
                if (monster_type *m = holder_of(o)) {
                    y = m->fy;
                    x = m->fx;
                }
                // Held objects pass this roll one time in ten and the next one again one in ten,
                // so about 1% go per round.
                if (rand_int(100) < 90) continue;
            }
            if (distance_floor > 0 && grid_distance(player.py, player.px, y, x) < distance_floor) continue;
            // A chance of 100 spares artifacts until round 1000, after which they too can go and
            // the loop can end.
            int chance = artifact_p(o) && cnt < 1000 ? 100 : 90;
            if (rand_int(100) < chance) continue;
            delete_object_idx(i);
            ++deleted;
        }
        if (!live) break;  // fewer objects than asked for: all are gone
    }
    // Going down, the slots above i are already filled, so the last record drops into the hole:
    // with o_max 6 and a hole at 3, record 5 becomes 3. o_max shrinks after the move because
    // move_object_slot rejects indices beyond it.
    for (int i = o_max - 1; i >= 1; --i) {
        if (o_list[i].k_idx) continue;
        move_object_slot(o_max - 1, i);
        --o_max;
    }
}

void wipe_o_list() {
    for (int i = 1; i < o_max; ++i) {
        object_type *o = &o_list[i];
        if (!o->k_idx) continue;
        // An unidentified artifact is released to be generated again, unless a level exists and
        // the preserve option is off.
        bool may_return = !level_exists || op_ptr->opt[OPT_adult_preserve];
        if (may_return && artifact_p(o) && !object_known_p(o)) a_info[o->name1].cur_num = 0;
        // Clearing the head is enough, since the rest of the chain is wiped in this same loop.
        int16_t *head = chain_head(o);
        if (head) *head = 0;
        object_wipe(o);
    }
    o_max = 1;
    o_cnt = 0;
}

object_type *first_floor_object(int y, int x) {
    if (!in_bounds(y, x) || !valid_object(grid_object[y][x])) return nullptr;
    return &o_list[grid_object[y][x]];
}

object_type *next_object_in_pile(const object_type *o) {
    return valid_object(o->next_o_idx) ? &o_list[o->next_o_idx] : nullptr;
}

int16_t floor_carry(int y, int x, const object_type *j) {
    if (!in_bounds(y, x)) return 0;
    int n = 0;
    for (int i = grid_object[y][x]; valid_object(i) && n <= o_max; i = o_list[i].next_o_idx, ++n) {
        if (object_similar(&o_list[i], j)) {
            object_absorb(&o_list[i], j);
            return static_cast<int16_t>(i);
        }
    }
    if (n > MAX_FLOOR_STACK) return 0;
    if (n && op_ptr->opt[OPT_adult_no_stacking]) return 0;
    int16_t o_idx = o_pop();
    if (!o_idx) return 0;
    object_type *o = &o_list[o_idx];
    object_copy(o, j);
    o->iy = static_cast<uint8_t>(y);
    o->ix = static_cast<uint8_t>(x);
    o->held_m_idx = 0;
    // The newcomer becomes the top of the pile.
    o->next_o_idx = grid_object[y][x];
    grid_object[y][x] = o_idx;
    remember_grid(y, x);
    redraw_grid(y, x);
    return o_idx;
}

static void report_lost(const char *name, const char *why) {
    msg_print_fmt("%sは消えた。", name);
    if (player.wizard) msg_print(why);
}

void drop_near(const object_type *j, int chance, int y, int x) {
    char name[80];
    object_desc(name, sizeof(name), j, false, 0);
    bool artifact = artifact_p(j);
    if (!artifact && rand_int(100) < chance) {
        report_lost(name, "破損(破損)");
        return;
    }

    bool no_stacking = op_ptr->opt[OPT_adult_no_stacking];
    int best_score = -1, ties = 0, by = y, bx = x;
    bool found = false;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            int d = dy * dy + dx * dx;
            // Offsets are compared by squared distance: (3,1) gives 10 and is allowed, (3,2) gives
            // 13 and is not.
            if (d > 10) continue;
            int ty = y + dy, tx = x + dx;
            if (!in_bounds_fully(ty, tx)) continue;
            if (!line_of_sight(y, x, ty, tx)) continue;
            if (grid_terrain[ty][tx] != TERRAIN_FLOOR) continue;
            int k = 0;
            bool stacks = false;
            for (int i = grid_object[ty][tx]; valid_object(i) && k <= o_max; i = o_list[i].next_o_idx, ++k) {
                if (object_similar(&o_list[i], j)) stacks = true;
            }
            // k is the pile's size after the drop; an object that merges adds nothing.
            if (!stacks) ++k;
            if (k > MAX_FLOOR_STACK) continue;
            if (no_stacking && k > 1) continue;
            // An empty grid at the centre scores 995 and an empty one beside it 994, but a centre
            // with two unlike objects has k 3 and scores 985, so the drop moves outward.
            int score = 1000 - d - 5 * k;
            if (score < best_score) continue;
            if (score > best_score) ties = 0;
            // The nth grid of equal score replaces the choice with probability 1/n, which gives
            // tied grids equal chances.
            if (++ties >= 2 && rand_int(ties) != 0) continue;
            best_score = score;
            by = ty;
            bx = tx;
            found = true;
        }
    }

    if (!found && !artifact) {
        report_lost(name, "破損(床上に隙間がない)");
        return;
    }
    // Only an artifact gets here without a grid. The walk moves on over occupied floor too, and
    // the search ends at the first floor grid without objects.
    for (int i = 0; !found && i < ARTIFACT_WALK_STEPS + ARTIFACT_JUMPS; ++i) {
        int ty, tx;
        if (i < ARTIFACT_WALK_STEPS) {
            ty = rand_spread(by, 1);
            tx = rand_spread(bx, 1);
        } else {
            ty = rand_int(DUNGEON_ROWS);
            tx = rand_int(DUNGEON_COLS);
        }
        if (!in_bounds(ty, tx) || grid_terrain[ty][tx] != TERRAIN_FLOOR) continue;
        by = ty;
        bx = tx;
        if (!grid_object[by][bx]) found = true;
    }

    // If no empty floor turned up, the last floor grid reached may still take the artifact onto
    // its pile.
    bool on_floor = in_bounds(by, bx) && grid_terrain[by][bx] == TERRAIN_FLOOR;
    if (!(found || on_floor) || !floor_carry(by, bx, j)) {
        report_lost(name, "破損(アイテムが多すぎ)");
        // The artifact did not reach the floor, so it must not go on counting as existing.
        if (artifact) a_info[j->name1].cur_num = 0;
        return;
    }
    sound(MSG_DROP);
    if (chance && by == player.py && bx == player.px) msg_print("何かが足下に転がってきた。");
}
