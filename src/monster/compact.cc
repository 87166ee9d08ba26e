// Compacting the level's monster list.
#include "monster/compact.h"

// Frees nothing yet: monsters are not placed on levels so far.
void compact_monsters(int size) {}
