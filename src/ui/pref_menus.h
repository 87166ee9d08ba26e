// The interactive pref screens: the macro and keymap editor, the visuals editor and the colour editor.
#pragma once

void macro_menu_command();
void visuals_menu_command();
void colour_menu_command();
