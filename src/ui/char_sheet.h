// The character sheet.
#pragma once

// Draws the sheet on the main terminal: mode 0 the standard page, 1 the flags.
void display_character_sheet(int mode);
void do_cmd_character_sheet();
