// Spells that change the player's own grid: the glyph of warding and a new staircase.
#include "effects/grid_spells.h"

#include "dungeon/cave.h"
#include "dungeon/quest.h"
#include "foundation/random.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/message.h"

constexpr int DEPTH_UP_ONLY = 127;  // no staircase leads further down from here

static void spell_bounces() { msg_print("床上のアイテムが呪文を跳ね返した。"); }

void warding_glyph() {
    int y = player.py, x = player.px;
    if (grid_terrain[y][x] != TERRAIN_FLOOR || grid_object[y][x]) {
        spell_bounces();
        return;
    }
    set_terrain(y, x, TERRAIN_GLYPH);
}

void stair_creation() {
    int y = player.py, x = player.px;
    if (!grid_is_changeable(y, x)) {
        spell_bounces();
        return;
    }
    delete_object(y, x);
    int stair;
    if (player.depth == 0)
        stair = TERRAIN_DOWN_STAIR;
    else if (is_quest_level(player.depth) || player.depth >= DEPTH_UP_ONLY)
        stair = TERRAIN_UP_STAIR;
    else
        stair = rand_int(100) < 50 ? TERRAIN_DOWN_STAIR : TERRAIN_UP_STAIR;
    set_terrain(y, x, stair);
}
