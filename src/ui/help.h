// The text viewer of help files, spoiler files and generated listings, and the help command.
#pragma once

// Saves the screen, shows the help index "help.hlp" and restores the screen.
void do_cmd_help();
// Shows a text file from line `line`, or from its anchor when the name ends in "#" and a tag. With an
// empty caption the name is looked up in the help directory, then the spoiler directory; with a caption
// it is a ready path. False when the player asked for the menu ('?'), true otherwise.
bool show_text_file(const char *name, const char *caption, int line, int mode);
