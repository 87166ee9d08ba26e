// Interrupting the player: repeated commands, resting, running and searching stop.
#include "dungeon/disturb.h"

#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/options.h"

// Stops a repeated command, a rest or a run, and a search only when cancel_search is set. Each is
// acted on only if under way, so repeated calls ask for no needless redraw. The final flush
// depends on its option alone, even for an idle player.
void disturb_player(bool cancel_search) {
    if (player.command_rep) {
        player.command_rep = 0;
        player.redraw |= PR_STATE;
    }
    if (player.resting) {
        player.resting = 0;
        player.redraw |= PR_STATE;
    }
    if (player.running) {
        player.running = 0;
        if (op_ptr->opt[OPT_center_player] && op_ptr->opt[OPT_run_avoid_center]) panel_recenter_player();
        player.update |= PU_TORCH;
        if (op_ptr->opt[OPT_hidden_player]) redraw_grid(player.py, player.px);
    }
    if (cancel_search && player.searching) {
        player.searching = 0;
        player.update |= PU_BONUS;
        player.redraw |= PR_STATE;
    }
    if (op_ptr->opt[OPT_flush_disturb]) flush();
}
