// The game turn: energy, world processing, the player's turn and command dispatch.
#include "engine/game_turn.h"

#include "dungeon/map_display.h"
#include "engine/game.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/request_command.h"
#include "term/term.h"
#include "ui/pref_menus.h"
#include "ui/prefs.h"

constexpr char KTRL_X = 0x18;

// Draws the one room of the stand-in level: no grid, monsters or objects exist yet.
static void draw_stand_in_level() {
    for (int y = 6; y <= 16; ++y) {
        for (int x = 24; x <= 54; ++x) {
            bool wall = y == 6 || y == 16 || x == 24 || x == 54;
            Term_put_char_at(x, y, wall ? TERM_WHITE : TERM_L_DARK, wall ? '#' : '.');
        }
    }
    Term_put_char_at(player.px, player.py, TERM_WHITE, '@');
    Term_move_to(player.px, player.py);
}

// One game turn is one player action: energy, monsters and the world come with the game turn.
void run_game_turns() {
    while (!player.leaving) {
        take_player_turn();
        ++game_turn;
    }
}

void take_player_turn() {
    handle_stuff();
    draw_stand_in_level();
    request_command(false);
    dispatch_command();
}

// Knows only save-and-quit, retiring and the pref screens so far; every other key is ignored.
void dispatch_command() {
    if (player.command_cmd == KTRL_X) {
        save_game_command();
        player.playing = false;
        player.leaving = true;
    } else if (player.command_cmd == 'Q') {
        retire_command();
    } else if (player.command_cmd == '"') {
        do_pref_line_command();
    } else if (player.command_cmd == '@') {
        macro_menu_command();
    } else if (player.command_cmd == '%') {
        visuals_menu_command();
    } else if (player.command_cmd == '&') {
        colour_menu_command();
    } else if (player.command_cmd == 'M') {
        view_map_command();
    }
}
