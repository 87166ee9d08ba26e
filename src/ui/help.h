// The help viewer.
#pragma once

void do_cmd_help();
// Shows a help file, from the anchor after "#" when the name has one; false when the menu was asked for.
bool show_text_file(const char *name, const char *caption, int line, int mode);
