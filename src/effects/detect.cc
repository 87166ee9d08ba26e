// Detection: what lies on the part of the level the main map panel shows, made known to the player.
#include "effects/detect.h"

#include <algorithm>

#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/make.h"
#include "object/object.h"
#include "player/player.h"
#include "term/message.h"
#include "term/term.h"

// Finds traps, doors, stairs, treasure, objects and monsters on the shown map panel and reveals
// them. detection_area gives the panel as a half-open rectangle, all zeros and so empty when there
// is no main window. The walkers each_grid, each_floor_object and each_monster go over that area
// with a test from the caller and flag each match for display. The detect functions supply the
// test and, through told, print one message if anything was found and return the same answer.
detect_area detection_area() {
    detect_area a{0, 0, 0, 0};
    const term *t = term_list[0];
    if (!t) return a;
    int rows, cols;
    panel_size(0, &rows, &cols);
    a.y1 = t->map_row_offset;
    a.x1 = t->map_col_offset;
    a.y2 = a.y1 + rows;
    a.x2 = a.x1 + cols;
    return a;
}

namespace {

bool inside(const detect_area &a, int y, int x) { return y >= a.y1 && y < a.y2 && x >= a.x1 && x < a.x2; }

// Walks the grids of the area off the level's outer ring; mark(y, x) says whether it found something there.
template <typename Mark>
bool each_grid(Mark mark) {
    detect_area a = detection_area();
    // The upper bounds are exclusive, so the last row walked is at most DUNGEON_ROWS - 2. An empty
    // area gives y1 = 1 and y2 = 0, and the loops do not run.
    int y1 = std::max(a.y1, 1), y2 = std::min(a.y2, DUNGEON_ROWS - 1);
    int x1 = std::max(a.x1, 1), x2 = std::min(a.x2, DUNGEON_COLS - 1);
    bool found = false;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            // The callback runs first because it may change the terrain; the redraw then shows the
            // grid as it has become.
            if (!mark(y, x)) continue;
            grid_flags[y][x] |= GRID_MEMO;
            redraw_grid(y, x);
            found = true;
        }
    }
    return found;
}

bool told(bool found, const char *text) {
    if (found) msg_print(text);
    return found;
}

// Marks the floor objects of the area that pass the test.
template <typename Test>
bool each_floor_object(Test test) {
    if (!o_list) return false;
    detect_area a = detection_area();
    bool found = false;
    for (int i = 1; i < o_max; ++i) {
        object_type &o = o_list[i];
        // A slot without a kind is empty, and an object with held_m_idx set is with a monster, not
        // on the floor.
        if (!o.k_idx || o.held_m_idx || !inside(a, o.iy, o.ix) || !test(o)) continue;
        o.marked = 1;
        redraw_grid(o.iy, o.ix);
        found = true;
    }
    return found;
}

// Shows the monsters of the area whose race passes the test until the end of the next player turn; the
// lore takes the race flags named by learn2 and learn3 (second and third words).
template <typename Test>
bool each_monster(Test test, uint32_t learn2, uint32_t learn3) {
    if (!mon_list) return false;
    detect_area a = detection_area();
    bool found = false;
    for (int i = 1; i < mon_max; ++i) {
        monster_type &m = mon_list[i];
        if (!m.r_idx || !inside(a, m.fy, m.fx)) continue;
        const monster_race &race = mr_info[m.r_idx];
        if (!test(race)) continue;
        // Lore is learned only for races that pass the test, and the recall window is refreshed
        // only if it is following that race.
        if (learn2 | learn3) {
            if (lore_list) {
                lore_list[m.r_idx].flags2 |= learn2;
                lore_list[m.r_idx].flags3 |= learn3;
            }
            if (player.monster_race_idx == m.r_idx) player.window |= PW_MONSTER;
        }
        repair_mark_pending = clear_show_pending = true;
        m.mflag |= MFLAG_MARK | MFLAG_SHOW;
        update_mon(i, false);
        found = true;
    }
    return found;
}

bool is_trap(int t) { return t >= TERRAIN_TRAP_FIRST && t <= TERRAIN_TRAP_LAST; }
// Relies on the terrain numbers: everything from the closed door to the last jammed door counts as
// a door, while open and broken doors are tested by themselves.
bool is_door(int t) {
    return (t >= TERRAIN_CLOSED_DOOR && t <= TERRAIN_JAMMED_DOOR_LAST) || t == TERRAIN_OPEN_DOOR ||
           t == TERRAIN_BROKEN_DOOR;
}

}  // namespace

bool detect_traps() {
    bool found = each_grid([](int y, int x) {
        if (grid_terrain[y][x] == TERRAIN_HIDDEN_TRAP) pick_trap(y, x);
        // Read again after pick_trap, so the test sees the terrain that call left behind.
        return is_trap(grid_terrain[y][x]);
    });
    return told(found, "トラップの存在を感じとった！");
}

bool detect_doors() {
    bool found = each_grid([](int y, int x) {
        if (grid_terrain[y][x] == TERRAIN_SECRET_DOOR) place_closed_door(y, x);
        return is_door(grid_terrain[y][x]);
    });
    return told(found, "ドアの存在を感じとった！");
}

bool detect_stairs() {
    bool found = each_grid([](int y, int x) {
        int t = grid_terrain[y][x];
        return t == TERRAIN_UP_STAIR || t == TERRAIN_DOWN_STAIR;
    });
    return told(found, "階段の存在を感じとった！");
}

bool detect_treasure() {
    bool found = each_grid([](int y, int x) {
        int t = grid_terrain[y][x];
        if (t == TERRAIN_MAGMA_HIDDEN_TREASURE || t == TERRAIN_QUARTZ_HIDDEN_TREASURE) {
            // The same step serves both veins, so the quartz numbers must lie as far apart as the
            // magma ones. Changing t as well lets the test below accept the vein just uncovered.
            t += TERRAIN_MAGMA_TREASURE - TERRAIN_MAGMA_HIDDEN_TREASURE;
            set_terrain(y, x, t);
        }
        return t == TERRAIN_MAGMA_TREASURE || t == TERRAIN_QUARTZ_TREASURE;
    });
    return told(found, "埋蔵された財宝の存在を感じとった！");
}

bool detect_objects_gold() {
    bool found = each_floor_object([](const object_type &o) { return o.tval == TV_GOLD; });
    return told(found, "財宝の存在を感じとった！");
}

bool detect_objects_normal() {
    bool found = each_floor_object([](const object_type &o) { return o.tval != TV_GOLD; });
    return told(found, "アイテムの存在を感じとった！");
}

namespace {

bool magic_family(int tval) {
    switch (tval) {
    case TV_AMULET: case TV_RING: case TV_STAFF: case TV_WAND: case TV_ROD: case TV_SCROLL: case TV_POTION:
    case TV_MAGIC_BOOK: case TV_PRAYER_BOOK:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool detect_objects_magic() {
    bool found = each_floor_object([](const object_type &o) {
        // The two weapon bonuses are added before the comparison: +5 to hit with -3 to damage
        // gives 2 and counts, +2 with -4 gives -2 and does not.
        return artifact_p(&o) || ego_item_p(&o) || magic_family(o.tval) || o.to_a > 0 || o.to_h + o.to_d > 0;
    });
    return told(found, "魔法のアイテムの存在を感じとった！");
}

bool detect_monsters_normal() {
    bool found = each_monster([](const monster_race &r) { return !(r.flags2 & RF2_INVISIBLE); }, 0, 0);
    return told(found, "モンスターの存在を感じとった！");
}

bool detect_monsters_invis() {
    bool found = each_monster([](const monster_race &r) { return (r.flags2 & RF2_INVISIBLE) != 0; }, RF2_INVISIBLE, 0);
    return told(found, "透明な生物の存在を感じとった！");
}

bool detect_monsters_evil() {
    bool found = each_monster([](const monster_race &r) { return (r.flags3 & RF3_EVIL) != 0; }, 0, RF3_EVIL);
    return told(found, "邪悪なる生物の存在を感じとった！");
}

bool detect_all() {
    bool found = false;
    // Each detector runs even after an earlier one succeeded, and prints its own message. Evil
    // monsters and magic objects need no call of their own: the invisible and normal tests
    // together take in all monsters, and the gold and normal tests all floor objects.
    for (bool (*detect)() : {detect_traps, detect_doors, detect_stairs, detect_treasure, detect_objects_gold,
                             detect_objects_normal, detect_monsters_invis, detect_monsters_normal}) {
        if (detect()) found = true;
    }
    return found;
}
