// The content check: loads the run tree with the game's own loaders and checks
// every rule the code relies on. Each family of content has its own file.
#pragma once

#include <string>

// Prints a broken rule as one clear line and counts it.
void content_fail(const std::string &what);
// Prints a rule that holds.
void content_pass(const std::string &what);

void check_world();     // terrain, races, classes, histories, owners, prices, flavours, text screens
void check_objects();   // object kinds, artifacts, ego items
void check_monsters();  // monster races, vaults
