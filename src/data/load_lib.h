// Loading a whole lib tree's data the way start-up does, for tools and tests.
#pragma once

// Builds the directories below lib_path, loads every info file in order and builds the
// allocation tables; 0 on success. Damaged data ends the program with its message.
int load_lib_tree(const char *lib_path);
