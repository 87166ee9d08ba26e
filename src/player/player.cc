// The character: the player record, the player's settings record and the request words.
#include "player/player.h"

#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "dungeon/view.h"

player_type player;
static player_other player_settings;
player_other *op_ptr = &player_settings;

// Serves the view and the map so far: bonuses, the side panel and the sub-windows come later.
void handle_stuff() {
    if (player.update & PU_PANEL) panel_recenter_player();
    if (player.update & (PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_FORGET_FLOW | PU_UPDATE_FLOW)) update_view_requests();
    if (player.redraw & PR_MAP) redraw_map();
    player.notice = 0;
    player.update = 0;
    player.redraw = 0;
    player.window = 0;
}
