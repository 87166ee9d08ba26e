// Preference files: keymaps, macros, triggers, visuals, colours, options and message colours.
#pragma once

#include <cstdint>

#include "term/pref_lines.h"

// pref/<name>, then user/<name> unless the first gave a parse error; the last result.
int load_pref_file(const char *name);
int process_pref_file(const char *name);
// One file, read as read_pref_lines reads it; includes go through load_pref_file.
int load_pref_file_path(const char *path);
// One command line, tokenised in place: 0 applied or ignored, 1 malformed or out of range.
int apply_pref_line(char *line);
// Splits at ":" or "/" (a backslash or quote protects) into at most max tokens, the last
// taking the rest; returns the count.
int pref_tokenize(char *text, int max, char **tokens);

// The character and program behind the "$" variables of pref conditions (SYS, GRAF, RACE, CLASS,
// PLAYER, VERSION, LEVEL); nullptr for a name it does not know.
const char *pref_game_variable(const char *name);

// The interactive pref-line command and the load command at a screen row.
void do_pref_line_command();
void do_load_pref_command(int row);
