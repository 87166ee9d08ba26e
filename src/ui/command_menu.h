// The command menu read from menu.prf, opened from the command prompt.
#pragma once

constexpr int COMMAND_MENU_MAX = 13;
constexpr int COMMAND_MENU_ENTRIES = 12;
constexpr int COMMAND_MENU_ALTERNATIVES = 256;

struct command_menu_entry {
    char text[80];
    bool is_command;
    char key;     // the command key, for a command entry
    int submenu;  // the menu it opens, for a link
};

extern command_menu_entry command_menus[COMMAND_MENU_MAX][COMMAND_MENU_ENTRIES];
extern int command_menu_sizes[COMMAND_MENU_MAX];

// Reads the menu file from the user directory, else the pref directory; -1 when in neither.
int load_command_menu(const char *name);
// The key of the chosen command; Escape when the menu is left, Return when it is empty.
char command_menu_choose();
