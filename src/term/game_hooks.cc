// The calls that go up the layers, each doing nothing until the engine fills it in.
#include "term/game_hooks.h"

#include "term/inkey.h"

game_hooks_table game_hooks = {
    .game_generated = [] { return false; },
    .player_is_dead = [] { return false; },
    .request_window = [](uint32_t) {},
    .handle_stuff = [] {},
    .pref_variable = [](const char *) -> const char * { return nullptr; },
    .command_menu_choose = [] { return ESCAPE; },
    .dispatch_command = [] {},
    .do_cmd_redraw = [] {},
    .do_options_menu = [] {},
    .character_sheet = [](int) {},
};
