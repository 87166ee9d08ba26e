// The character: the player record, the player's settings record and the request words.
#include "player/player.h"

player_type player;
static player_other player_settings;
player_other *op_ptr = &player_settings;

// Clears the requests without acting on them yet: bonuses, view and the side panel come later.
void handle_stuff() {
    player.notice = 0;
    player.update = 0;
    player.redraw = 0;
    player.window = 0;
}
