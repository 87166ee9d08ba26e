// Lighting and darkening the player's surroundings, and the room the player stands in.
#include "effects/lighting.h"

#include "dungeon/light.h"
#include "effects/project.h"
#include "player/player.h"
#include "term/message.h"

constexpr uint8_t AREA_FLAGS = PROJ_AFFECT_GRIDS | PROJ_AFFECT_MONSTERS;

bool lite_area(int dam, int rad) {
    if (!player.blind) msg_print("白い光が辺りを覆った。");
    project(-1, rad, player.py, player.px, dam, GF_LITE_WEAK, AREA_FLAGS);
    lite_room(player.py, player.px);
    return true;
}

bool unlite_area(int dam, int rad) {
    if (!player.blind) msg_print("暗闇が辺りを覆った。");
    project(-1, rad, player.py, player.px, dam, GF_DARK_WEAK, AREA_FLAGS);
    unlite_room(player.py, player.px);
    return true;
}
