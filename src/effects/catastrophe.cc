// The area catastrophes: destruction, which turns the grids round a centre to rubble and rock, and
// earthquakes, which crush some of them and the creatures standing there.
#include "effects/catastrophe.h"

#include <cstdlib>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/directions.h"
#include "dungeon/sight.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/object_list.h"
#include "player/player.h"
#include "player/timed.h"
#include "term/message.h"

namespace {

constexpr uint8_t FORGOTTEN_FLAGS = GRID_ROOM | GRID_VAULT | GRID_MEMO | GRID_GLOW;

// Inside the rows and columns a catastrophe may change: the outer ring of the level is never touched.
bool inside_level(int y, int x) { return y >= 1 && y <= DUNGEON_ROWS - 2 && x >= 1 && x <= DUNGEON_COLS - 2; }

// The rock or floor a changed grid becomes, drawn from t: granite, quartz, magma, else floor.
int rubble_terrain(int t) {
    if (t < 20) return TERRAIN_GRANITE;
    if (t < 70) return TERRAIN_QUARTZ;
    if (t < 100) return TERRAIN_MAGMA;
    return TERRAIN_FLOOR;
}

void request_level_rebuild() {
    player.update |= PU_UPDATE_VIEW | PU_FORGET_VIEW | PU_UPDATE_FLOW | PU_FORGET_FLOW | PU_MONSTERS;
    player.redraw |= PR_MAP;
    player.window |= PW_OVERHEAD | PW_MAP | PW_MONLIST;
}

bool in_town() {
    if (player.depth) return false;
    msg_print("地面が一瞬震えた。");
    return true;
}

}  // namespace

void destroy_area(int y, int x, int r, bool) {
    if (in_town()) return;
    bool caught = false;
    for (int yy = y - r; yy <= y + r; ++yy) {
        for (int xx = x - r; xx <= x + r; ++xx) {
            if (!inside_level(yy, xx) || grid_distance(y, x, yy, xx) > r) continue;
            grid_flags[yy][xx] &= static_cast<uint8_t>(~FORGOTTEN_FLAGS);
            if (yy == player.py && xx == player.px) {
                caught = true;
                continue;
            }
            if (yy == y && xx == x) continue;
            delete_monster(yy, xx);
            if (!grid_is_changeable(yy, xx)) continue;
            delete_object(yy, xx);
            set_terrain(yy, xx, rubble_terrain(rand_int(200)));
        }
    }
    if (caught) {
        msg_print("燃えるような閃光が発生した！");
        if (!player.resist_blind && !player.resist_lite) set_blind(player.blind + 11 + rand_int(10));
    }
    request_level_rebuild();
}

namespace {

constexpr int QUAKE_RADIUS_MAX = 12;
constexpr int QUAKE_MAP = 32;  // the crushed grids, centred on the quake at cell (16, 16)
constexpr int QUAKE_MID = QUAKE_MAP / 2;
static_assert(QUAKE_MID + QUAKE_RADIUS_MAX + 1 < QUAKE_MAP);  // a crushed grid's neighbours are on the map

struct quake_map {
    int cy, cx;
    bool crushed[QUAKE_MAP][QUAKE_MAP];

    // Grids off the map (further than the quake reaches) were not crushed.
    bool at(int y, int x) const {
        int my = QUAKE_MID + y - cy, mx = QUAKE_MID + x - cx;
        if (my < 0 || my >= QUAKE_MAP || mx < 0 || mx >= QUAKE_MAP) return false;
        return crushed[my][mx];
    }
    void set(int y, int x, bool value) {
        int my = QUAKE_MID + y - cy, mx = QUAKE_MID + x - cx;
        if (my < 0 || my >= QUAKE_MAP || mx < 0 || mx >= QUAKE_MAP) return;
        crushed[my][mx] = value;
    }
};

// A neighbour of (y, x) to flee to: open, empty and not crushed, and for monsters no glyph either. Each
// later one replaces the choice with chance 1 in the number found so far. False when there is none.
bool safe_neighbour(const quake_map &map, int y, int x, bool for_monster, int *sy, int *sx) {
    int found = 0;
    for (int i = 0; i < 8; ++i) {
        int ny = y + moving_row_step[i], nx = x + moving_col_step[i];
        if (!in_bounds(ny, nx)) continue;
        if (grid_flags[ny][nx] & GRID_WALL) continue;
        if (grid_monster[ny][nx]) continue;
        if (map.at(ny, nx)) continue;
        if (for_monster && grid_terrain[ny][nx] == TERRAIN_GLYPH) continue;
        ++found;
        if (found == 1 || rand_int(found) == 0) *sy = ny, *sx = nx;
    }
    return found > 0;
}

void crush_player(const quake_map &map) {
    int sy = 0, sx = 0;
    bool safe = safe_neighbour(map, player.py, player.px, false, &sy, &sx);
    switch (rand_int(3)) {
    case 0: msg_print("ダンジョンの壁が崩れた！"); break;
    case 1: msg_print("ダンジョンの床が不自然にねじ曲がった！"); break;
    default:
        msg_print("ダンジョンが揺れた！");
        msg_print("崩れた岩が降ってきた！");
        break;
    }
    int damage = 0;
    if (!safe) {
        msg_print("あなたはひどい怪我を負った！");
        damage = 300;  // and the player stays: the grid is spared below
    } else {
        switch (rand_int(3)) {
        case 0: msg_print("降り注ぐ岩をうまく避けた！"); break;
        case 1:
            msg_print("岩石があなたに直撃した!");
            damage = damroll(10, 4);
            set_stun(player.stun + 1 + rand_int(50));
            break;
        default:
            msg_print("あなたは床と壁との間に挟まれてしまった！");
            damage = damroll(10, 4);
            set_stun(player.stun + 1 + rand_int(50));
            break;
        }
        monster_swap(player.py, player.px, sy, sx);
    }
    if (damage > 0) take_hit(damage, "地震");
}

void crush_monster(const quake_map &map, int m_idx) {
    monster_type &m = mon_list[m_idx];
    const monster_race &race = mr_info[m.r_idx];
    if (race.flags2 & (RF2_KILL_WALL | RF2_PASS_WALL)) return;
    int sy = 0, sx = 0;
    bool safe = !(race.flags1 & RF1_NEVER_MOVE) && safe_neighbour(map, m.fy, m.fx, true, &sy, &sx);
    char name[80];
    monster_desc(name, sizeof(name), &m, 0);
    msg_print_fmt("%^sは苦痛で泣きわめいた！", name);
    int damage = safe ? damroll(4, 8) : m.hp + 1;
    m.csleep = 0;
    m.hp = static_cast<int16_t>(m.hp - damage);
    if (m.hp < 0) {
        msg_print_fmt("%^sは岩石に埋もれてしまった！", name);
        delete_monster(m.fy, m.fx);
        return;
    }
    if (safe) monster_swap(m.fy, m.fx, sy, sx);
}

}  // namespace

void earthquake(int cy, int cx, int r) {
    if (in_town()) return;
    if (r > QUAKE_RADIUS_MAX) r = QUAKE_RADIUS_MAX;

    quake_map map{};
    map.cy = cy, map.cx = cx;
    bool player_hit = false;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            int yy = cy + dy, xx = cx + dx;
            if (!inside_level(yy, xx) || grid_distance(cy, cx, yy, xx) > r) continue;
            grid_flags[yy][xx] &= static_cast<uint8_t>(~FORGOTTEN_FLAGS);
            if (!dy && !dx) continue;
            if (rand_int(100) < 85) continue;
            map.set(yy, xx, true);
            if (yy == player.py && xx == player.px) player_hit = true;
        }
    }

    if (player_hit) crush_player(map);

    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            int yy = cy + dy, xx = cx + dx;
            if (!map.at(yy, xx)) continue;
            int m_idx = grid_monster[yy][xx];
            if (m_idx > 0) crush_monster(map, m_idx);
        }
    }

    map.set(player.py, player.px, false);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            int yy = cy + dy, xx = cx + dx;
            if (!map.at(yy, xx) || !grid_is_changeable(yy, xx)) continue;
            delete_object(yy, xx);
            int t = (grid_flags[yy][xx] & GRID_WALL) ? 200 : rand_int(100);
            set_terrain(yy, xx, rubble_terrain(t));
        }
    }

    request_level_rebuild();
    player.redraw |= PR_HEALTH;
}
