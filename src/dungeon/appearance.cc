// How a grid looks: terrain, the noticed pile, a visible monster or the player, with shading and hallucination.
#include "dungeon/appearance.h"

#include "data/records.h"
#include "dungeon/cave.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/options.h"
#include "term/term.h"

// Builds the look of a map grid in layers: terrain as remembered or seen, shaded by light and
// blindness, then the noticed objects, then a visible monster or the player. Each layer overwrites
// the colour and symbol left by the one before, or leaves them alone to let it show through. The
// live look uses the x_ fields and may draw random numbers; the plain look uses the d_ fields and
// draws none. map_looks_random tells whether repeated live looks of an unchanged map can differ.
// The value of graphics_mode, 0 for text, selects between recolouring and shifting the symbol to a
// shaded tile.
uint8_t graphics_mode;

bool terrain_allows_shading(int t) {
    // The trap range is settled first: shaded in every mode except 3.
    if (t >= TERRAIN_TRAP_FIRST && t <= TERRAIN_TRAP_LAST) return graphics_mode != 3;
    return t == TERRAIN_FLOOR || t == TERRAIN_HIDDEN_TRAP || t == TERRAIN_SECRET_DOOR ||
           (t >= TERRAIN_MAGMA && t <= TERRAIN_QUARTZ_HIDDEN_TREASURE) || t >= TERRAIN_GRANITE;
}

// Text mode recolours white; the 16x16 and 32x32 tile sets keep shaded tiles beside the plain one.
static void recolour_white(uint8_t *attr, uint8_t colour) {
    // Terrain with a colour of its own keeps it, so shading never hides a distinctive colour in
    // text mode.
    if (*attr == TERM_WHITE) *attr = colour;
}

void shade_floor(uint8_t *attr, char *ch, uint8_t flags) {
    if (flags & GRID_SEEN) {
        // A seen grid changes only when it does not glow by itself and the yellow light option is
        // on; a glowing one keeps its plain look.
        if (!op_ptr->opt[OPT_view_yellow_lite] || (flags & GRID_GLOW)) return;
        if (graphics_mode == 0) recolour_white(attr, TERM_YELLOW);
        // The shaded tiles sit at different distances in the two sets: symbol 40 becomes 42 in
        // mode 2 but 39 in mode 3.
        if (graphics_mode == 2) *ch = static_cast<char>(*ch + 2);
        if (graphics_mode == 3) *ch = static_cast<char>(*ch - 1);
    } else if (player.blind || !(flags & GRID_GLOW)) {
        if (graphics_mode == 0) recolour_white(attr, TERM_L_DARK);
        if (graphics_mode >= 2) *ch = static_cast<char>(*ch + 1);
    } else if (op_ptr->opt[OPT_view_bright_lite]) {
        if (graphics_mode == 0) recolour_white(attr, TERM_SLATE);
        if (graphics_mode >= 2) *ch = static_cast<char>(*ch + 1);
    }
}

// Walls in view stay plain. Out of view, blindness wins over the bright light option. The terrain
// test restricts only the tile shifts; in text mode any white wall is recoloured.
void shade_wall(uint8_t *attr, char *ch, int terrain, uint8_t flags) {
    if (flags & GRID_SEEN) return;
    bool allowed = terrain_allows_shading(terrain);
    if (player.blind) {
        if (graphics_mode == 0) recolour_white(attr, TERM_L_DARK);
        if (graphics_mode >= 2 && allowed) *ch = static_cast<char>(*ch + 1);
    } else if (op_ptr->opt[OPT_view_bright_lite]) {
        if (graphics_mode == 0) recolour_white(attr, TERM_SLATE);
        if (graphics_mode >= 2 && allowed) *ch = static_cast<char>(*ch + 1);
    } else if (allowed) {
        if (graphics_mode == 2) *ch = static_cast<char>(*ch + 2);
        if (graphics_mode == 3) *ch = static_cast<char>(*ch - 1);
    }
}

// Random draws first; when they all miss, a candidate is chosen from a scan, and none leaves the look.
constexpr int IMAGE_DRAWS = 1000;

static bool race_has_image(int r) { return mr_info[r].name != 0; }

static bool kind_has_image(int k) { return k_info[k].name != 0 && k_info[k].x_attr != 0 && k_info[k].x_char != 0; }

// Returns an index from first to first + count - 1 that satisfies fits, or -1 when the range is
// empty or nothing in it fits. The scan after the draws makes a rare candidate certain to be
// found.
static int pick_random(int first, int count, bool (*fits)(int)) {
    if (count <= 0) return -1;
    for (int i = 0; i < IMAGE_DRAWS; ++i) {
        int n = first + rand_int(count);
        if (fits(n)) return n;
    }
    int found = 0;
    for (int n = first; n < first + count; ++n) found += fits(n);
    if (!found) return -1;
    int pick = rand_int(found);
    for (int n = first; n < first + count; ++n) {
        // The counter drops only on a fitting entry. With fits at 3 and 7 and pick 1, entry 3
        // lowers it to 0 and entry 7 is returned.
        if (fits(n) && pick-- == 0) return n;
    }
    return -1;
}

void random_monster_image(uint8_t *attr, char *ch) {
    int r = mr_info && limits ? pick_random(0, limits->max_monster_races, race_has_image) : -1;
    if (r < 0) return;
    *attr = mr_info[r].x_attr;
    *ch = mr_info[r].x_char;
}

void random_object_image(uint8_t *attr, char *ch) {
    // Kind 0 is left out because its look serves as the pile symbol; the count is one less for
    // that reason.
    int k = k_info && limits ? pick_random(1, limits->max_kinds - 1, kind_has_image) : -1;
    if (k < 0) return;
    *attr = k_info[k].x_attr;
    *ch = k_info[k].x_char;
}

void random_image(uint8_t *attr, char *ch) {
    // Draws of 75 to 99 give an object, 25 values in 100; the others give a monster.
    if (rand_int(100) > 74) {
        random_object_image(attr, ch);
    } else {
        random_monster_image(attr, ch);
    }
}

// What the pile shows: the first noticed object, or the pile symbol for two with show_piles.
static void pile_look(int y, int x, bool plain, uint8_t *attr, char *ch) {
    bool first = true;
    for (int o = grid_object[y][x]; o; o = o_list[o].next_o_idx) {
        const object_type &obj = o_list[o];
        if (!obj.marked) continue;
        // Reached only with show_piles on, since without it the loop ends at the first noticed
        // object. The look of kind 0 then replaces that of the first.
        if (!first) {
            *attr = plain ? k_info[0].d_attr : k_info[0].x_attr;
            *ch = plain ? k_info[0].d_char : k_info[0].x_char;
            return;
        }
        const object_kind &kind = k_info[obj.k_idx];
        if (!plain && player.image) {
            *attr = kind.x_attr;
            *ch = kind.x_char;
            // The kind's own look is already in place, so it remains when no random candidate
            // exists.
            random_object_image(attr, ch);
            return;
        }
        // In the live look a scroll whose kind is known shows the kind's own look instead of its
        // flavour; the plain look keeps the flavour.
        bool flavoured = kind.flavor && (plain || !(kind.tval == TV_SCROLL && kind.aware));
        if (flavoured) {
            *attr = plain ? flavor_info[kind.flavor].d_attr : flavor_info[kind.flavor].x_attr;
            *ch = plain ? flavor_info[kind.flavor].d_char : flavor_info[kind.flavor].x_char;
        } else {
            *attr = plain ? kind.d_attr : kind.x_attr;
            *ch = plain ? kind.d_char : kind.x_char;
        }
        if (!op_ptr->opt[OPT_show_piles]) return;
        first = false;
    }
}

static void monster_look(const monster_type &m, bool plain, uint8_t *attr, char *ch) {
    const monster_race &race = mr_info[m.r_idx];
    uint8_t a = plain ? race.d_attr : race.x_attr;
    char c = plain ? race.d_char : race.x_char;
    if (!plain && player.image) {
        *attr = a;
        *ch = c;
        random_monster_image(attr, ch);
        return;
    }
    bool a_high = a & 0x80, c_high = static_cast<uint8_t>(c) & 0x80;
    // With the high bit set in both colour and symbol the pair names a picture, so it must be
    // copied whole, without the colour tricks below.
    if (op_ptr->opt[OPT_avoid_other] || (a_high && c_high)) {
        *attr = a;
        *ch = c;
        return;
    }
    if (!plain && (race.flags1 & RF1_ATTR_MULTI)) {
        *attr = static_cast<uint8_t>(randint(15));
        *ch = c;
        return;
    }
    bool char_clear = race.flags1 & RF1_CHAR_CLEAR, attr_clear = race.flags1 & RF1_ATTR_CLEAR;
    // At this point attr and ch still hold what lies under the monster. A clear symbol keeps the
    // symbol beneath, a clear colour the colour beneath, and with both clear nothing is written.
    // If either value beneath has its high bit set, the monster's own look is used, so that half a
    // picture is never mixed in.
    if (!(char_clear || attr_clear) || (*attr & 0x80) || (static_cast<uint8_t>(*ch) & 0x80)) {
        *attr = a;
        *ch = c;
    } else if (attr_clear && !char_clear) {
        *ch = c;
    } else if (char_clear && !attr_clear) {
        *attr = a;
    }
}

static void occupant_look(int y, int x, bool plain, uint8_t *attr, char *ch) {
    // A positive entry is an index into mon_list, a negative one is the player, and 0 is nobody.
    // The player takes the look of race 0.
    int who = grid_monster[y][x];
    if (who > 0) {
        if (mon_list && mon_list[who].ml) monster_look(mon_list[who], plain, attr, ch);
    } else if (who < 0) {
        if (player.running && op_ptr->opt[OPT_hidden_player]) return;
        *attr = plain ? mr_info[0].d_attr : mr_info[0].x_attr;
        *ch = plain ? mr_info[0].d_char : mr_info[0].x_char;
    }
}

// Inline, so that a row of looks is made in one loop; grids with nothing on them skip the pile and
// the occupant.
static inline grid_look look_of(int y, int x) {
    uint8_t flags = grid_flags[y][x];
    int t = grid_terrain[y][x];
    uint8_t a;
    char c;

    if (!terrain_floor_like(t)) {
        // Being in view is not enough for a wall or other feature: without GRID_MEMO it looks like
        // terrain 0, the look of an unknown grid.
        if (flags & GRID_MEMO) {
            // Look and shading both go by shown_as, so a terrain posing as another is also shaded
            // like it and does not give itself away.
            int shown = terrain_info[t].shown_as;
            a = terrain_info[shown].x_attr;
            c = terrain_info[shown].x_char;
            if (op_ptr->opt[OPT_view_granite_lite]) shade_wall(&a, &c, shown, flags);
        } else {
            a = terrain_info[0].x_attr;
            c = terrain_info[0].x_char;
        }
    } else if (flags & (GRID_MEMO | GRID_SEEN)) {
        // Every floor-like terrain is drawn as TERRAIN_FLOOR, whatever its own number.
        a = terrain_info[TERRAIN_FLOOR].x_attr;
        c = terrain_info[TERRAIN_FLOOR].x_char;
        if (op_ptr->opt[OPT_view_special_lite]) shade_floor(&a, &c, flags);
    } else {
        a = terrain_info[0].x_attr;
        c = terrain_info[0].x_char;
    }
    // The order of the tests matters: no random number is drawn unless the player hallucinates.
    if (player.image && rand_int(256) == 0 && t <= TERRAIN_PERMANENT_OUTER) random_image(&a, &c);

    // The terrain look fills both pairs; the next two steps change only attr and ch, so the other
    // pair still holds the bare terrain.
    grid_look look{a, c, a, c};
    if (grid_object[y][x]) pile_look(y, x, false, &look.attr, &look.ch);
    if (grid_monster[y][x]) occupant_look(y, x, false, &look.attr, &look.ch);
    return look;
}

grid_look grid_appearance(int y, int x) { return look_of(y, x); }

// The caller must keep x to x + n - 1 inside the map row and supply room for n looks.
void grid_appearance_row(int y, int x, int n, grid_look *looks) {
    for (int i = 0; i < n; ++i) looks[i] = look_of(y, x + i);
}

bool map_looks_random() {
    if (player.image) return true;
    // With avoid_other on, monster_look returns before it picks a random colour, so only
    // hallucination can make looks vary.
    if (op_ptr->opt[OPT_avoid_other] || !mon_list) return false;
    for (int i = 1; i < mon_max; ++i) {
        const monster_type &m = mon_list[i];
        if (!m.r_idx || !m.ml) continue;
        const monster_race &race = mr_info[m.r_idx];
        // Pictures never reach the random colour either, so a visible shifting monster counts only
        // when it is not one.
        bool picture = (race.x_attr & 0x80) && (static_cast<uint8_t>(race.x_char) & 0x80);
        if ((race.flags1 & RF1_ATTR_MULTI) && !picture) return true;
    }
    return false;
}

void grid_appearance_plain(int y, int x, uint8_t *attr, char *ch) {
    uint8_t flags = grid_flags[y][x];
    int t = grid_terrain[y][x];
    uint8_t a;
    char c;

    if (!terrain_floor_like(t)) {
        if (flags & GRID_MEMO) {
            int shown = terrain_info[t].shown_as;
            a = terrain_info[shown].d_attr;
            c = terrain_info[shown].d_char;
            // Terrain that allows shading is recoloured here whatever its colour, while other
            // terrain from the secret door number up must be white. The symbol is never shifted.
            bool shaded = (shown >= TERRAIN_SECRET_DOOR && a == TERM_WHITE) || terrain_allows_shading(shown);
            if (op_ptr->opt[OPT_view_granite_lite] && shaded && !(flags & GRID_SEEN)) {
                if (player.blind) {
                    a = TERM_L_DARK;
                } else if (op_ptr->opt[OPT_view_bright_lite]) {
                    a = TERM_SLATE;
                }
            }
        } else {
            a = terrain_info[0].d_attr;
            c = terrain_info[0].d_char;
        }
    } else if (flags & (GRID_MEMO | GRID_SEEN)) {
        a = terrain_info[TERRAIN_FLOOR].d_attr;
        c = terrain_info[TERRAIN_FLOOR].d_char;
        if (op_ptr->opt[OPT_view_special_lite] && a == TERM_WHITE) {
            if (flags & GRID_SEEN) {
                if (op_ptr->opt[OPT_view_yellow_lite] && !(flags & GRID_GLOW)) a = TERM_YELLOW;
            } else if (player.blind || !(flags & GRID_GLOW)) {
                a = TERM_L_DARK;
            } else if (op_ptr->opt[OPT_view_bright_lite]) {
                a = TERM_SLATE;
            }
        }
    } else {
        a = terrain_info[0].d_attr;
        c = terrain_info[0].d_char;
    }

    // Both steps run without a check for an empty grid, because each leaves the look alone when
    // its entry is 0. The locals matter: a see-through monster reads them as its background.
    pile_look(y, x, true, &a, &c);
    occupant_look(y, x, true, &a, &c);
    *attr = a;
    *ch = c;
}
