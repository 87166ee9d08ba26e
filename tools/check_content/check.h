// The content check: loads the run tree with the game's own loaders and checks
// every rule the code relies on. Each family of content has its own file.
#pragma once

#include <string>

#include "data/info_files.h"

// Prints a broken rule as one clear line and counts it.
void content_fail(const std::string &what);
// Prints a rule that holds.
void content_pass(const std::string &what);
// Whether the file was present and loaded; checks of a file not yet written are skipped.
bool content_loaded(info_file_id id);
// The named kind of this family and sub-type, or 0; unlike lookup_kind it prints nothing.
int content_kind(int tval, int sval);

void check_world();     // terrain, races, classes, histories, owners, prices, flavours, text screens
void check_objects();   // object kinds, artifacts, ego items
void check_monsters();  // monster races, vaults
void check_shops();     // the shops' script: what each shop stocks and buys back
void check_spells();    // the spell scripts: the books of each realm against the classes' spell tables
void check_item_scripts();  // the items' scripts: what using each kind does
void check_activations();  // the activations' script: a power for everything that activates
