// Filling in the calls that go up the layers, at start-up.
#include "engine/game.h"

#include "data/game_state.h"
#include "engine/dispatch.h"
#include "player/player.h"
#include "term/game_hooks.h"
#include "ui/char_sheet.h"
#include "ui/command_menu.h"
#include "ui/options_menu.h"
#include "ui/prefs.h"

// Connects the lower layers to the code above them by filling one table of calls at start-up.
// Small lambdas read or set the shared game state at the moment of each call, while the other
// entries pass existing functions on directly.
void install_game_hooks() {
    game_hooks = {
        .game_generated = [] { return game_generated; },
        .player_is_dead = [] { return player.is_dead; },
        .request_window = [](uint32_t flags) { player.window |= flags; },
        .handle_stuff = handle_stuff,
        .pref_variable = pref_game_variable,
        .command_menu_choose = command_menu_choose,
        .dispatch_command = dispatch_command,
        .do_cmd_redraw = do_cmd_redraw,
        .do_options_menu = do_options_menu,
        .character_sheet = display_character_sheet,
    };
}
