// The character's names: the full name the player gives, the base name made from it for file names,
// and the save file named after it.
#pragma once

// The base name from the full name: letters, digits and whole double-byte characters, 8 bytes at
// most, "PLAYER" when nothing is left; with build_path also the save file's path in the save directory.
void make_save_name(bool build_path);
// Asks for the character's name; a new name gives a new base name.
void ask_character_name();
