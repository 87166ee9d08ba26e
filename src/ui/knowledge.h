// Knowledge lists, notes, the version, the previous message and screen dumps.
#pragma once

#include <cstddef>

void do_cmd_message_one();
void do_cmd_load_screen();
void do_cmd_save_screen();
void do_cmd_note();
void do_cmd_version();
void do_cmd_knowledge();
// The pick-up rules in force, listed in the text viewer.
void list_pickup_rules();

// Writes the main terminal as HTML to the named file of the user directory; false when the name is
// refused or the file cannot be written.
bool write_html_screen(const char *name);
