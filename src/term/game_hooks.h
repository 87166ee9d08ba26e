// The calls that go up the layers. A few things the terminal and the rules need are done by the layers
// above them: the message window and the deferred updates after a message, the variables of pref-file
// conditions, the command menu, the game's dispatcher, which the store hands the commands it does not
// know, and the character sheet the character windows show. The engine fills this table in at start-up
// (install_game_hooks); until then each entry does nothing, so a lower layer runs alone.
#pragma once

#include <cstdint>

struct game_hooks_table {
    // The terminal's messages are logged while a game is on the screen and its character lives.
    bool (*game_generated)();
    bool (*player_is_dead)();
    // Raises bits of the player's window word (PW_ in term/requests.h).
    void (*request_window)(uint32_t flags);
    // Performs the pending updates, redraws and window updates.
    void (*handle_stuff)();
    // The game's value of a "$NAME" variable of pref-file conditions; nullptr for a name it does not know.
    const char *(*pref_variable)(const char *name);

    // The command menu of the command prompt: the chosen command key, Escape when it was left.
    char (*command_menu_choose)();
    // For the store: the game's own command dispatch, the redraw command and the options menu.
    void (*dispatch_command)();
    void (*do_cmd_redraw)();
    void (*do_options_menu)();
    // For the character windows: a page of the character sheet (0 the standard sheet, 1 the grids of
    // what each worn item grants), drawn into the current terminal.
    void (*character_sheet)(int page);
};

extern game_hooks_table game_hooks;
