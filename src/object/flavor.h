// Flavours and looks: which flavour each kind wears this game, and the current colours and symbols.
#pragma once

// Gives the flavoured kinds their flavours for this character.
void flavor_init();
// Every terrain, kind, race and flavour gets its default colour and symbol back; then the font
// or graphics pref file is read.
void reset_visuals();
